/*
 * Keeps a window on its screen and its hand-placed controls in their designed places. SetDesigned
 * stores a rectangle on the control itself as a dynamic property, and FollowGrowth reads it back,
 * so positions are worked out from the design and repeated calls do not add up.
 */
#include "app/common/GrowingForm.h"

#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

constexpr const char* Designed = "designed";

}  // namespace

void FitInScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // Before its first show a window has no frame to measure: a title bar and thin borders.
    constexpr int Border = 4;
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size()
                                           : QSize(2 * Border, titleBar + Border);
    // The minimum size is applied last and so wins over the screen. With 1000x700 free and a frame
    // of 8x34, a window of 1200x600 becomes 992x600.
    const QSize size =
        window.size().boundedTo(free.size() - frame).expandedTo(window.minimumSize());
    if (size != window.size()) window.resize(size);
    const QSize outer = size + frame;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow; a window too large for the screen then starts at its left or top edge.
    const QPoint at(std::clamp(window.x(), free.left(),
                               std::max(free.left(), free.right() + 1 - outer.width())),
                    std::clamp(window.y(), free.top(),
                               std::max(free.top(), free.bottom() + 1 - outer.height())));
    if (at != window.pos()) window.move(at);
}

void SetTabChain(std::initializer_list<QWidget*> controls) {
    QWidget* before = nullptr;
    for (QWidget* control : controls) {
        if (before) QWidget::setTabOrder(before, control);
        before = control;
    }
}

void SetDesigned(QWidget& control, QRect designed) {
    control.setGeometry(designed);
    control.setProperty(Designed, designed);
}

void FollowGrowth(QWidget& form, QSize least, const QWidget* keepsLeft) {
    const int grownX = form.width() - least.width();
    const int grownY = form.height() - least.height();
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect designed = control->property(Designed).toRect();
        if (designed.isNull()) continue;
        // With a least width of 400 and a form of 500, a control designed at 250 goes to 350 and
        // one at 150 stays.
        const int left = control == keepsLeft                   ? control->x()
                         : designed.left() >= least.width() / 2 ? designed.left() + grownX
                                                                : designed.left();
        control->move(left, designed.top() + grownY);
    }
}
