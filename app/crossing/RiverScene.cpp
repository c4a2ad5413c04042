/*
 * Draws a river between two banks, with the characters as labelled tokens and a boat on the water,
 * and turns mouse clicks into signals. The frame handed to SetFrame says how many of each
 * character stand where and how far across the boat is; nothing here changes those counts.
 * Painting, hit testing and tool tips take their places from TokenRect and BoatRect, worked out
 * afresh from the widget's size, the number of names and the frame, so what is clicked is what is
 * drawn. The banks and the river are cached as a pixmap and rebuilt after a resize. No token
 * appears before SetNames, since the number of characters is read from the names.
 */
#include "app/crossing/RiverScene.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "app/common/Artwork.h"

namespace {

const QColor BankEdge(120, 144, 96);
const QColor HullColor(150, 96, 48);
const QColor HullDark(96, 60, 28);
constexpr int Gap = 8;
constexpr int HullHeight = 22;
// Rows of passengers that BoatRect makes room for; a kind aboard takes one row, however many of it
// there are.
constexpr int BoatRows = 3;
constexpr int CaptionRoom = 32;  ///< the bank captions' strip at the bottom
constexpr int KeyBadge = 14;     ///< the square that shows a token's key
constexpr int Keyed = 10;        ///< characters 1 to 10 have the keys 1 to 9 and 0

// Each character keeps one hue wherever it stands, so the eye follows it across.
QColor Hue(int character) { return QColor::fromHsv((character * 67 + 20) % 360, 110, 200); }

// A list that ends before `character` counts as nobody there. The lower end is not checked, so
// `character` must not be negative.
int64_t At(const std::vector<int64_t>& counts, int character) {
    return character < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(character)] : 0;
}

}  // namespace

TRiverScene::TRiverScene(QWidget* parent) : QWidget(parent) {
    setObjectName("imgScene");
    // The cached background covers the whole widget, so Qt need not erase it before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void TRiverScene::SetNames(const QStringList& names) {
    Names = names;
    update();
}

void TRiverScene::SetFrame(TSceneFrame frame) {
    // An equal frame costs no repaint.
    if (frame == Shown) return;
    Shown = std::move(frame);
    update();
}

// A widget 1000 wide has a river of 340 between banks of 330; below about 350 the river stays at
// 120 and the banks alone shrink.
int TRiverScene::RiverWidth() const { return std::max(width() * 34 / 100, 120); }

int TRiverScene::RiverLeft() const { return (width() - RiverWidth()) / 2; }

int TRiverScene::Columns() const {
    // Tokens stay at least 20 pixels high: many kinds take more columns, never the captions.
    const int room = height() - Gap - CaptionRoom;
    const int n = std::max(Characters(), 1);
    int columns = 2;
    // 26 is a token of 20 and the 6 between rows. With banks 330 wide, 460 of room and 40
    // characters, two columns need 20 rows or 520 pixels, so a third is added: 14 rows take 364.
    // Columns also stop growing when one more would leave each 48 pixels or less, names included.
    while ((n + columns - 1) / columns * 26 > room && (RiverLeft() - Gap) / (columns + 1) > 48) {
        ++columns;
    }
    return columns;
}

// With the three columns above, 322 / 3 - 8 makes a token 99 wide; 14 rows share 460 pixels, 32
// each, of which 6 stay free, so it is 26 high. Few characters stop at a pitch of 46, a token 40
// high.
QSize TRiverScene::TokenSize() const {
    const int columns = Columns();
    const int w = std::min((RiverLeft() - Gap) / columns - Gap, 160);
    // At least one row, or a scene without names would divide by zero below.
    const int rows = std::max((Characters() + columns - 1) / columns, 1);
    const int pitch = std::min(46, (height() - Gap - CaptionRoom) / rows);
    return {std::max(w, 40), std::max(pitch - 6, 14)};
}

// The way over is what the river leaves beside the boat and a Gap at either bank. On a river 340
// wide starting at 330 the boat is 190 wide and travels 134: its left edge goes from 338 to 472,
// and halfway it is at 405. Progress outside 0 to 1 is clamped, so the boat stays off the banks.
QRect TRiverScene::BoatRect() const {
    const int riverWidth = RiverWidth();
    const int w = std::min(riverWidth * 60 / 100, 190);
    const int h = BoatRows * (TokenSize().height() + 4) + HullHeight + 4;
    const double at = std::clamp(Shown.BoatAt, 0.0, 1.0);
    const int left =
        RiverLeft() + Gap + static_cast<int>(std::lround(at * (riverWidth - 2 * Gap - w)));
    return {left, (height() - h) / 2, w, h};
}

QRect TRiverScene::Slot(TTokenPlace place, int character) const {
    const QSize token = TokenSize();
    if (place == TTokenPlace::Boat) {
        // Passengers stack upwards from the hull in table order.
        int index = 0;
        // Counts the kinds aboard that come before this one, so the rows close up when a passenger
        // leaves.
        for (int k = 1; k < character; ++k) index += At(Shown.Boat, k) > 0 ? 1 : 0;
        const QRect boat = BoatRect();
        const int w = boat.width() - 2 * Gap;
        return {boat.left() + Gap, boat.bottom() - HullHeight - (index + 1) * (token.height() + 4),
                w, token.height()};
    }
    // On a bank the place follows from the character's number alone, so the others stay put when
    // one leaves. Character 5 in two columns stands in column 0, row 2.
    const int pitch = token.height() + 6;
    const int columns = Columns();
    const int column = (character - 1) % columns;
    const int row = (character - 1) / columns;
    const int bankLeft = place == TTokenPlace::Start ? 0 : RiverLeft() + RiverWidth();
    return {bankLeft + Gap + column * (token.width() + Gap), Gap + row * pitch, token.width(),
            token.height()};
}

QRect TRiverScene::TokenRect(TTokenPlace place, int character) const {
    const std::vector<int64_t>& counts = place == TTokenPlace::Start  ? Shown.Start
                                         : place == TTokenPlace::Boat ? Shown.Boat
                                                                      : Shown.Far;
    // The range is tested first because At does not catch a negative index. The empty rectangle
    // returned contains no point, which lets TokenAt and paintEvent use it as "not here".
    if (character < 1 || character > Characters() || At(counts, character) <= 0) return {};
    return Slot(place, character);
}

QString TRiverScene::TokenText(int character, int64_t count) const {
    const QString name = character >= 1 && character <= Characters() ? Names[character] : QString();
    return count > 1 ? QStringLiteral("%1 ×%2").arg(name).arg(count) : name;
}

QString TRiverScene::TokenLabel(int character, int64_t count, int width) const {
    const QString name = character >= 1 && character <= Characters() ? Names[character] : QString();
    const QFontMetrics metrics(font());
    const QString times = count > 1 ? QStringLiteral(" ×%1").arg(count) : QString();
    // The count's width is set aside before the name is cut, so a narrow token loses letters of
    // the name and keeps "×3".
    const int room = std::max(width - metrics.horizontalAdvance(times), 0);
    return metrics.elidedText(name, Qt::ElideMiddle, room) + times;
}

QString TRiverScene::TokenTip(TTokenPlace place, int character) const {
    const std::vector<int64_t>& counts = place == TTokenPlace::Start  ? Shown.Start
                                         : place == TTokenPlace::Boat ? Shown.Boat
                                                                      : Shown.Far;
    QString tip = TokenText(character, At(counts, character));
    // The remainder turns character 10 into key 0 and leaves 1 to 9 as they are.
    if (KeysShown && character <= Keyed) {
        tip += QLatin1Char('\n') +
               tr("Клавиша %1: посадить в лодку или высадить").arg(character % Keyed);
    } else if (KeysShown) {
        tip += QLatin1Char('\n') +
               tr("Клавиши ↑ и ↓: выбрать персонажа, пробел: посадить в лодку или высадить");
    }
    return tip;
}

QRect TRiverScene::CaptionRect(TTokenPlace bank) const {
    const int left = bank == TTokenPlace::Start ? 0 : RiverLeft() + RiverWidth();
    return {left, height() - 28, RiverLeft(), 24};
}

void TRiverScene::ShowKeys(bool shown) {
    KeysShown = shown;
    update();
}

void TRiverScene::SetChosen(int character) {
    ChosenCharacter = character;
    update();
}

// Passengers are tried before the banks. `place` is written only on a hit, so callers give it a
// value of their own first.
int TRiverScene::TokenAt(QPoint at, TTokenPlace* place) const {
    for (const TTokenPlace where : {TTokenPlace::Boat, TTokenPlace::Start, TTokenPlace::Far}) {
        for (int k = 1; k <= Characters(); ++k) {
            if (TokenRect(where, k).contains(at)) {
                *place = where;
                return k;
            }
        }
    }
    return 0;
}

bool TRiverScene::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    TTokenPlace place = TTokenPlace::Start;
    const int character = TokenAt(help->pos(), &place);
    if (character == 0) {
        // Off the tokens, a tip left from the last one is taken away.
        QToolTip::hideText();
        event->ignore();
    } else {
        // Given the token's rectangle, Qt hides the tip once the pointer leaves it.
        QToolTip::showText(help->globalPos(), TokenTip(place, character), this,
                           TokenRect(place, character));
    }
    return true;
}

void TRiverScene::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The null pixmap differs in size from the widget, which makes the next paintEvent build the
    // background anew.
    Background = QPixmap();
}

void TRiverScene::PaintBackground() {
    Background = QPixmap(size());
    QPainter painter(&Background);
    // A new QPixmap holds undefined pixels, so the whole of it is filled before the river goes on
    // top.
    painter.fillRect(rect(), WindowGreen);
    const int riverLeft = RiverLeft();
    const int riverWidth = RiverWidth();
    // The main window's river pattern, widened to the river's width and stacked downwards.
    const QImage pattern = RiverPattern();
    // Keeps the pattern's proportions: one of 100 by 50 becomes 340 by 170 on a river 340 wide.
    const int tileHeight = pattern.height() * riverWidth / pattern.width();
    const QPixmap tile = QPixmap::fromImage(
        pattern.scaled(riverWidth, tileHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (int y = 0; y < height(); y += tileHeight) painter.drawPixmap(riverLeft, y, tile);
    painter.setPen(BankEdge);
    painter.drawLine(riverLeft - 1, 0, riverLeft - 1, height());
    painter.drawLine(riverLeft + riverWidth, 0, riverLeft + riverWidth, height());
    // The refusals name the banks this way.
    painter.setFont(TimesBold(17));
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(CaptionRect(TTokenPlace::Start), Qt::AlignCenter, tr("Левый берег"));
    painter.drawText(CaptionRect(TTokenPlace::Far), Qt::AlignCenter, tr("Правый берег"));
}

void TRiverScene::PaintToken(QPainter& painter, const QRect& at, int character,
                             int64_t count) const {
    const QColor hue = Hue(character);
    painter.setPen(QPen(hue.darker(170), 1));
    painter.setBrush(hue.lighter(135));
    // Half a pixel inwards puts the one-pixel outline on whole pixels, so antialiasing does not
    // blur it.
    painter.drawRoundedRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // A small figure: a head above a body.
    const int size = at.height() - 6;
    const QRectF figure(at.left() + 4, at.top() + 3, size * 0.7, size);
    painter.setPen(QPen(hue.darker(200), 1));
    painter.setBrush(hue.darker(115));
    const double head = figure.width() * 0.55;
    painter.drawEllipse(QRectF(figure.center().x() - head / 2, figure.top(), head, head));
    QPainterPath body;
    body.moveTo(figure.left(), figure.bottom());
    body.quadTo(figure.center().x(), figure.top() + head * 0.6, figure.right(), figure.bottom());
    body.closeSubpath();
    painter.drawPath(body);
    painter.setPen(QColor(40, 40, 24));
    const bool keyed = KeysShown && character <= Keyed;
    // The text starts clear of the figure and, on a token with a key, ends 20 pixels before the
    // right edge, short of the badge that starts 17 before it.
    const QRect text =
        at.adjusted(static_cast<int>(figure.width()) + 8, 0, keyed ? -KeyBadge - 6 : -4, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     TokenLabel(character, count, text.width()));
    if (keyed) {
        const QRect badge(at.right() - KeyBadge - 3, at.top() + (at.height() - KeyBadge) / 2,
                          KeyBadge, KeyBadge);
        painter.setPen(QPen(hue.darker(200), 1));
        painter.setBrush(QColor(255, 255, 240));
        painter.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.drawText(badge, Qt::AlignCenter, QString::number(character % Keyed));
    }
    // The ring lies 2 pixels outside the token, in the free space between rows and columns.
    if (character == ChosenCharacter) {
        painter.setPen(QPen(QColor(20, 20, 10), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(at).adjusted(-2, -2, 2, 2), 7, 7);
    }
}

void TRiverScene::paintEvent(QPaintEvent*) {
    // Catches the first paint as well as a resize, since both find a pixmap of another size.
    if (Background.size() != size()) PaintBackground();
    QPainter painter(this);
    painter.drawPixmap(0, 0, Background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const TTokenPlace place : {TTokenPlace::Start, TTokenPlace::Far}) {
        for (int k = 1; k <= Characters(); ++k) {
            const QRect at = TokenRect(place, k);
            if (!at.isEmpty()) {
                PaintToken(painter, at, k,
                           At(place == TTokenPlace::Start ? Shown.Start : Shown.Far, k));
            }
        }
    }
    const QRect boat = BoatRect();
    const QRect hullRect(boat.left(), boat.bottom() - HullHeight, boat.width(), HullHeight);
    QPainterPath hull;
    hull.moveTo(hullRect.topLeft());
    hull.lineTo(hullRect.topRight());
    hull.lineTo(hullRect.right() - 14, hullRect.bottom());
    hull.lineTo(hullRect.left() + 14, hullRect.bottom());
    hull.closeSubpath();
    painter.setPen(QPen(HullDark, 2));
    painter.setBrush(HullColor);
    painter.drawPath(hull);
    painter.setPen(QPen(HullDark.lighter(130), 1));
    painter.drawLine(hullRect.left() + 10, hullRect.top() + 7, hullRect.right() - 10,
                     hullRect.top() + 7);
    // Passengers come after the hull, so the boat does not cover them.
    for (int k = 1; k <= Characters(); ++k) {
        const QRect at = TokenRect(TTokenPlace::Boat, k);
        if (!at.isEmpty()) PaintToken(painter, at, k, At(Shown.Boat, k));
    }
}

void TRiverScene::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    TTokenPlace place = TTokenPlace::Start;
    const int character = TokenAt(at, &place);
    // Passengers sit inside BoatRect, so they are tested before it; otherwise a click on one would
    // count as a click on the boat. Elsewhere in that rectangle the boat wins, even over a bank
    // token beneath it.
    if (character != 0 && place == TTokenPlace::Boat) {
        emit TokenClicked(place, character);
    } else if (BoatRect().contains(at)) {
        emit BoatClicked();
    } else if (character != 0) {
        emit TokenClicked(place, character);
    }
}
