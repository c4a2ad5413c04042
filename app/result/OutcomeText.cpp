/*
 * Turns a solve result that is not a solution into a warning title and text in the shown language,
 * and for a task without a solution adds the lines that explain why.
 */
#include "app/result/OutcomeText.h"

#include <QStringList>
#include <string>
#include <vector>

#include "app/common/Language.h"
#include "app/grid/TaskText.h"
#include "core/CrossingTask.h"

QString WarningTitle(const TSolveResult& result) {
    return Shown(::WarningTitle(result, ShownLanguage()));
}

QString WarningText(const TSolveResult& result, const TTaskModel* task,
                    const TExplanation& explanation, const TTaskSheet& sheet) {
    const TLanguage language = ShownLanguage();
    QString text = Shown(::WarningText(result, language));
    if (result.Kind != TOutcomeKind::NoSolution || !task) return text;
    // Slot 0 stays an empty string because characters count from 1, so names[k] belongs to
    // character k.
    std::vector<std::string> names(1);
    for (int k = 1; k <= task->CharacterCount(); ++k)
        names.push_back(TextOf(task->Character(k).Name));
    const std::vector<std::string> why =
        ExplanationLines(explanation, names, RuleTexts(sheet), language);
    if (!why.empty()) text += QStringLiteral("\n\n") + TextsOf(why).join(QLatin1Char('\n'));
    return text;
}
