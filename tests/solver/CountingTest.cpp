// The count of shortest solutions against the reference model on generated tasks, the classic
// puzzles' known numbers, and counts wider than any integer type; over the distances and over the
// layers of the search just made, on one thread and on two.

#include <gtest/gtest.h>

#include <string>

#include "AnalysisCorpus.h"
#include "solver/Counting.h"
#include "solver/Solver.h"
#include "solver/StateMemory.h"
#include "solver/StopFlag.h"
#include "support/SheetModel.h"

TEST(Counting, AgreesWithTheReferenceOnGeneratedTasks) {
    const auto& corpus = GeneratedCorpus();
    int counted = 0;
    int manySolutions = 0;
    for (const TCorpusTask& task : corpus) {
        SCOPED_TRACE(task.Trace());
        const TDistances distances(task.Model);
        const TShortestCount count = CountShortestSolutions(distances);
        ASSERT_EQ(count.Status, TAnalysisStatus::Done);
        EXPECT_EQ(count.Length, distances.Distance(task.Model.StartState()));
        if (task.AllSolutions) {
            ++counted;
            EXPECT_EQ(count.Solutions, TBigCount(task.Solutions.size()));
            manySolutions += task.Solutions.size() > 1;
        }
        if (HasFailure()) break;
    }
    // The generator must give the count something to compare.
    const auto tasks = static_cast<int>(corpus.size());
    EXPECT_GT(counted, tasks / 2);
    EXPECT_GT(manySolutions, tasks / 20);
}

TEST(Counting, ClassicPuzzlesHaveTheirKnownNumbersOfShortestSolutions) {
    for (const TClassicPuzzle& puzzle : ClassicPuzzles) {
        SCOPED_TRACE(puzzle.File);
        const TTaskModel model = SheetModel(ExampleSheet(puzzle.File));
        const TDistances distances(model);
        const TShortestCount count = CountShortestSolutions(distances);
        EXPECT_EQ(count.Length, puzzle.Crossings);
        EXPECT_EQ(count.Solutions.ToString(), std::to_string(puzzle.Solutions));
    }
}

// Every order of the two kinds is a shortest solution, C(2n, n) of them: n = 34 passes 2^64,
// n = 100 passes 2^128.
TEST(Counting, CountsBeyondTheWidthOfIntegersAreExact) {
    struct TRow {
        int64_t Each;
        const char* Solutions;
    };
    for (const TRow& row :
         {TRow{34, "28453041475240576740"},
          TRow{100, "90548514656103281165404177077484163874504589675413336841320"}}) {
        SCOPED_TRACE(row.Each);
        const TTaskModel model = OneAtATime(row.Each);
        const TDistances distances(model);
        const TShortestCount count = CountShortestSolutions(distances);
        EXPECT_EQ(count.Length, static_cast<uint32_t>(4 * row.Each - 1));
        EXPECT_EQ(count.Solutions.ToString(), row.Solutions);
        EXPECT_FALSE(count.Solutions.FitsUint64());
    }
}

TEST(Counting, CancelledDistancesGiveACancelledCount) {
    const TTaskModel model = SheetModel(ExampleSheet("missionaries-cannibals.tsk"));
    TStopSource stop;
    stop.RequestStop();
    const TDistances distances(model, stop.Token());
    EXPECT_EQ(CountShortestSolutions(distances).Status, TAnalysisStatus::Cancelled);
}

namespace {

// How the count over a search's layers runs: its threads, and the layer size from which they
// share the sums (1: from the first layers that have a few states).
struct TLayerRun {
    const char* Name;
    unsigned Threads;
    size_t ParallelFrom;
};
constexpr TLayerRun LayerRuns[] = {
    {"one thread", 1, TThreadUse{}.ParallelFrom},
    {"two threads from small layers", 2, 1},
};

// Solves `model` and counts over the search's layers.
TShortestCount CountAfterSolve(const TTaskModel& model, const TLayerRun& run, TSolver& solver,
                               TStopToken stop = {}) {
    solver.SetThreads(run.Threads);
    (void)solver.Solve(model);
    return CountShortestSolutions(solver, model, stop, TThreadUse{run.Threads, run.ParallelFrom});
}

}  // namespace

// Every generated task, the unsolvable ones included: the same length and count as over the
// distances, the reference's count where it knows them all, and the solution found stays.
TEST(Counting, OverTheSearchLayersAgreesWithTheReference) {
    const auto& corpus = GeneratedCorpus();
    for (const TLayerRun& run : LayerRuns) {
        SCOPED_TRACE(run.Name);
        int counted = 0;
        for (const TCorpusTask& task : corpus) {
            SCOPED_TRACE(task.Trace());
            TSolver solver;
            const TShortestCount count = CountAfterSolve(task.Model, run, solver);
            const TShortestCount expected = CountShortestSolutions(TDistances(task.Model));
            ASSERT_EQ(count.Status, TAnalysisStatus::Done);
            EXPECT_EQ(count.Length, expected.Length);
            EXPECT_EQ(count.Solutions, expected.Solutions);
            if (count.Length != TDistances::Unreachable) {
                EXPECT_EQ(static_cast<uint32_t>(solver.PathLength()), count.Length);
                ++counted;
            }
            if (task.AllSolutions) {
                EXPECT_EQ(count.Solutions, TBigCount(task.Solutions.size()));
            }
            if (HasFailure()) return;
        }
        // A third of the generated tasks can be solved.
        EXPECT_GT(counted, static_cast<int>(corpus.size()) / 5);
    }
}

// Counts past 2^64 and 2^128, whose halves meet in the middle layer; and the path longer than an
// eighth of the states, which the search writes over its queue, so that the count takes the
// distances itself.
TEST(Counting, OverTheSearchLayersCountsBeyondTheWidthOfIntegers) {
    struct TRow {
        const char* Name;
        int64_t First;
        int64_t Second;
        const char* Solutions;
    };
    const TRow rows[] = {
        {"past 2^64", 34, 34, "28453041475240576740"},
        {"past 2^128", 100, 100, "90548514656103281165404177077484163874504589675413336841320"},
        {"path over the queue", 600, 1, "601"},
        {"path over the queue, past 2^64", 2000, 7, "25754431629802490901"},
    };
    for (const TLayerRun& run : LayerRuns) {
        SCOPED_TRACE(run.Name);
        for (const TRow& row : rows) {
            SCOPED_TRACE(row.Name);
            const TTaskModel model = OneAtATime(row.First, row.Second);
            TSolver solver;
            const TShortestCount count = CountAfterSolve(model, run, solver);
            ASSERT_EQ(count.Status, TAnalysisStatus::Done);
            EXPECT_EQ(count.Length, static_cast<uint32_t>(2 * (row.First + row.Second) - 1));
            EXPECT_EQ(count.Solutions.ToString(), row.Solutions);
            EXPECT_EQ(solver.PathLength(), static_cast<int32_t>(count.Length));
        }
    }
}

// The solver gives its marks to the count and searches again from fresh ones: the same path, the
// same count, the next time too.
TEST(Counting, OverTheSearchLayersLeavesTheSolverReady) {
    const TTaskModel model = OneAtATime(12, 7);
    TSolver solver;
    ASSERT_TRUE(solver.Solve(model));
    const std::vector<int32_t> path = solver.SolutionMoves();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const TShortestCount count = CountShortestSolutions(solver, model);
        EXPECT_EQ(count.Solutions.ToString(), "50388");
        EXPECT_EQ(solver.SolutionMoves(), path);
        EXPECT_EQ(solver.Predecessor(0), 0);  // the marks went with the count
        ASSERT_TRUE(solver.Solve(model));
        EXPECT_EQ(solver.SolutionMoves(), path);
    }
}

// A stop requested before the count, and a count whose distances do not fit in memory.
TEST(Counting, OverTheSearchLayersEndsAsAnAnalysisStatus) {
    {
        SCOPED_TRACE("stopped");
        const TTaskModel model = OneAtATime(20, 20);
        TSolver solver;
        TStopSource stop;
        stop.RequestStop();
        const TShortestCount count = CountAfterSolve(model, LayerRuns[0], solver, stop.Token());
        EXPECT_EQ(count.Status, TAnalysisStatus::Cancelled);
        EXPECT_TRUE(count.Solutions.IsZero());
    }
    {
        SCOPED_TRACE("too big");
        // A solver that gave back its tables leaves the count to the distances, which find no
        // memory left.
        const TTaskModel model = OneAtATime(20, 20);
        TSolver solver;
        ASSERT_TRUE(solver.Solve(model));
        solver.ReleaseSearchMemory();
        const StateMemory::TBudget budget(StateMemory::Held());
        const TShortestCount count = CountShortestSolutions(solver, model);
        EXPECT_EQ(count.Status, TAnalysisStatus::TooBig);
        EXPECT_TRUE(count.Solutions.IsZero());
    }
}

// The count tells its progress from its first layer on: the states counted so far, never more than
// the states it may count (those the search queued, or those reaching the goal), and the layers
// counted, fewer than the crossings.
TEST(Counting, ReportsItsProgress) {
    const TTaskModel model = OneAtATime(20, 20);
    for (const bool overLayers : {true, false}) {
        SCOPED_TRACE(overLayers ? "over the search's layers" : "over the distances");
        std::vector<TSearchProgress> reports;
        const TProgressCallback progress = [&](const TSearchProgress& figures) {
            reports.push_back(figures);
        };
        TSolver solver;
        ASSERT_TRUE(solver.Solve(model));
        const TDistances distances(model);
        const TShortestCount count = overLayers
                                         ? CountShortestSolutions(solver, model, {}, {}, progress)
                                         : CountShortestSolutions(distances, {}, progress);
        ASSERT_EQ(count.Status, TAnalysisStatus::Done);
        ASSERT_FALSE(reports.empty());
        EXPECT_GE(reports.front().States, 1u);
        EXPECT_EQ(reports.front().Layer, 0u);
        for (const TSearchProgress& figures : reports) {
            EXPECT_LT(figures.Layer, count.Length);
            EXPECT_LE(figures.States, figures.Bound);
            EXPECT_LE(figures.Bound, model.StateCount());
        }
    }
}
