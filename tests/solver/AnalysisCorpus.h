#pragma once

// What the tests of every analysis share: thousands of generated tasks with the reference
// model's answers, made once, so that each analysis is compared on its own and a fault in one
// cannot hide a fault in another; and the small tasks and helpers more than one of them reads.

#include <cstdint>
#include <string>
#include <vector>

#include "solver/Distances.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"
#include "support/Examples.h"
#include "support/RandomTask.h"
#include "support/ReferenceModel.h"

/// One generated task and what the reference model says of it.
struct TCorpusTask {
    int Number = 0;
    TTestTask Task;
    TTaskModel Model;
    TBfsResult Shortest;
    std::vector<std::vector<TLoad>> Solutions;     ///< the first 20,000 shortest solutions
    bool AllSolutions = false;                     ///< whether Solutions holds every one
    std::vector<std::vector<TWrittenLoad>> Walks;  ///< written sequences for the checker

    /// The task's number and file text, for SCOPED_TRACE.
    [[nodiscard]] std::string Trace() const;
};

/// 3,000 generated tasks, the same on every run, made on the first call.
[[nodiscard]] const std::vector<TCorpusTask>& GeneratedCorpus();

/// The crossings of each solution as loads.
[[nodiscard]] std::vector<std::vector<TLoad>> AsLoads(
    const TTaskModel& model, const std::vector<std::vector<int32_t>>& paths);

/// The first `limit` shortest solutions as move values, in the order the analysis gives them.
[[nodiscard]] std::vector<std::vector<int32_t>> AllAlternatives(const TDistances& distances,
                                                                uint64_t limit);

/// What is known of the classic puzzles among the examples.
struct TClassicPuzzle {
    const char* File;
    uint64_t States;     ///< arrangements the start reaches, the start included
    uint32_t Crossings;  ///< of a shortest solution
    uint64_t Solutions;  ///< shortest solutions
};
inline constexpr TClassicPuzzle ClassicPuzzles[] = {
    {"wolf-goat-cabbage.tsk", 10, 7, 2},
    {"missionaries-cannibals.tsk", 16, 11, 4},
};

/// Two kinds of `each` that cross one at a time, the boat coming back empty: every order of the
/// kinds is a shortest solution, C(2 × each, each) of them, of 4 × each - 1 crossings.
[[nodiscard]] TTaskModel OneAtATime(int64_t each);
/// The same with `first` of one kind and `second` of the other: C(first + second, first)
/// shortest solutions of 2 × (first + second) - 1 crossings.
[[nodiscard]] TTaskModel OneAtATime(int64_t first, int64_t second);
