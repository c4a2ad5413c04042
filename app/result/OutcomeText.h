#pragma once

// The Solve command's warnings in the window's words: the title and text of the box shown when
// a task has no solution or is too big, with the reasons and repairs found for a task that has
// none.

#include <QString>

#include "solver/Explanation.h"
#include "solver/SolveTask.h"

/// The box's title for a result that is not a solution.
[[nodiscard]] QString WarningTitle(const TSolveResult& result);
/// The box's text: the result in words, then for a task without a solution what `explanation`
/// found (nothing when it is empty), naming the characters and rules of `sheet`.
[[nodiscard]] QString WarningText(const TSolveResult& result, const TTaskModel* task = nullptr,
                                  const TExplanation& explanation = {},
                                  const TTaskSheet& sheet = {});
