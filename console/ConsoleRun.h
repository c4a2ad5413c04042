#pragma once

// ferrywise-con's one road: BuildReport reads the task (and the check file), runs what the
// options ask and gives back what came of it, failures included, as a value; the printers of
// ConsolePrint.h write it. The run without options is the same road with no analyses.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/CheckFile.h"
#include "console/ConsoleOptions.h"
#include "console/ConsoleTask.h"
#include "console/ProgressLine.h"
#include "solver/Counting.h"
#include "solver/Distances.h"
#include "solver/Explanation.h"
#include "solver/Lint.h"
#include "solver/SearchProgress.h"
#include "solver/SequenceCheck.h"
#include "solver/Solver.h"
#include "solver/StateGraph.h"
#include "solver/TaskModel.h"

/// Why a task is refused as too big.
enum class TTooBig {
    TooManyStates,      ///< more states than a search may have
    NoMemoryForSearch,  ///< the search's or an analysis's tables did not fit in memory
    NoMemoryForText,    ///< the task's text did not fit in memory
    LineTooLong,        ///< a line of the task ran beyond MaxLineBytes (TextFile.h)
};

/// What ended a run before its output.
struct TRunFailure {
    enum class TKind { Io, TooBig, BadCheckFile } Kind = TKind::Io;
    int Status = 0;                           ///< the exit status
    uint32_t Address = 0;                     ///< for Io: where it was detected
    std::string File;                         ///< for Io and BadCheckFile: the file concerned
    std::optional<TCheckFileFault> Fault;     ///< for BadCheckFile
    TTooBig Reason = TTooBig::TooManyStates;  ///< for TooBig
    uint64_t States = 0;                      ///< for TooBig: the task's states, saturated at 2^62
    uint64_t Line = 0;                        ///< for LineTooLong: the line refused, from 1

    /// Whether the task was refused before it was read whole: it has no number of states.
    [[nodiscard]] bool TextRefused() const noexcept {
        return Kind == TKind::TooBig &&
               (Reason == TTooBig::NoMemoryForText || Reason == TTooBig::LineTooLong);
    }
};

/// Exit statuses besides the file error codes.
inline constexpr int TooBigStatus = 1;
inline constexpr int BadCheckFileStatus = 2;

struct TReport {
    std::optional<TRunFailure> Failure;  ///< when set, only Warnings may be filled besides

    bool TextIsUtf8 = true;  ///< the task file's one code-page decision, for every name and rule
    TTaskText Text;          ///< the task as written: for --lint, --check and --explain
    std::unique_ptr<const TTaskModel> Model;
    TSolver Solver;
    bool Solved = false;

    std::vector<TWarning> Warnings;               ///< --lint
    std::optional<TSequenceVerdict> Verdict;      ///< --check
    uint64_t CheckLine = 0;                       ///< --check: the line of the last crossing judged
    std::unique_ptr<const TDistances> Distances;  ///< for --count, --all and --check
    std::optional<TShortestCount> Count;          ///< --count
    /// --explain on a task without a solution: works the explanation out when called, which the
    /// printers do once the verdict is written, so that a long explanation never holds the answer
    /// back; Status TooBig when it alone did not fit.
    std::function<TExplanation()> Explain;
    /// --dot: the graph drawn, none when there are more than MaxDotStates states.
    std::optional<TStateGraph> Graph;
    uint64_t DotBytes = 0;  ///< --dot: an upper bound of the graph's size in bytes
};

/// Runs what `options` ask; each long pass (the search, the distances and the counting, and
/// later each search of the explanation that TReport::Explain runs) tells `progress`, when
/// given, when it starts, how far it got and when it ends. `progress` must outlive the report.
[[nodiscard]] TReport BuildReport(const TConsoleOptions& options,
                                  TPassProgress* progress = nullptr);
