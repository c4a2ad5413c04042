#pragma once

// The Solve command's core: a task sheet in, the rows of the result window or a warning out.
// All texts are code page 1251, like the sheet.

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "solver/Lint.h"
#include "solver/Solver.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"
#include "solver/TaskTables.h"

/// One crossing: its number from 1, "->" (odd, outwards) or "<-" (even, back), and the
/// passengers' names, each followed by one blank.
struct TResultRow {
    std::string Number;
    std::string Arrow;
    std::string Load;
    bool operator==(const TResultRow&) const = default;
};

enum class TOutcomeKind {
    Solution,    ///< Rows and MovesText are filled
    NoSolution,  ///< "Решение не найдено": no solution, or the task is stated wrongly
    TooBig,  ///< "Задача слишком велика": too many states, or no memory for them
    Cancelled,  ///< the caller asked the solve to stop; nothing else is filled
};

struct TSolveOutcome {
    TOutcomeKind Kind = TOutcomeKind::NoSolution;
    std::vector<TResultRow> Rows;
    std::string MovesText;     ///< "Количество ходов = N"
    std::string WarningTitle;  ///< for NoSolution and TooBig
    std::string WarningText;   ///< lines separated by a carriage return (13)
    uint64_t States = 0;       ///< for TooBig: the task's states (saturated at 2^62)
    bool OutOfMemory = false;  ///< for TooBig: the tables did not fit, rather than too many states
};

/// A sheet's task and the search's answer on it.
struct TSheetSolution {
    TSolveOutcome Outcome;
    /// The task as read; null when it has too many states or did not fit in memory.
    std::shared_ptr<const TTaskModel> Task;
    std::vector<int32_t> Moves;  ///< the solution's moves, first crossing first; else empty
};

/// Reads the sheet (cells trimmed; counts by TrimToInt with the default 1), searches, and
/// describes the outcome. A stop requested through `stop` (from another thread) ends the search
/// within a fraction of a second with the outcome Cancelled.
[[nodiscard]] TSheetSolution SolveSheet(const TTaskSheet& sheet, std::stop_token stop = {});
/// The same with a solver kept by the caller, whose memory the next solve reuses.
[[nodiscard]] TSheetSolution SolveSheet(const TTaskSheet& sheet, TSolver& solver,
                                        std::stop_token stop = {});
[[nodiscard]] TSolveOutcome SolveTask(const TTaskSheet& sheet, std::stop_token stop = {});

/// Fills `tables` from the sheet as SolveTask does. False when the task has more states than
/// can be solved (the moves and rules are then not read). May throw std::bad_alloc.
bool FillTask(const TTaskSheet& sheet, TTaskTables& tables);

/// The sheet's entries as the warnings read them: names and seats trimmed, rows without their key
/// cells skipped as SolveTask skips them, each entry numbered by its row in its table, from 1.
[[nodiscard]] TTaskSource TaskSourceOfSheet(const TTaskSheet& sheet);

/// The refusal of a task with `states` states (states > MaxStates), or of one whose tables
/// could not be allocated (outOfMemory).
[[nodiscard]] TSolveOutcome TooBigOutcome(uint64_t states, bool outOfMemory);
