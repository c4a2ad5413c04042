#pragma once

// The Solve command's core: a task sheet in, what the solve came to out. The result is a value
// without words (TSolveResult); the command's rows (TSolveOutcome, code page 1251 like the
// sheet) are made from it by DescribeOutcome, and each face words it, keyed by WarningOf.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "solver/StopFlag.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"

enum class TOutcomeKind {
    Solution,    ///< a shortest solution was found
    NoSolution,  ///< no solution, or the task is stated wrongly
    TooBig,      ///< too many states, or no memory for them
    Cancelled,   ///< the caller asked the solve to stop
};

/// What a solve came to.
struct TSolveResult {
    TOutcomeKind Kind = TOutcomeKind::NoSolution;
    uint64_t States = 0;       ///< the task's states, saturated at 2^62; 0 when not counted
    bool OutOfMemory = false;  ///< for TooBig: the tables did not fit, rather than too many states
    std::vector<int32_t> Moves;  ///< for Solution: the moves, first crossing first
};

/// The warning a result gives, the key of every table that words it.
enum class TSolveWarning {
    None,           ///< a solution, or a cancelled solve: no warning
    NoSolution,     ///< no solution, or the task is stated wrongly
    TooManyStates,  ///< the task's states are counted and above MaxStates
    StatesBeyond,   ///< the count saturated at 2^62: the warning names that bound
    NoMemory,       ///< the states are few enough, but their tables did not fit in memory
};
[[nodiscard]] TSolveWarning WarningOf(const TSolveResult& result) noexcept;

/// One crossing of a solution: its number from 1, "->" (odd, outwards) or "<-" (even, back),
/// and the passengers' names, each followed by one blank.
struct TResultRow {
    int32_t Number = 0;
    std::string Arrow;
    std::string Load;
    bool operator==(const TResultRow&) const = default;
};

/// The Solve command's outcome as the result window lists it.
struct TSolveOutcome {
    TOutcomeKind Kind = TOutcomeKind::NoSolution;
    std::vector<TResultRow> Rows;  ///< for Solution
};

/// The rows of a result; `task` is the task solved (needed only for a solution).
[[nodiscard]] TSolveOutcome DescribeOutcome(const TSolveResult& result, const TTaskModel* task);

/// A sheet's task and the search's answer on it.
struct TSheetSolution {
    TSolveResult Result;
    /// The task as read; null when it has too many states or did not fit in memory.
    std::shared_ptr<const TTaskModel> Task;
};

/// Reads the sheet (ReadSheet), searches, and says what came of it. A stop requested through
/// `stop` (from another thread) ends the search within a fraction of a second with the outcome
/// Cancelled.
[[nodiscard]] TSheetSolution SolveSheet(const TTaskSheet& sheet, TStopToken stop = {});
/// The same with a solver kept by the caller, whose memory the next solve reuses.
[[nodiscard]] TSheetSolution SolveSheet(const TTaskSheet& sheet, TSolver& solver,
                                        TStopToken stop = {});
/// The Solve command: SolveSheet listed by DescribeOutcome.
[[nodiscard]] TSolveOutcome SolveTask(const TTaskSheet& sheet, TStopToken stop = {});
