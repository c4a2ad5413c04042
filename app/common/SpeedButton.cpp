/*
 * Draws a flat button from one strip of state images and a caption, and lets Enter press it.
 * CurrentImage picks the part of the strip for the present state; sizeHint and paintEvent both go
 * through it and through Shown, so the measured and the painted content agree. Mouse enter, mouse
 * leave and a new glyph just request a repaint, while the pressed state and the click signals come
 * from QAbstractButton.
 */
#include "app/common/SpeedButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// A caption as drawn: the "&" that marks its mnemonic letter takes no room ("&&" is one "&").
QString Shown(const QString& caption) {
    QString shown;
    // "&Open" becomes "Open" and "A && B" becomes "A & B"; a lone "&" at the very end is kept, as
    // nothing follows it.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

}  // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TSpeedButton::SetGlyph(const QImage& glyph, int images) {
    Glyph = glyph;
    // At least one, because CurrentImage divides by it.
    Images = std::max(images, 1);
    update();
}

QSize TSpeedButton::sizeHint() const {
    const QSize image = CurrentImage().size();
    const int caption = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(Shown(text())) + 4;
    return QSize(image.width() + caption + 6, std::max(image.height(), fontMetrics().height()) + 6);
}

QImage TSpeedButton::CurrentImage() const {
    if (Glyph.isNull()) return {};
    // A strip 60 wide with 3 images gives 20 each, so the pressed image is cut from x = 40.
    const int width = Glyph.width() / Images;
    // Images of a glyph: 0 normal, 1 disabled, 2 pressed; a missing one falls back to normal.
    int index = 0;
    if (!isEnabled() && Images > 1) {
        index = 1;
    } else if (isDown() && Images > 2) {
        index = 2;
    }
    return Glyph.copy(index * width, 0, width, Glyph.height());
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage image = CurrentImage();
    const bool pressed = isDown();
    const bool hover = underMouse() && isEnabled();
    if (hover || pressed) {
        // A flat button shows its edge only under the mouse, sunk while pressed.
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(pressed ? dark : light);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(pressed ? light : dark);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
    const QString caption = text();
    const int textWidth =
        caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(Shown(caption)) + 4;
    const int contentWidth = image.width() + textWidth;
    // In a button 100 wide, an image of 20 and a text of 40 plus its gap of 4 make 64 of content:
    // the image starts at 18 and the text at 42.
    QPoint at((width() - contentWidth) / 2, (height() - image.height()) / 2);
    at += shift;
    painter.drawImage(at, image);
    if (!caption.isEmpty()) {
        painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText));
        const QRect textRect(at.x() + image.width() + 4, shift.y(), textWidth, height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         caption);
    }
    // Over the glyph, which may fill the whole button.
    if (hasFocus()) {
        // Dark and light dashes, seen on any plaque and any window colour.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The solid white frame goes first, so that it shows through the gaps of the black dashes.
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(r);
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter.drawRect(r);
    }
}

void TSpeedButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void TSpeedButton::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier, so that one is masked out; with Ctrl, Shift
    // or Alt held the key goes to the base class, as Space does. Returning without ignoring the
    // event keeps it from reaching the parent, such as a dialog with a default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (isEnabled()) click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TSpeedButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}
