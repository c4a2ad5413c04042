#pragma once

// The picture of the crossing window: the two banks with the river between them, a labelled
// token for every character on each bank, and the boat with its passengers somewhere on the
// water. The window says what stands where; the scene draws it and reports clicks.

#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/SceneFrame.h"

class TRiverScene : public QWidget {
    Q_OBJECT
public:
    explicit TRiverScene(QWidget* parent = nullptr);

    /// The characters' names, a per-character list (solver/TaskTables.h): [0] empty.
    void SetNames(const QStringList& names);
    void SetFrame(TSceneFrame frame);
    [[nodiscard]] const TSceneFrame& Frame() const noexcept { return Shown; }

    /// Where the token of character `character` stands at `place`; empty when it is not there.
    [[nodiscard]] QRect TokenRect(TTokenPlace place, int character) const;
    [[nodiscard]] QRect BoatRect() const;
    /// "Коза" or "Коза ×3".
    [[nodiscard]] QString TokenText(int character, int64_t count) const;
    /// The token's text as drawn in `width` pixels: the name shortened where it must be, the
    /// count kept whole.
    [[nodiscard]] QString TokenLabel(int character, int64_t count, int width) const;
    /// The whole name, the count and, while keys are shown, the token's key.
    [[nodiscard]] QString TokenTip(TTokenPlace place, int character) const;
    /// Where a bank's caption is written; no token covers it.
    [[nodiscard]] QRect CaptionRect(TTokenPlace bank) const;
    /// Marks each token of characters 1 to 10 with its key, 1 to 9 and 0.
    void ShowKeys(bool shown);
    /// Rings the tokens of character `character`, which the keyboard has chosen; 0 for none.
    void SetChosen(int character);
    [[nodiscard]] int Chosen() const noexcept { return ChosenCharacter; }

signals:
    void TokenClicked(TTokenPlace place, int character);
    void BoatClicked();

protected:
    bool event(QEvent* event) override;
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

    /// Columns of tokens on each bank: two, more when there are many kinds.
    [[nodiscard]] int Columns() const;
    /// The token of a character at `at`, or 0.
    [[nodiscard]] int TokenAt(QPoint at, TTokenPlace* place) const;

    /// How many characters the names are of.
    [[nodiscard]] int Characters() const noexcept {
        return std::max<int>(static_cast<int>(Names.size()) - 1, 0);
    }

    QStringList Names;
    TSceneFrame Shown;
    bool KeysShown = false;
    int ChosenCharacter = 0;
    QPixmap Background;  ///< banks and river, painted once per size
};
