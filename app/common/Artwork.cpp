/*
 * Paints the program's pictures at fixed pixel sizes and sets the look of secondary windows. The
 * command, close and tick glyphs are drawn on a solid background colour, which WithTransparent
 * then clears by exact match; their outlines must stay without antialiasing, since blended pixels
 * would not match. PlayerGlyph starts from a transparent image instead and may smooth its edges.
 * Glyphs with several states place them side by side in 16-pixel cells.
 */
#include "app/common/Artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QWidget>
#include <array>
#include <cmath>

namespace {

const QColor CrossRed(247, 108, 108);
const QColor CloseBackground(160, 192, 160);

// Pixels of the background colour become transparent, as the glyph's surrounding colour
// should never show.
QImage WithTransparent(QImage image, QColor background) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = background.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xff000000u) == (key | 0xff000000u)) line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

// Lists eight points clockwise, with each corner of `r` cut off by `notch` pixels. Both sides
// should be at least twice `notch` long, or the points cross.
QPolygon NotchedRect(QRect r, int notch) {
    return QPolygon({QPoint(r.left() + notch, r.top()), QPoint(r.right() - notch, r.top()),
                     QPoint(r.right(), r.top() + notch), QPoint(r.right(), r.bottom() - notch),
                     QPoint(r.right() - notch, r.bottom()), QPoint(r.left() + notch, r.bottom()),
                     QPoint(r.left(), r.bottom() - notch), QPoint(r.left(), r.top() + notch)});
}

// One 16 × 16 cross at `origin`; `sunken` swaps the light and shadow edges.
void DrawCross(QPainter& painter, QPoint origin, QColor fill, bool sunken) {
    const QColor light = fill.lighter(150);
    const QColor shadow(64, 48, 48);
    painter.save();
    // restore() undoes this move. Otherwise the moves of CloseGlyph's three crosses would add up,
    // and the third would start at 0 + 16 + 32 = 48, outside the image.
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto bar = [&](QPoint a, QPoint b, QColor color, int width) {
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(a, b);
    };
    // The shadow lies down and right of a raised cross, up and left of a sunken one; the light
    // goes the other way.
    const QPoint shift = sunken ? QPoint(-1, -1) : QPoint(1, 1);
    const QPoint back = -shift;
    bar(QPoint(4, 4) + shift, QPoint(11, 11) + shift, shadow, 3);
    bar(QPoint(11, 4) + shift, QPoint(4, 11) + shift, shadow, 3);
    bar(QPoint(4, 4) + back, QPoint(11, 11) + back, light, 2);
    bar(QPoint(11, 4) + back, QPoint(4, 11) + back, light, 2);
    // The fill comes last and covers the middle, so the edges show only where they stick out.
    bar(QPoint(4, 4), QPoint(11, 11), fill, 2);
    bar(QPoint(11, 4), QPoint(4, 11), fill, 2);
    painter.restore();
}

void DrawTick(QPainter& painter, QPoint origin, QColor fill) {
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon tick({QPoint(2, 8), QPoint(6, 12), QPoint(13, 3)});
    painter.setBrush(Qt::NoBrush);
    // The dark line of width 4 goes first; the coloured one of width 2 leaves a rim of it on both
    // sides.
    painter.setPen(QPen(QColor(40, 64, 40), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(tick);
    painter.setPen(QPen(fill, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(tick);
    painter.restore();
}

}  // namespace

QFont TimesBold(int pixels) {
    QFont font("Times New Roman");
    font.setBold(true);
    // A size in pixels keeps the text independent of the screen's DPI.
    font.setPixelSize(pixels);
    return font;
}

QImage CommandGlyph(const QString& word, QColor plaque) {
    QImage image(162, 68, QImage::Format_RGB32);
    image.fill(WindowGreen);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The right edge is 2 + 158 - 1 = 159; the shadow, moved by 2, ends at column 161 and likewise
    // at row 67, the last of the 162 × 68 image.
    const QRect outer(2, 2, 158, 64);
    painter.setPen(QPen(QColor(96, 112, 64), 1));
    painter.setBrush(plaque.darker(125));
    painter.drawPolygon(NotchedRect(outer.translated(2, 2), 10));
    painter.setBrush(plaque);
    painter.drawPolygon(NotchedRect(outer.adjusted(0, 0, -2, -2), 10));
    painter.setPen(QPen(plaque.lighter(115), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(NotchedRect(outer.adjusted(5, 5, -7, -7), 7));
    QFont font("Times New Roman");
    font.setBold(true);
    font.setPixelSize(25);
    painter.setFont(font);
    // The word must fit on the plaque: smoothed letters over the background would leave blended
    // pixels around them.
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(QColor(48, 48, 24));
    painter.drawText(outer.adjusted(0, 0, -2, -2), Qt::AlignCenter, word);
    painter.end();
    // The bottom-left pixel carries the window's colour and marks what is transparent.
    return WithTransparent(image, image.pixelColor(0, image.height() - 1));
}

QImage CloseGlyph(QColor normal) {
    QImage image(48, 16, QImage::Format_RGB32);
    image.fill(CloseBackground);
    QPainter painter(&image);
    DrawCross(painter, QPoint(0, 0), normal, false);
    DrawCross(painter, QPoint(16, 0), CrossRed, false);
    DrawCross(painter, QPoint(32, 0), CrossRed, true);
    painter.end();
    return WithTransparent(image, CloseBackground);
}

QImage TickGlyph() {
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(ResultYellow);
    QPainter painter(&image);
    DrawTick(painter, QPoint(0, 0), QColor(128, 255, 128));
    DrawTick(painter, QPoint(16, 0), QColor(160, 160, 160));
    painter.end();
    return WithTransparent(image, ResultYellow);
}

QImage RiverPattern() {
    constexpr int width = 160;
    constexpr int height = 128;
    constexpr int bank = 8;
    QImage image(width, height, QImage::Format_RGB32);
    const QColor grass(104, 148, 64);
    const QColor grassDark(80, 120, 48);
    const QColor water(72, 120, 200);
    // Every shade is a function of the column and of sin/cos over one full period of the
    // height, so the pattern is mirror-symmetric and its top row equals its bottom row.
    for (int x = 0; x < width / 2; ++x) {
        for (int y = 0; y < height; ++y) {
            QColor color;
            // Dividing by height - 1 makes the last row, 127, reach 2π. The factors 2 and 3 of
            // phase below must stay whole numbers, or the last row would no longer repeat the
            // first.
            const double phase = 2 * M_PI * y / (height - 1);
            if (x < bank) {
                // A sine shifts the tuft columns by up to 3. Column 2 in row 0: 3 · sin(2) ≈ 2.73
                // is cut to 2, and 2 + 2 = 4 divides by 4, so it is a tuft.
                const bool tuft = (x + static_cast<int>(3 * std::sin(phase * 2 + x))) % 4 == 0;
                color = tuft ? grassDark : grass;
            } else {
                // The water darkens away from the bank until column 32, where depth stops at 24
                // and takes 12 off.
                const int depth = std::min(x - bank, 24);
                const double streak = std::sin(x * 0.9) * std::cos(phase * 3 + x * 0.37);
                // The result lies between -30 and 18, so red stays within 42 to 90; the clamps
                // matter only for other base colours.
                const int light = static_cast<int>(18 * streak) - depth / 2;
                color = QColor(std::clamp(water.red() + light, 0, 255),
                               std::clamp(water.green() + light, 0, 255),
                               std::clamp(water.blue() + light / 2, 0, 255));
                if (x == bank) color = QColor(176, 160, 112);
            }
            image.setPixelColor(x, y, color);
            // Column 0 pairs with 159 and 79 with 80; the width must be even for the two halves to
            // fill it.
            image.setPixelColor(width - 1 - x, y, color);
        }
    }
    return image;
}

QImage ProgramIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(56, 104, 184));
    QPainter painter(&image);
    // Without antialiasing the icon keeps to its handful of flat colours.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 144, 48));
    painter.drawPolygon(QPolygon({QPoint(0, 20), QPoint(10, 32), QPoint(0, 32)}));
    painter.drawPolygon(QPolygon({QPoint(32, 20), QPoint(22, 32), QPoint(32, 32)}));
    painter.setPen(QPen(QColor(168, 200, 240), 1));
    for (const QPoint at : {QPoint(3, 5), QPoint(21, 9), QPoint(6, 15), QPoint(23, 19)}) {
        painter.drawLine(at, at + QPoint(5, 0));
    }
    QPainterPath hull;
    // The two curves mirror each other about x = 16, with control points at 22 and 10, and the
    // second ends where the first starts, which closes the hull.
    hull.moveTo(16, 4);
    hull.cubicTo(22, 10, 22, 22, 19, 27);
    hull.lineTo(13, 27);
    hull.cubicTo(10, 22, 10, 10, 16, 4);
    painter.setPen(QPen(QColor(64, 32, 8), 1));
    painter.setBrush(QColor(144, 88, 32));
    painter.drawPath(hull);
    painter.setPen(QPen(QColor(200, 152, 80), 1));
    painter.drawLine(13, 14, 19, 14);
    painter.drawLine(13, 20, 19, 20);
    painter.end();
    return image;
}

QImage PlayerGlyph(TPlayerGlyph kind) {
    QImage image(32, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Draws in a box 6 wide from `left`, between y 3 and 13: triangle(8, true) has its base at 8
    // and its tip at 14, inside the 16-pixel cell.
    const auto triangle = [&](double left, bool pointsRight) {
        const double tip = pointsRight ? left + 6 : left;
        const double base = pointsRight ? left : left + 6;
        painter.drawPolygon(QPolygonF({QPointF(base, 3), QPointF(tip, 8), QPointF(base, 13)}));
    };
    for (int half = 0; half < 2; ++half) {
        const QColor fill = half == 0 ? QColor(48, 96, 40) : QColor(150, 150, 150);
        painter.save();
        painter.translate(16 * half, 0);
        painter.setPen(QPen(fill.darker(140), 1));
        painter.setBrush(fill);
        switch (kind) {
            case TPlayerGlyph::ToStart:
                painter.drawRect(QRectF(3, 3, 2, 10));
                triangle(6, false);
                break;
            case TPlayerGlyph::Back:
                triangle(2, false);
                triangle(8, false);
                break;
            case TPlayerGlyph::Play:
                triangle(5, true);
                break;
            case TPlayerGlyph::Pause:
                painter.drawRect(QRectF(4, 3, 3, 10));
                painter.drawRect(QRectF(9, 3, 3, 10));
                break;
            case TPlayerGlyph::Forward:
                triangle(2, true);
                triangle(8, true);
                break;
            case TPlayerGlyph::ToEnd:
                triangle(4, true);
                painter.drawRect(QRectF(11, 3, 2, 10));
                break;
            case TPlayerGlyph::Hint:
                painter.setBrush(QColor(255, 236, 120));
                painter.drawEllipse(QRectF(3.5, 1.5, 9, 9));
                painter.setBrush(fill);
                painter.drawRect(QRectF(6, 11, 4, 3));
                break;
        }
        painter.restore();
    }
    painter.end();
    return image;
}

void DressAsForm(QWidget& form, QColor background) {
    QPalette colors = form.palette();
    colors.setColor(QPalette::Window, background);
    colors.setColor(QPalette::WindowText, Qt::black);
    colors.setColor(QPalette::ButtonText, Qt::black);
    form.setPalette(colors);
    // A child widget fills itself with its Window colour only when this is on.
    form.setAutoFillBackground(true);
    QFont font("Verdana");
    font.setPixelSize(12);
    form.setFont(font);
}
