#pragma once

// Why a task has no solution, and the smallest changes that give it one, each verified by
// solving the changed task.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "solver/Distances.h"
#include "solver/SearchProgress.h"
#include "solver/StopFlag.h"

struct TRuleRepair {
    int32_t Rule = 0;        ///< index in Rules(), task order
    uint32_t Crossings = 0;  ///< shortest solution without it
    bool operator==(const TRuleRepair&) const = default;
};

struct TExplanation {
    TAnalysisStatus Status = TAnalysisStatus::Done;
    bool Solvable = false;         ///< the task has a solution: nothing else is filled
    uint64_t ReachableStates = 0;  ///< legal states the start reaches, the start included
    /// Characters (of Count above 0) that are on the far bank in none of those states.
    std::vector<int32_t> StuckCharacters;
    /// Every single rule whose removal makes the task solvable, in task order.
    std::vector<TRuleRepair> RuleRepairs;
    /// Shortest solution when every boat row is kept and each is also offered with one more
    /// wildcard seat; std::nullopt when that gives none either.
    std::optional<uint32_t> WiderBoatCrossings;
    uint32_t Solves = 0;  ///< searches run for the changes
    bool operator==(const TExplanation&) const = default;
};

/// What an explanation tells while its searches run.
struct TExplainWatch {
    /// A search starts: without rule `rule` (an index in Rules()), or with the wider boat for -1.
    std::function<void(int32_t rule)> Begin;
    TProgressCallback Progress;  ///< the running search's figures, as TSolver gives them
    std::function<void()> End;   ///< the search has ended
};

/// Explores from the start, then solves the task once without each rule that alone stopped a
/// crossing from a state reached (no other rule's removal can give a solution) and once with the
/// wider boat: at most 1 + that many searches. Characters of Count 0 cost nothing per state.
/// Memory: that of one search at a time. The size of each search is known before it starts:
/// when one of them could need more memory than the process may take (MemoryRoom, and the
/// state memory's budget), the explanation is TooBig at once, before any of them runs; else they
/// run smallest first. The searches use `threads` as TSolver does.
[[nodiscard]] TExplanation ExplainNoSolution(const TTaskModel& model, TStopToken stop = {},
                                             TThreadUse threads = {},
                                             const TExplainWatch& watch = {});
