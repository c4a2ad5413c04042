#pragma once

// The picture of the crossing window: the two banks with the river between them, a labelled
// token for every character on each bank, and the boat with its passengers somewhere on the
// water. The window says what stands where; the scene draws it and reports clicks.

#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "app/SceneFrame.h"

class TRiverScene : public QWidget {
    Q_OBJECT
public:
    explicit TRiverScene(QWidget* parent = nullptr);

    void SetNames(const QStringList& names);
    void SetFrame(TSceneFrame frame);
    [[nodiscard]] const TSceneFrame& Frame() const noexcept { return Shown; }

    /// Where the token of character `character` stands at `place`; empty when it is not there.
    [[nodiscard]] QRect TokenRect(TTokenPlace place, int character) const;
    [[nodiscard]] QRect BoatRect() const;
    /// "Коза" or "Коза ×3".
    [[nodiscard]] QString TokenText(int character, int64_t count) const;

signals:
    void TokenClicked(TTokenPlace place, int character);
    void BoatClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] int RiverLeft() const;
    [[nodiscard]] int RiverWidth() const;
    [[nodiscard]] QRect Slot(TTokenPlace place, int character) const;
    [[nodiscard]] QSize TokenSize() const;
    void PaintBackground();
    void PaintToken(class QPainter& painter, const QRect& at, int character, int64_t count) const;

    QStringList Names;
    TSceneFrame Shown;
    QPixmap Background;  ///< banks and river, painted once per size
};
