/*
 * Runs the search for a sheet and, when that proves there is no solution, the further searches
 * that explain it. The solution is complete and flagged before explaining starts, so another
 * thread can use it meanwhile.
 */
#include "app/main/SolveWork.h"

#include <string>
#include <utility>
#include <vector>

#include "app/common/Language.h"
#include "app/grid/TaskText.h"
#include "app/warnings/TaskWarnings.h"
#include "core/CrossingTask.h"
#include "core/Words.h"
#include "solver/Solver.h"

void SolveAndExplain(const TTaskSheet& sheet, TSolveWork& work,
                     std::shared_ptr<TWorkProgress> progress, TStopToken stop) {
    const TProgressCallback publish = TWorkProgress::PublishTo(progress);
    TSolver solver;
    solver.SetProgress(publish);
    work.Solution = SolveSheet(sheet, solver, stop);
    // Release order lets a thread that reads true with acquire see the whole of `Solution`, which
    // is not written after this.
    work.Searched.store(true, std::memory_order_release);
    const TSheetSolution& solution = work.Solution;
    if (solution.Result.Kind != TOutcomeKind::NoSolution) return;

    const TLanguage language = ShownLanguage();
    const std::vector<std::string> rules = RuleTexts(sheet);
    const auto stage = [&](int32_t rule) {
        progress->SetStage(Shown(ExplainingText(rule, rules, language)));
    };
    stage(-2);
    TExplainWatch watch;
    watch.Begin = stage;
    watch.Progress = publish;
    work.Explanation = ExplainNoSolution(*solution.Task, stop, {}, watch);
    // The advice names only what the boat table can hold.
    if (work.Explanation.WiderBoatCrossings) {
        stage(-1);
        // Replaces the figure ExplainNoSolution gave with one searched for this sheet's table.
        work.Explanation.WiderBoatCrossings = WiderBoatInTable(sheet, stop, publish);
    }
}
