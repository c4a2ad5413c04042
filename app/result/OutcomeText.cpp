#include "app/result/OutcomeText.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

#include "app/grid/TaskText.h"
#include "app/warnings/TaskWarnings.h"
#include "core/CrossingTask.h"

namespace {

// The solve's warnings in the window's words, by TSolveWarning; %1 stands for the task's states,
// %2 for the most a task may have.
struct TWarningWords {
    const char* Title;
    const char* Text;
};
constexpr std::array<TWarningWords, 5> WarningWords{{
    {"", ""},
    {QT_TRANSLATE_NOOP("TfrmMain", "Решение не найдено"),
     QT_TRANSLATE_NOOP("TfrmMain", "Задача решения не имеет\nили условие составлено некорректно.")},
    {QT_TRANSLATE_NOOP("TfrmMain", "Задача слишком велика"),
     QT_TRANSLATE_NOOP("TfrmMain", "Число состояний задачи %1 больше допустимого %2.")},
    {QT_TRANSLATE_NOOP("TfrmMain", "Задача слишком велика"),
     QT_TRANSLATE_NOOP("TfrmMain", "Число состояний задачи больше %1, допустимо не более %2.")},
    {QT_TRANSLATE_NOOP("TfrmMain", "Задача слишком велика"),
     QT_TRANSLATE_NOOP("TfrmMain", "Не хватает памяти для перебора %1 состояний.")},
}};
static_assert(WarningWords.size() == static_cast<size_t>(TSolveWarning::NoMemory) + 1);

const TWarningWords& WordsOf(const TSolveResult& result) {
    return WarningWords[static_cast<size_t>(WarningOf(result))];
}

}  // namespace

QString WarningTitle(const TSolveResult& result) {
    return QCoreApplication::translate("TfrmMain", WordsOf(result).Title);
}

QString WarningText(const TSolveResult& result, const TTaskModel* task,
                    const TExplanation& explanation, const TTaskSheet& sheet) {
    QString text = QCoreApplication::translate("TfrmMain", WordsOf(result).Text);
    const QString count = GroupedNumber(result.States);
    if (text.contains(QLatin1String("%2"))) return text.arg(count, GroupedNumber(MaxStates));
    if (text.contains(QLatin1String("%1"))) return text.arg(count);
    if (result.Kind != TOutcomeKind::NoSolution || !task) return text;
    QStringList names;
    for (int k = 1; k <= task->CharacterCount(); ++k) names << CellText(task->Character(k).Name);
    const QStringList why = ExplanationLines(explanation, names, TextsOf(RuleTexts(sheet)));
    if (!why.isEmpty()) text += QStringLiteral("\n\n") + why.join(QLatin1Char('\n'));
    return text;
}
