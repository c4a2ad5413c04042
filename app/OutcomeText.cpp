/*
 * Turns a solve outcome without a solution into the title and body of a warning. An outcome other
 * than TooBig gets a general sentence, extended with the reasons from ExplanationLines when a task
 * is at hand; TooBig gets a message about memory or about the state limit.
 */
#include "app/OutcomeText.h"

#include <QCoreApplication>
#include <QStringList>

#include "app/TaskText.h"
#include "app/TaskWarnings.h"

QString WarningTitle(const TSolveOutcome& outcome) {
    return outcome.Kind == TOutcomeKind::TooBig
               ? QCoreApplication::translate("TfrmMain", "Задача слишком велика")
               : QCoreApplication::translate("TfrmMain", "Решение не найдено");
}

QString WarningText(const TSolveOutcome& outcome, const TTaskModel* task,
                    const TExplanation& explanation, const TTaskSheet& sheet) {
    if (outcome.Kind != TOutcomeKind::TooBig) {
        QString text = QCoreApplication::translate(
            "TfrmMain", "Задача решения не имеет\nили условие составлено некорректно.");
        // Reasons are added for NoSolution alone, and wording them needs the task's character
        // names.
        if (outcome.Kind != TOutcomeKind::NoSolution || !task) return text;
        QStringList names;
        // Characters count from 1, so character k lands at names[k - 1], where ExplanationLines
        // looks it up.
        for (int k = 1; k <= task->CharacterCount(); ++k) {
            names << CellText(task->Character(k).Name);
        }
        const QStringList why = ExplanationLines(explanation, names, RuleTexts(sheet));
        if (!why.isEmpty()) text += QStringLiteral("\n\n") + why.join(QLatin1Char('\n'));
        return text;
    }
    const QString count = QString::number(outcome.States);
    // Checked before the limit, so a solve that ran out of memory does not quote MaxStates.
    if (outcome.OutOfMemory) {
        return QCoreApplication::translate("TfrmMain",
                                           "Не хватает памяти для перебора %1 состояний.")
            .arg(count);
    }
    const QString limit = QString::number(MaxStates);
    // Counts beyond 2^62 saturate there, so such a task names that bound rather than its number.
    if (outcome.States >= uint64_t{1} << 62) {
        return QCoreApplication::translate(
                   "TfrmMain", "Число состояний задачи больше %1, допустимо не более %2.")
            .arg(count, limit);
    }
    return QCoreApplication::translate("TfrmMain",
                                       "Число состояний задачи %1 больше допустимого %2.")
        .arg(count, limit);
}
