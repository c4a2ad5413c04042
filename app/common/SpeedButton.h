#pragma once

// A flat button that shows one image of a multi-image glyph (normal, disabled, pressed side by
// side) and an optional caption to its right. Tab reaches it and shows a frame around it; Space
// or Enter then presses it. A click leaves the keyboard where it was.

#include <QAbstractButton>
#include <QImage>

class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    /// `images` equal squares or panels side by side.
    void SetGlyph(const QImage& glyph, int images);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] QImage CurrentImage() const;

    QImage Glyph;
    int Images = 1;
};
