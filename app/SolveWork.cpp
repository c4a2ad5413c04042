/*
 * Solves a sheet and, when it has no solution and at most MaxExplainedStates states, works out the
 * reasons.
 */
#include "app/SolveWork.h"

#include "app/TaskWarnings.h"

void SolveAndExplain(const TTaskSheet& sheet, TSolveWork& work, std::stop_token stop) {
    work.Solution = SolveSheet(sheet, stop);
    const TSheetSolution& solution = work.Solution;
    // An early return leaves work.Explanation as the caller passed it.
    if (solution.Result.Kind != TOutcomeKind::NoSolution) return;
    if (solution.Task->StateCount() > MaxExplainedStates) return;
    work.Explanation = ExplainNoSolution(*solution.Task, stop);
    // The advice names only what the boat table can hold.
    if (work.Explanation.WiderBoatCrossings) {
        work.Explanation.WiderBoatCrossings = WiderBoatInTable(sheet, stop);
    }
}
