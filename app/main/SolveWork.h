#pragma once

// The Solve command's work away from the window: the search and, for a task without a
// solution, why there is none and what would help.

#include <atomic>
#include <memory>

#include "app/common/LongWork.h"
#include "solver/Explanation.h"
#include "solver/SolveTask.h"
#include "solver/StopFlag.h"
#include "solver/TaskSheet.h"

struct TSolveWork {
    TSheetSolution Solution;
    /// Set once Solution is complete; the explanation's searches may still be running.
    std::atomic<bool> Searched = false;
    /// Why there is no solution; empty unless the outcome is NoSolution.
    TExplanation Explanation;
};

/// Solves `sheet` into `work`, the searches telling `progress` how far they are, and explains a
/// missing solution, each of the explanation's searches named in `progress`'s stage. A stop
/// requested through `stop` ends it early with the outcome Cancelled, or with a partial
/// explanation.
void SolveAndExplain(const TTaskSheet& sheet, TSolveWork& work,
                     std::shared_ptr<TWorkProgress> progress, TStopToken stop);
