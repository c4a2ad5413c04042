#include "app/crossing/CrossingPace.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace {

constexpr int NormalCrossing = 1000;  ///< milliseconds per crossing at normal speed

struct TSpeed {
    const char* Text;
    double Factor;
};
// The texts stay those of the crossing window, whose translations hold them.
constexpr std::array<TSpeed, 7> Speeds{{
    {QT_TRANSLATE_NOOP("TfrmCrossing", "×0,5"), 0.5},
    {"×1", 1},
    {"×2", 2},
    {"×4", 4},
    {"×8", 8},
    {"×16", 16},
    {"×32", 32},
}};

}  // namespace

QStringList SpeedNames() {
    QStringList names;
    for (const TSpeed& speed : Speeds)
        names << QCoreApplication::translate("TfrmCrossing", speed.Text);
    return names;
}

int CrossingMilliseconds(int speed) {
    const int index = std::clamp(speed, 0, static_cast<int>(Speeds.size()) - 1);
    return static_cast<int>(NormalCrossing / Speeds[static_cast<size_t>(index)].Factor);
}

// The Russian forms follow the last digits; one crossing alone is told apart so that a
// language with a singular and a plural only can translate both Russian forms it shares.
QString CrossingsWord(int n) {
    const int tens = n % 100;
    const int ones = n % 10;
    if (tens >= 11 && tens <= 14)
        return QCoreApplication::translate("TfrmCrossing", "переправ", "5 or more");
    if (n == 1) return QCoreApplication::translate("TfrmCrossing", "переправа", "exactly 1");
    if (ones == 1)
        return QCoreApplication::translate("TfrmCrossing", "переправа", "21, 31 and so on");
    if (ones >= 2 && ones <= 4)
        return QCoreApplication::translate("TfrmCrossing", "переправы",
                                           "2 to 4, 22 to 24 and so on");
    return QCoreApplication::translate("TfrmCrossing", "переправ", "5 or more");
}

QString StepText(int crossing, int count) {
    return QCoreApplication::translate("TfrmCrossing", "Ход %1 из %2").arg(crossing).arg(count);
}
