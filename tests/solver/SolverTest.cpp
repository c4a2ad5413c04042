#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver/Solver.h"
#include "solver/StopFlag.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"
#include "support/RandomTask.h"
#include "support/ReferenceModel.h"
#include "support/SheetModel.h"
#include "support/TestText.h"

namespace {

TTaskTables MakeTables(const std::vector<std::pair<std::string, int64_t>>& characters) {
    TTaskTables tables;
    for (const auto& [name, count] : characters) tables.AddCharacter(name, count);
    EXPECT_TRUE(tables.EndCharacters());
    return tables;
}

void AddRule(TTaskTables& tables, const std::string& first, TRuleKind kind,
             const std::string& second, const std::string& neutralizer = {}) {
    tables.AddRule({kind, tables.FindCharacter(first), tables.FindCharacter(second),
                    neutralizer.empty() ? 0 : tables.FindCharacter(neutralizer)});
}

std::vector<int32_t> PathOf(const TSolver& solver) {
    return {solver.Path().begin(), solver.Path().end()};
}

// The loads of the solution found, first crossing first.
std::vector<std::string> Crossings(const TTaskModel& task, const TSolver& solver) {
    std::vector<std::string> loads;
    for (const int32_t move : solver.SolutionMoves()) loads.push_back(task.LoadText(move));
    return loads;
}

const std::string Any = "*";

}  // namespace

TEST(Solver, WolfGoatCabbageTakesSevenCrossings) {
    TTaskTables tables = MakeTables({{"A", 1}, {"B", 1}, {"C", 1}});
    AddLoad(tables, BoatmanSeat(), "", "");
    AddLoad(tables, BoatmanSeat(), AnySeat(), "");
    AddRule(tables, "A", TRuleKind::Exclusion, "B");
    AddRule(tables, "B", TRuleKind::Exclusion, "C");
    const TTaskModel task(std::move(tables));
    TSolver solver;
    ASSERT_TRUE(solver.Solve(task));
    EXPECT_EQ(Crossings(task, solver),
              (std::vector<std::string>{"B ", "", "A ", "B ", "C ", "", "B "}));
}

TEST(Solver, MissionariesAndCannibalsTakeElevenCrossings) {
    TTaskTables tables = MakeTables({{"M", 3}, {"K", 3}});
    AddLoad(tables, Any, "", "");
    AddLoad(tables, Any, Any, "");
    AddRule(tables, "M", TRuleKind::Outnumbering, "K");
    const TTaskModel task(std::move(tables));
    TSolver solver;
    ASSERT_TRUE(solver.Solve(task));
    EXPECT_EQ(Crossings(task, solver),
              (std::vector<std::string>{"M K ", "M ", "K K ", "K ", "M M ", "M K ", "M M ", "K ",
                                        "K K ", "M ", "M K "}));
    EXPECT_EQ(task.LoadText(13), "M M K ");
    EXPECT_EQ(task.LoadText(1), "");
}

TEST(Solver, SearchFailsWithoutMovesAndKeepsTheLastPath) {
    TTaskTables boatAlone = MakeTables({});
    AddLoad(boatAlone, BoatmanSeat(), "", "");
    const TTaskModel first(std::move(boatAlone));
    TSolver solver;
    ASSERT_TRUE(solver.Solve(first));
    EXPECT_EQ(PathOf(solver), std::vector<int32_t>{1});

    const TTaskModel noMoves(MakeTables({{"A", 1}}));
    EXPECT_FALSE(solver.Solve(noMoves));
    EXPECT_EQ(PathOf(solver), std::vector<int32_t>{1});
}

TEST(Solver, StartThatBreaksARuleIsStillSearched) {
    TTaskTables tables = MakeTables({{"A", 1}, {"B", 1}});
    AddLoad(tables, Any, Any, "");
    AddRule(tables, "A", TRuleKind::Exclusion, "B", "nobody");  // broken wherever both stand
    const TTaskModel task(std::move(tables));
    TSolver solver;
    ASSERT_TRUE(solver.Solve(task));
    EXPECT_EQ(Crossings(task, solver), std::vector<std::string>{"A B "});
}

TEST(Solver, RuleOnAnUnknownNameReadsItAsAbsent) {
    TTaskTables tables = MakeTables({{"A", 1}, {"B", 1}});
    AddRule(tables, "nobody", TRuleKind::Exclusion, "A");     // never on a bank: never broken
    AddRule(tables, "A", TRuleKind::Outnumbering, "nobody");  // nobody never outnumbers A
    EXPECT_TRUE(TTaskModel(tables).IsAllowed(7));
    AddRule(tables, "A", TRuleKind::Exclusion, "B", "nobody");  // the neutralizer is never there
    const TTaskModel task(std::move(tables));
    EXPECT_FALSE(task.IsAllowed(7));
    EXPECT_TRUE(task.IsAllowed(3));
    EXPECT_EQ(task.BrokenRule(7), 2);
}

// Every solution the search finds on generated tasks replays legally under the reference model
// and is as short as the reference's plain search; one solver serves every task, so each search
// also starts from the marks the last one left.
TEST(Solver, EverySolutionOfGeneratedTasksReplaysLegally) {
    std::mt19937 random(20261216);
    int solved = 0;
    TSolver solver;
    for (int i = 0; i < 3000; ++i) {
        const TTestTask task = GenerateTask(random);
        SCOPED_TRACE("task " + std::to_string(i));
        const TTaskModel model = SheetModel(task.Sheet);
        const bool found = solver.Solve(model);
        const TBfsResult shortest = ShortestSolution(task.Check);
        ASSERT_EQ(found, shortest.Length >= 0);
        if (!found) continue;
        ++solved;
        std::vector<TLoad> crossings;
        for (const int32_t move : solver.SolutionMoves()) {
            crossings.push_back(ReferenceLoad(model.Passengers(move)));
        }
        EXPECT_EQ(CheckSolution(task.Check, crossings), "");
        EXPECT_EQ(static_cast<int>(crossings.size()), shortest.Length);
    }
    EXPECT_GT(solved, 300);  // the generator must reach solvable tasks for the replay to mean much
}

// A stop request ends the search without a solution, says so, keeps the last path, and leaves the
// solver ready: the same task solved again afterwards gives what a fresh solver gives. The stop
// during the search is requested from inside it, by the progress callback once a given number of
// states is reached, so the test neither races a thread nor depends on the machine's speed.
TEST(Solver, StopRequestEndsTheSearchAndLeavesTheSolverReady) {
    // Three kinds where two may share a bank only with the third: 2^20 states.
    TTaskTables tables = MakeTables({{"A", 255}, {"B", 255}, {"C", 7}});
    AddLoad(tables, Any, "", "");
    AddLoad(tables, Any, Any, "");
    AddLoad(tables, Any, Any, Any);
    AddRule(tables, "A", TRuleKind::Exclusion, "B", "C");
    const TTaskModel large(std::move(tables));
    TTaskTables smallTables = MakeTables({{"A", 1}});
    AddLoad(smallTables, Any, "", "");
    const TTaskModel small(std::move(smallTables));
    TSolver solver;
    solver.SetThreads(1);
    ASSERT_TRUE(solver.Solve(small));

    TStopSource before;
    before.RequestStop();
    EXPECT_FALSE(solver.Solve(large, before.Token()));
    EXPECT_TRUE(solver.Cancelled());

    TStopSource during;
    constexpr uint64_t StopAt = 100000;
    uint64_t statesAtRequest = 0;
    solver.SetProgressInterval(std::chrono::nanoseconds::zero());
    solver.SetProgress([&](const TSearchProgress& progress) {
        if (progress.States < StopAt || during.StopRequested()) return;
        statesAtRequest = progress.States;
        during.RequestStop();
    });
    EXPECT_FALSE(solver.Solve(large, during.Token()));
    EXPECT_TRUE(solver.Cancelled());
    EXPECT_EQ(PathOf(solver), std::vector<int32_t>{3});
    ASSERT_GE(statesAtRequest, StopAt);
    // It ended at the next look at the token: far short of every state.
    EXPECT_LT(solver.Stats().StatesVisited, 2 * statesAtRequest);
    solver.SetProgress({});

    // The same task again, with a token that is never stopped, then without one.
    TStopSource unused;
    ASSERT_TRUE(solver.Solve(large, unused.Token()));
    EXPECT_FALSE(solver.Cancelled());
    const std::vector<int32_t> path = PathOf(solver);
    TSolver fresh;
    ASSERT_TRUE(fresh.Solve(large));
    EXPECT_EQ(path, PathOf(fresh));
    EXPECT_GT(path.size(), 1u);
}

// A path longer than an eighth of the queued states is kept in the queue's memory. It must read
// the same as a fresh solver's, survive a later search that finds nothing, and leave the solver
// able to search the same task again.
TEST(Solver, LongPathKeptInTheQueueSurvivesTheNextSearch) {
    // A single kind crossing one at a time with the boat coming back empty: every state is on
    // the path, 2 * 4096 - 1 crossings.
    TTaskTables tables = MakeTables({{"A", 4096}});
    AddLoad(tables, Any, "", "");
    AddLoad(tables, BoatmanSeat(), "", "");
    const TTaskModel task(std::move(tables));
    TSolver solver;
    ASSERT_TRUE(solver.Solve(task));
    const std::vector<int32_t> path = PathOf(solver);
    ASSERT_EQ(path.size(), 8191u);
    EXPECT_EQ(path.front(), 3);
    EXPECT_EQ(path[1], 1);
    // The path is all of the search's memory beyond the marks: nothing held apart.
    EXPECT_EQ(solver.Stats().Bytes, 8194u + 8194u * sizeof(int32_t));

    const TTaskModel noMoves(MakeTables({{"A", 4096}}));
    EXPECT_FALSE(solver.Solve(noMoves));  // no moves: the start alone is queued
    EXPECT_EQ(PathOf(solver), path);

    ASSERT_TRUE(solver.Solve(task));
    EXPECT_EQ(PathOf(solver), path);

    // Giving back the search's memory keeps the path, now in a block of its own size.
    solver.ReleaseSearchMemory();
    EXPECT_EQ(PathOf(solver), path);
    EXPECT_EQ(solver.Stats().Bytes, path.size() * sizeof(int32_t));
}
