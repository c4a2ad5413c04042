#include "solver/SolveTask.h"

#include <new>
#include <utility>

#include "solver/CodePage.h"

namespace {

void FillCharacters(const TTaskSheet& sheet, TTaskTables& tables) {
    tables.BeginCharacters();
    for (const auto& row : sheet.Characters) {
        const std::string_view name = Trim(row[0]);
        if (!name.empty()) tables.AddCharacter(std::string(name), TrimToInt(row[1], 1));
    }
}

void FillMoves(const TTaskSheet& sheet, TTaskTables& tables) {
    for (const auto& row : sheet.Boat) {
        std::string_view seats[3];
        size_t filled = 0;
        for (const std::string& cell : row) {
            const std::string_view seat = Trim(cell);
            if (!seat.empty()) seats[filled++] = seat;
        }
        if (filled > 0) tables.AddLoad(1, seats[0], seats[1], seats[2]);
    }
}

void FillRules(const TTaskSheet& sheet, TTaskTables& tables) {
    for (const auto& row : sheet.Rules) {
        const std::string_view first = Trim(row[0]);
        const std::string_view second = Trim(row[2]);
        if (first.empty() || second.empty()) continue;
        const std::string_view neutralizer = Trim(row[3]);
        TRule rule;
        rule.First = tables.FindCharacter(first);
        rule.Kind = Trim(row[1]) == ">=" ? 1 : 0;
        rule.Second = tables.FindCharacter(second);
        rule.Neutralizer = neutralizer.empty() ? 0 : tables.FindCharacter(neutralizer);
        tables.AddRule(rule);
    }
}

TSolveOutcome SolutionOutcome(const TTaskModel& task, std::span<const int32_t> moves) {
    TSolveOutcome outcome;
    outcome.Kind = TOutcomeKind::Solution;
    const auto length = static_cast<int32_t>(moves.size());
    outcome.Rows.reserve(moves.size());
    for (int32_t i = 1; i <= length; ++i) {
        outcome.Rows.push_back({std::to_string(i), i % 2 == 1 ? "->" : "<-",
                                task.LoadText(moves[static_cast<size_t>(i - 1)])});
    }
    outcome.MovesText = Cp1251("Количество ходов = ") + std::to_string(length);
    return outcome;
}

TSolveOutcome NoSolutionOutcome() {
    TSolveOutcome outcome;
    outcome.Kind = TOutcomeKind::NoSolution;
    outcome.WarningTitle = Cp1251("Решение не найдено");
    outcome.WarningText = Cp1251("Задача решения не имеет\rили условие составлено некорректно.");
    return outcome;
}

TSolveOutcome CancelledOutcome() {
    TSolveOutcome outcome;
    outcome.Kind = TOutcomeKind::Cancelled;
    return outcome;
}

}  // namespace

TSolveOutcome TooBigOutcome(uint64_t states, bool outOfMemory) {
    TSolveOutcome outcome;
    outcome.Kind = TOutcomeKind::TooBig;
    outcome.WarningTitle = Cp1251("Задача слишком велика");
    outcome.States = states;
    outcome.OutOfMemory = outOfMemory;
    const std::string count = std::to_string(states);
    const std::string limit = std::to_string(MaxStates);
    // Counts beyond 2^62 saturate there, so such a task names that bound rather than its number.
    if (outOfMemory) {
        outcome.WarningText =
            Cp1251("Не хватает памяти для перебора ") + count + Cp1251(" состояний.");
    } else if (states >= uint64_t{1} << 62) {
        outcome.WarningText = Cp1251("Число состояний задачи больше ") + count +
                              Cp1251(", допустимо не более ") + limit + ".";
    } else {
        outcome.WarningText = Cp1251("Число состояний задачи ") + count +
                              Cp1251(" больше допустимого ") + limit + ".";
    }
    return outcome;
}

bool FillTask(const TTaskSheet& sheet, TTaskTables& tables) {
    FillCharacters(sheet, tables);
    if (!tables.EndCharacters()) return false;
    FillMoves(sheet, tables);
    FillRules(sheet, tables);
    return true;
}

TTaskSource TaskSourceOfSheet(const TTaskSheet& sheet) {
    TTaskSource source;
    int line = 0;
    for (const auto& row : sheet.Characters) {
        ++line;
        const std::string_view name = Trim(row[0]);
        if (!name.empty())
            source.Characters.push_back({std::string(name), TrimToInt(row[1], 1), line});
    }
    line = 0;
    for (const auto& row : sheet.Boat) {
        ++line;
        TTaskSource::TRowEntry entry;
        entry.Line = line;
        for (const std::string& cell : row) {
            const std::string_view seat = Trim(cell);
            if (seat.empty()) continue;
            using TKind = TTaskSource::TSeat::TKind;
            entry.Seats.push_back({seat == "*" || seat == AnySeat() ? TKind::Wildcard
                                   : seat == BoatmanSeat()          ? TKind::Boatman
                                                                    : TKind::Name,
                                   std::string(seat)});
        }
        if (!entry.Seats.empty()) source.Rows.push_back(std::move(entry));
    }
    line = 0;
    for (const auto& row : sheet.Rules) {
        ++line;
        const std::string_view first = Trim(row[0]);
        const std::string_view second = Trim(row[2]);
        if (first.empty() || second.empty()) continue;
        source.Rules.push_back({std::string(first), Trim(row[1]) == ">=", std::string(second),
                                std::string(Trim(row[3])), line});
    }
    return source;
}

TSheetSolution SolveSheet(const TTaskSheet& sheet, std::stop_token stop) {
    TSolver solver;
    return SolveSheet(sheet, solver, std::move(stop));
}

TSheetSolution SolveSheet(const TTaskSheet& sheet, TSolver& solver, std::stop_token stop) {
    TSheetSolution solution;
    TTaskTables tables;
    try {
        if (!FillTask(sheet, tables)) {
            solution.Outcome = TooBigOutcome(tables.StateCount(), false);
            return solution;
        }
        auto task = std::make_shared<const TTaskModel>(std::move(tables));
        if (solver.Solve(*task, std::move(stop))) {
            solution.Moves = solver.SolutionMoves();
            solution.Outcome = SolutionOutcome(*task, solution.Moves);
        } else {
            solution.Outcome = solver.Cancelled() ? CancelledOutcome() : NoSolutionOutcome();
        }
        solution.Task = std::move(task);
    } catch (const std::bad_alloc&) {
        solution = TSheetSolution{};
        solver.ReleaseSearchMemory();
        solution.Outcome = TooBigOutcome(tables.StateCount(), true);  // the count outlives a move
    }
    return solution;
}

TSolveOutcome SolveTask(const TTaskSheet& sheet, std::stop_token stop) {
    return SolveSheet(sheet, std::move(stop)).Outcome;
}
