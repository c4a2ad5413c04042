#include "solver/SolveTask.h"

#include <array>
#include <new>
#include <string_view>
#include <utility>

#include "solver/CodePage.h"
#include "solver/TaskSource.h"

namespace {

// The warnings' texts, by TSolveWarning; "%1" stands for the task's states, "%2" for MaxStates.
struct TWording {
    std::string_view Title;
    std::string_view Text;
};
constexpr std::array<TWording, 5> Warnings{{
    {{}, {}},
    {"Решение не найдено", "Задача решения не имеет\rили условие составлено некорректно."},
    {"Задача слишком велика", "Число состояний задачи %1 больше допустимого %2."},
    {"Задача слишком велика", "Число состояний задачи больше %1, допустимо не более %2."},
    {"Задача слишком велика", "Не хватает памяти для перебора %1 состояний."},
}};
static_assert(Warnings.size() == static_cast<size_t>(TSolveWarning::NoMemory) + 1);

std::string Fill(std::string_view text, uint64_t states) {
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            filled += std::to_string(text[++i] == '1' ? states : MaxStates);
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace

TSolveWarning WarningOf(const TSolveResult& result) noexcept {
    switch (result.Kind) {
        case TOutcomeKind::NoSolution:
            return TSolveWarning::NoSolution;
        case TOutcomeKind::TooBig:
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
    if (result.Kind == TOutcomeKind::Solution && task) {
        const auto length = static_cast<int32_t>(result.Moves.size());
        outcome.Rows.reserve(result.Moves.size());
        for (int32_t i = 1; i <= length; ++i) {
            outcome.Rows.push_back({i, i % 2 == 1 ? "->" : "<-",
                                    task->LoadText(result.Moves[static_cast<size_t>(i - 1)])});
        }
        outcome.MovesText = Cp1251("Количество ходов = ") + std::to_string(length);
    }
    const TWording& wording = Warnings[static_cast<size_t>(WarningOf(result))];
    outcome.WarningTitle = Cp1251(wording.Title);
    outcome.WarningText = Cp1251(Fill(wording.Text, result.States));
    return outcome;
}

TSheetSolution SolveSheet(const TTaskSheet& sheet, std::stop_token stop) {
    TSolver solver;
    return SolveSheet(sheet, solver, std::move(stop));
}

TSheetSolution SolveSheet(const TTaskSheet& sheet, TSolver& solver, std::stop_token stop) {
    TSheetSolution solution;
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
            solution.Result.Kind =
                solver.Cancelled() ? TOutcomeKind::Cancelled : TOutcomeKind::NoSolution;
        }
        solution.Task = std::move(task);
    } catch (const std::bad_alloc&) {
        const uint64_t states = tables.StateCount();  // the count outlives a move
        solution = TSheetSolution{};
        solver.ReleaseSearchMemory();
        solution.Result = {TOutcomeKind::TooBig, states, true, {}};
    }
    return solution;
}

TSolveOutcome SolveTask(const TTaskSheet& sheet, std::stop_token stop) {
    const TSheetSolution solution = SolveSheet(sheet, std::move(stop));
    return DescribeOutcome(solution.Result, solution.Task.get());
}
