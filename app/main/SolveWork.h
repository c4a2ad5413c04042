#pragma once

// The Solve command's work away from the window: the search and, for a task without a
// solution, why there is none and what would help.

#include <memory>

#include "app/common/LongWork.h"
#include "solver/Explanation.h"
#include "solver/SolveTask.h"
#include "solver/StopFlag.h"
#include "solver/TaskSheet.h"

/// The largest task whose no-solution warning says why and what would help: each repair is a
/// solve of its own, and on a huge task the warning would wait minutes for them.
inline constexpr uint64_t MaxExplainedStates = uint64_t{1} << 22;

struct TSolveWork {
    TSheetSolution Solution;
    /// Why there is no solution; empty unless the outcome is NoSolution on a task of at most
    /// MaxExplainedStates states.
    TExplanation Explanation;
};

/// Solves `sheet` into `work`, the search telling `progress` how far it is, and explains a
/// missing solution. A stop requested through `stop` ends it early with the outcome Cancelled,
/// or with a partial explanation.
void SolveAndExplain(const TTaskSheet& sheet, TSolveWork& work,
                     std::shared_ptr<TWorkProgress> progress, TStopToken stop);
