#include "app/common/GrowingForm.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* Designed = "designed";

}  // namespace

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
        const int left = control == keepsLeft                   ? control->x()
                         : designed.left() >= least.width() / 2 ? designed.left() + grownX
                                                                : designed.left();
        control->move(left, designed.top() + grownY);
    }
}
