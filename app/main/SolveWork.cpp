#include "app/main/SolveWork.h"

#include <utility>

#include "app/warnings/TaskWarnings.h"
#include "solver/Solver.h"

void SolveAndExplain(const TTaskSheet& sheet, TSolveWork& work,
                     std::shared_ptr<TWorkProgress> progress, TStopToken stop) {
    TSolver solver;
    solver.SetProgress(TWorkProgress::PublishTo(std::move(progress)));
    work.Solution = SolveSheet(sheet, solver, stop);
    const TSheetSolution& solution = work.Solution;
    if (solution.Result.Kind != TOutcomeKind::NoSolution) return;
    if (solution.Task->StateCount() > MaxExplainedStates) return;
    work.Explanation = ExplainNoSolution(*solution.Task, stop);
    // The advice names only what the boat table can hold.
    if (work.Explanation.WiderBoatCrossings) {
        work.Explanation.WiderBoatCrossings = WiderBoatInTable(sheet, stop);
    }
}
