/*
 * Turns a task sheet into tables, a model and a search result, then into printable rows.
 * SolveSheet does the reading and searching and reports oversized tasks and exhausted memory as
 * results; DescribeOutcome only formats what it is given, and SolveTask chains the two.
 */
#include "solver/SolveTask.h"

#include <new>
#include <utility>

#include "solver/TaskSource.h"

TSolveWarning WarningOf(const TSolveResult& result) noexcept {
    switch (result.Kind) {
        case TOutcomeKind::NoSolution:
            return TSolveWarning::NoSolution;
        case TOutcomeKind::TooBig:
            // Tested before the count, because a task that ran out of memory has the same Kind as
            // one with too many states.
            if (result.OutOfMemory) return TSolveWarning::NoMemory;
            return result.States >= uint64_t{1} << 62 ? TSolveWarning::StatesBeyond
                                                      : TSolveWarning::TooManyStates;
        case TOutcomeKind::Solution:
        case TOutcomeKind::Cancelled:
            break;
    }
    return TSolveWarning::None;
}

TSolveOutcome DescribeOutcome(const TSolveResult& result, const TTaskModel* task) {
    TSolveOutcome outcome;
    outcome.Kind = result.Kind;
    // Without a task the moves cannot be named, so a solution then yields no rows.
    if (result.Kind == TOutcomeKind::Solution && task) {
        const auto length = static_cast<int32_t>(result.Moves.size());
        outcome.Rows.reserve(result.Moves.size());
        for (int32_t i = 1; i <= length; ++i) {
            // Moves count from 0 and rows from 1: three moves give "->", "<-", "->", the last
            // taken from Moves[2].
            outcome.Rows.push_back({i, i % 2 == 1 ? "->" : "<-",
                                    task->LoadText(result.Moves[static_cast<size_t>(i - 1)])});
        }
    }
    return outcome;
}

TSheetSolution SolveSheet(const TTaskSheet& sheet, TStopToken stop) {
    TSolver solver;
    return SolveSheet(sheet, solver, std::move(stop));
}

TSheetSolution SolveSheet(const TTaskSheet& sheet, TSolver& solver, TStopToken stop) {
    TSheetSolution solution;
    // Declared outside the try so that the handler can still read the state count.
    TTaskTables tables;
    try {
        const bool solvable = FillTables(ReadSheet(sheet), tables);
        solution.Result.States = tables.StateCount();
        if (!solvable) {
            solution.Result.Kind = TOutcomeKind::TooBig;
            return solution;
        }
        auto task = std::make_shared<const TTaskModel>(std::move(tables));
        if (solver.Solve(*task, std::move(stop))) {
            solution.Result.Kind = TOutcomeKind::Solution;
            solution.Result.Moves = solver.SolutionMoves();
        } else {
            // Solve returns false both for an exhausted search and for a stopped one; only the
            // solver's flag tells them apart.
            solution.Result.Kind =
                solver.Cancelled() ? TOutcomeKind::Cancelled : TOutcomeKind::NoSolution;
        }
        // The solver keeps a plain pointer to this model, so a caller asking it for predecessors
        // later must keep Task alive.
        solution.Task = std::move(task);
    } catch (const std::bad_alloc&) {
        const uint64_t states = tables.StateCount();  // the count outlives a move
        solution = TSheetSolution{};
        solver.ReleaseSearchMemory();
        solution.Result = {TOutcomeKind::TooBig, states, true, {}};
    }
    return solution;
}

TSolveOutcome SolveTask(const TTaskSheet& sheet, TStopToken stop) {
    const TSheetSolution solution = SolveSheet(sheet, std::move(stop));
    return DescribeOutcome(solution.Result, solution.Task.get());
}
