// The search on several threads must leave what the search on one leaves: the same outcome, the
// same path, the same states taken off the queue and the same mark on every state, on thousands
// of generated tasks and on larger ones, each solver reused from task to task. The distances
// from the goal and the count of shortest solutions must be the same too.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver/Counting.h"
#include "solver/Distances.h"
#include "solver/Explanation.h"
#include "solver/Solver.h"
#include "solver/StateMemory.h"
#include "solver/StepChooser.h"
#include "solver/TaskModel.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"
#include "support/RandomTask.h"
#include "support/SheetModel.h"

namespace {

// Kinds of characters, boat rows of 1 to `seats` wildcards, and "A x B : C" when `rule`.
TTaskModel Kinds(const std::vector<int64_t>& counts, int seats, bool rule) {
    TTaskTables tables;
    for (size_t k = 0; k < counts.size(); ++k) {
        tables.AddCharacter(std::string(1, static_cast<char>('A' + k)), counts[k]);
    }
    EXPECT_TRUE(tables.EndCharacters());
    for (int n = 1; n <= seats; ++n) {
        tables.AddRow(std::vector<int32_t>(static_cast<size_t>(n), TTaskTables::WildcardSeat));
    }
    if (rule) tables.AddRule({TRuleKind::Exclusion, 1, 2, 3});
    return TTaskModel(std::move(tables));
}

// Many of one character and one of another that may share a bank only with the boat: moves
// are the empty boat, every number of the first, and the second alone.
TTaskModel ManyMoves(int64_t many) {
    TTaskTables tables;
    tables.AddCharacter("A", many);
    tables.AddCharacter("B", 1);
    EXPECT_TRUE(tables.EndCharacters());
    tables.AddMove(1);
    for (int64_t a = 1; a <= many; ++a) tables.AddMove(1 + 2 * a);
    tables.AddMove(1 + 2 * (many + 1));
    tables.AddRule({TRuleKind::Exclusion, 1, 2, 0});
    return TTaskModel(std::move(tables));
}

struct TSolverSet {
    TSolver One;
    std::vector<std::pair<unsigned, TSolver>> Many;

    // `parallelFrom` 1 makes even the smallest task take parallel steps.
    explicit TSolverSet(size_t parallelFrom) {
        One.SetThreads(1);
        for (const unsigned threads : {2u, 7u}) {
            Many.emplace_back(threads, TSolver());
            Many.back().second.SetThreads(threads);
            Many.back().second.SetParallelFrom(parallelFrom);
            Many.back().second.SetParallelAlways(true);
        }
    }

    // Solves with every solver and compares with the one-thread search; marks are compared on
    // tasks of up to `markedStates` states.
    void Compare(const TTaskModel& model, uint64_t markedStates) {
        const bool solved = One.Solve(model);
        for (auto& [threads, solver] : Many) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            ASSERT_EQ(solver.Solve(model), solved);
            EXPECT_EQ(std::vector<int32_t>(solver.Path().begin(), solver.Path().end()),
                      std::vector<int32_t>(One.Path().begin(), One.Path().end()));
            EXPECT_EQ(solver.Stats().StatesVisited, One.Stats().StatesVisited);
            EXPECT_EQ(solver.Stats().MoveChecks, One.Stats().MoveChecks);
            if (model.StateCount() > markedStates) continue;
            for (int32_t x = 0; x <= model.StartState(); ++x) {
                ASSERT_EQ(solver.Predecessor(x), One.Predecessor(x)) << "state " << x;
            }
        }
    }
};

TEST(ParallelSearch, SameSearchOnGeneratedTasks) {
    std::mt19937 random(20261217);
    TSolverSet solvers(1);
    int solved = 0;
    for (int i = 0; i < 2000; ++i) {
        const TTaskModel model = ModelOf(GenerateSearchTask(random));
        SCOPED_TRACE("task " + std::to_string(i));
        solvers.Compare(model, UINT64_MAX);
        if (HasFatalFailure()) return;
        solved += solvers.One.PathLength() > 0;
    }
    EXPECT_GT(solved, 400);  // else the paths were hardly compared
}

// Larger tasks, from a parallel step on every few states to the default: many states per step,
// paths of hundreds of crossings, marks of one byte with few free values, and of two bytes.
TEST(ParallelSearch, SameSearchOnLargerTasks) {
    struct TRow {
        const char* Name;
        TTaskModel Model;
    };
    const TRow rows[] = {
        {"kinds3 2^20", Kinds({255, 255, 7}, 3, true)},
        {"kinds2 of 600, boat of 5", Kinds({600, 600}, 5, false)},
        {"ten kinds of 2, boat of 3", Kinds(std::vector<int64_t>(10, 2), 3, true)},
        {"251 moves, 3 claims free", ManyMoves(249)},
        {"254 moves, none free", ManyMoves(252)},
        {"300 moves, marks of two bytes", ManyMoves(298)},
    };
    for (const size_t parallelFrom : {size_t{16}, TSolver::DefaultParallelFrom}) {
        TSolverSet solvers(parallelFrom);
        for (const TRow& row : rows) {
            SCOPED_TRACE(std::string(row.Name) + ", parallel from " + std::to_string(parallelFrom));
            solvers.Compare(row.Model, uint64_t{1} << 21);
            if (HasFatalFailure()) return;
            EXPECT_GT(solvers.One.PathLength(), 0);
        }
    }
}

// The chooser times each mode before it settles, runs the faster, and times the slower again
// after a run: a machine's speeds change with its load.
TEST(ParallelSearch, StepChooserRunsTheFasterModeAndTriesTheOtherAgain) {
    using std::chrono::milliseconds;
    struct TCase {
        const char* Name;
        uint64_t SerialStates;    ///< states per trial of the serial steps
        uint64_t ParallelStates;  ///< and of the parallel ones
        bool Parallel;            ///< the mode that runs after both trials
    };
    for (const TCase& c : {TCase{"threads faster", 1000, 1500, true},
                           TCase{"one thread faster", 1500, 1000, false}}) {
        SCOPED_TRACE(c.Name);
        TStepChooser chooser;
        ASSERT_TRUE(chooser.Parallel());  // the first trial is the threads'
        chooser.Record(c.ParallelStates / 2, milliseconds(10));
        EXPECT_TRUE(chooser.Parallel()) << "a trial ended early";
        chooser.Record(c.ParallelStates / 2, milliseconds(10));
        ASSERT_FALSE(chooser.Parallel());
        chooser.Record(c.SerialStates, TStepChooser::Trial);
        EXPECT_EQ(chooser.Parallel(), c.Parallel);
        // The faster runs on at its speed, then the slower is tried again.
        const uint64_t faster = std::max(c.SerialStates, c.ParallelStates);
        chooser.Record(faster * 25, TStepChooser::Run - milliseconds(1));
        EXPECT_EQ(chooser.Parallel(), c.Parallel) << "a run ended early";
        chooser.Record(faster, milliseconds(1));
        EXPECT_EQ(chooser.Parallel(), !c.Parallel);
        // The slower has become the faster: it runs.
        chooser.Record(faster * 2, TStepChooser::Trial);
        EXPECT_EQ(chooser.Parallel(), !c.Parallel);
    }
}

// Every state's distance and the number of states that reach the goal, against one thread;
// `parallelFrom` 1 shares even the smallest layers.
void CompareDistances(const TTaskModel& model, size_t parallelFrom, bool everyState) {
    const TDistances one(model, {}, {1, parallelFrom});
    for (const unsigned threads : {2u, 7u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const TDistances many(model, {}, {threads, parallelFrom});
        ASSERT_EQ(many.Status(), TAnalysisStatus::Done);
        EXPECT_EQ(many.StatesReachingGoal(), one.StatesReachingGoal());
        EXPECT_EQ(many.Distance(model.StartState()), one.Distance(model.StartState()));
        if (!everyState) continue;
        for (int32_t x = 0; x <= model.StartState(); ++x) {
            ASSERT_EQ(many.Distance(x), one.Distance(x)) << "state " << x;
        }
    }
}

// The explanation of a task without solution runs its searches on the threads it is given.
TEST(ParallelSearch, SameExplanationsOnGeneratedTasks) {
    std::mt19937 random(20261219);
    int explained = 0;
    for (int i = 0; i < 1000 && explained < 300; ++i) {
        const TTaskModel model = ModelOf(GenerateSearchTask(random));
        const TExplanation one = ExplainNoSolution(model, {}, {1});
        if (one.Solvable) continue;
        SCOPED_TRACE("task " + std::to_string(i));
        ++explained;
        for (const unsigned threads : {2u, 7u}) {
            EXPECT_EQ(ExplainNoSolution(model, {}, {threads, 1}), one) << threads << " threads";
        }
    }
    EXPECT_GT(explained, 100);
}

TEST(ParallelSearch, SameDistancesOnGeneratedAndLargerTasks) {
    std::mt19937 random(20261218);
    for (int i = 0; i < 1000; ++i) {
        const TTaskModel model = ModelOf(GenerateSearchTask(random));
        SCOPED_TRACE("task " + std::to_string(i));
        CompareDistances(model, 1, model.StateCount() <= 4096);
        if (HasFatalFailure()) return;
    }
    SCOPED_TRACE("kinds3 2^20");
    CompareDistances(Kinds({255, 255, 7}, 3, true), TThreadUse{}.ParallelFrom, false);
}

// The count over a search's layers shares the sums of a layer among its threads from the first
// layers of a few states on: the same count as over the distances on one thread.
TEST(ParallelSearch, SameCountOnGeneratedAndLargerTasks) {
    std::mt19937 random(20261219);
    std::vector<std::pair<std::string, TTaskModel>> tasks;
    for (int i = 0; i < 300; ++i) {
        tasks.emplace_back("task " + std::to_string(i), ModelOf(GenerateSearchTask(random)));
    }
    tasks.emplace_back("kinds2 of 150, boat of 5", Kinds({150, 150}, 5, false));
    tasks.emplace_back("kinds3 2^20", Kinds({255, 255, 7}, 3, true));
    tasks.emplace_back("300 moves, marks of two bytes", ManyMoves(298));
    int counted = 0;
    for (const auto& [name, model] : tasks) {
        SCOPED_TRACE(name);
        const TShortestCount expected = CountShortestSolutions(TDistances(model));
        for (const unsigned threads : {2u, 7u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            TSolver solver;
            solver.SetThreads(threads);
            (void)solver.Solve(model);
            const TShortestCount count =
                CountShortestSolutions(solver, model, {}, TThreadUse{threads, 1});
            ASSERT_EQ(count.Status, TAnalysisStatus::Done);
            EXPECT_EQ(count.Length, expected.Length);
            EXPECT_EQ(count.Solutions, expected.Solutions);
        }
        counted += expected.Solutions.IsZero() ? 0 : 1;
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(counted, 50);
}

// Under a memory budget that one thread's search just fits in, the threads' lists do not fit,
// or fit only for a while: the search and the distances then go on with fewer threads and give
// the one-thread result. One byte less fails on one thread, so the budget is as tight as it can
// be.
TEST(ParallelSearch, SameResultWhereOnlyOneThreadFits) {
    const TTaskModel model = Kinds({60, 60, 60}, 2, false);
    TSolver one;
    one.SetThreads(1);
    const size_t heldBefore = StateMemory::Held();
    ASSERT_TRUE(one.Solve(model));
    const size_t searchBytes = StateMemory::Held() - heldBefore;  // its tables, kept until released
    const std::vector<int32_t> path(one.Path().begin(), one.Path().end());
    one.ReleaseSearchMemory();
    const TDistances distances(model, {}, {1, 1});
    ASSERT_EQ(distances.Status(), TAnalysisStatus::Done);
    const size_t passBytes = distances.PeakBytes();
    constexpr size_t MiB = size_t{1} << 20;
    for (const size_t extra : {size_t{0}, MiB, 9 * MiB, 17 * MiB, 40 * MiB}) {
        for (const unsigned threads : {1u, 2u, 7u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(extra) +
                         " bytes to spare");
            TSolver solver;
            solver.SetThreads(threads);
            solver.SetParallelFrom(1);
            solver.SetParallelAlways(true);
            bool solved = false;
            {
                const StateMemory::TBudget budget(StateMemory::Held() + searchBytes + extra);
                ASSERT_NO_THROW(solved = solver.Solve(model));
            }
            ASSERT_TRUE(solved);
            EXPECT_EQ(std::vector<int32_t>(solver.Path().begin(), solver.Path().end()), path);
            solver.ReleaseSearchMemory();
            const StateMemory::TBudget budget(StateMemory::Held() + passBytes + extra);
            const TDistances many(model, {}, {threads, 1});
            ASSERT_EQ(many.Status(), TAnalysisStatus::Done);
            EXPECT_EQ(many.StatesReachingGoal(), distances.StatesReachingGoal());
            EXPECT_EQ(many.Distance(model.StartState()), distances.Distance(model.StartState()));
        }
    }
    const StateMemory::TBudget budget(StateMemory::Held() + searchBytes - 1);
    TSolver solver;
    solver.SetThreads(1);
    EXPECT_THROW((void)solver.Solve(model), std::bad_alloc);
}

}  // namespace
