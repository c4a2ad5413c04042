#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "solver/Solver.h"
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

TEST(Solver, CharacterTableEncodesStatesInMixedRadix) {
    const TTaskTables none = MakeTables({});
    EXPECT_EQ(none.StartState(), 1);
    EXPECT_EQ(none.FindCharacter("A"), 1);
    EXPECT_EQ(none.Characters()[1].Weight, 0);

    const TTaskTables three = MakeTables({{"A", 1}, {"B", 1}, {"C", 1}});
    EXPECT_EQ(three.Characters()[1].Weight, 2);
    EXPECT_EQ(three.Characters()[2].Weight, 4);
    EXPECT_EQ(three.Characters()[3].Weight, 8);
    EXPECT_EQ(three.StartState(), 15);

    const TTaskModel twoOfThree(MakeTables({{"M", 3}, {"K", 3}}));
    EXPECT_EQ(twoOfThree.Character(2).Weight, 8);
    EXPECT_EQ(twoOfThree.StartState(), 31);
    // State 10: boat at the far bank, one of each on the starting bank; the far bank holds 21.
    EXPECT_TRUE(twoOfThree.Fits(31 - 10, 1 + 2 + 2 + 8 + 8));
    EXPECT_FALSE(twoOfThree.Fits(10, 1 + 2 + 2));
    EXPECT_TRUE(twoOfThree.Fits(10, 2 + 8));
}

TEST(Solver, NegativeCountIsZeroAndTooManyStatesIsRefused) {
    const TTaskTables tables = MakeTables({{"A", -5}, {"B", 1}});
    EXPECT_EQ(tables.Characters()[1].Count, 0);
    EXPECT_EQ(tables.StartState(), 3);

    TTaskTables big;
    big.AddCharacter("A", (int64_t{1} << 30) - 1);  // 2 * 2^30 states: the most that fit
    EXPECT_TRUE(big.EndCharacters());
    EXPECT_EQ(big.StartState(), (int64_t{1} << 31) - 1);
    big.BeginCharacters();
    big.AddCharacter("A", int64_t{1} << 30);
    EXPECT_FALSE(big.EndCharacters());
    EXPECT_EQ(big.StateCount(), (uint64_t{1} << 31) + 2);
}

TEST(Solver, FindCharacterMatchesWholeNamesByteForByte) {
    TTaskTables tables = MakeTables({{"Wolf", 1}, {"wolf", 1}, {"Wolf", 2}});
    EXPECT_EQ(tables.FindCharacter("Wolf"), 1);  // the first of equal names
    EXPECT_EQ(tables.FindCharacter("wolf"), 2);
    const TTaskModel task(std::move(tables));
    for (const char* other : {"WOLF", "Wolf ", "Wol", "", "Goat"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(task.FindCharacter(other), 4);
    }
    EXPECT_EQ(task.FindCharacter("Wolf"), 1);
}

TEST(Solver, AddLoadExpandsSeatsInTableOrder) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, int64_t>> characters;
        std::vector<std::vector<std::string>> boat;
        std::vector<int32_t> moves;
    };
    const std::string boatman = BoatmanSeat();
    const std::string any = AnySeat();
    const std::vector<Row> rows = {
        {"boatman and one any",
         {{"A", 1}, {"B", 1}, {"C", 1}},
         {{boatman}, {boatman, any}},
         {1, 3, 5, 9}},
        {"equal loads are kept once", {{"M", 3}, {"K", 3}}, {{any}, {any, any}}, {3, 9, 5, 11, 17}},
        {"two wildcards, two single characters", {{"A", 1}, {"B", 1}}, {{Any, Any}}, {7}},
        {"a wildcard skips who is aboard", {{"A", 1}}, {{"A", Any}}, {}},
        {"a named seat is checked against the count", {{"A", 1}, {"B", 1}}, {{"A", "A"}}, {}},
        {"a named seat within the count", {{"A", 2}, {"B", 1}}, {{"A", "A", "B"}}, {1 + 2 + 2 + 6}},
        {"a count of 0 is never taken", {{"A", 0}, {"B", 1}}, {{Any}, {"A"}, {"B"}}, {3}},
        {"unknown names carry nothing", {{"A", 1}}, {{"nobody", "A", "(x)"}}, {3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TTaskTables tables = MakeTables(row.characters);
        for (const auto& seats : row.boat) {
            std::string_view s[3];
            for (size_t i = 0; i < seats.size(); ++i) s[i] = seats[i];
            AddLoad(tables, s[0], s[1], s[2]);
        }
        EXPECT_EQ(std::vector<int32_t>(tables.Moves().begin(), tables.Moves().end()), row.moves);
    }
}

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
            crossings.push_back(model.Passengers(move));
        }
        EXPECT_EQ(CheckSolution(task.Check, crossings), "");
        EXPECT_EQ(static_cast<int>(crossings.size()), shortest.Length);
    }
    EXPECT_GT(solved, 300);  // the generator must reach solvable tasks for the replay to mean much
}

// A stop request ends the search without a solution, says so, keeps the last path, and leaves the
// solver ready: the same task solved again afterwards gives what a fresh solver gives.
TEST(Solver, StopRequestEndsTheSearchAndLeavesTheSolverReady) {
    // Three kinds where two may share a bank only with the third: 2^24 states, over a second of
    // search on a fast machine, so a stop requested as the search starts is always in time.
    TTaskTables tables = MakeTables({{"A", 255}, {"B", 255}, {"C", 127}});
    AddLoad(tables, Any, "", "");
    AddLoad(tables, Any, Any, "");
    AddLoad(tables, Any, Any, Any);
    AddRule(tables, "A", TRuleKind::Exclusion, "B", "C");
    const TTaskModel large(std::move(tables));
    TTaskTables smallTables = MakeTables({{"A", 1}});
    AddLoad(smallTables, Any, "", "");
    const TTaskModel small(std::move(smallTables));
    TSolver solver;
    ASSERT_TRUE(solver.Solve(small));

    std::stop_source before;
    before.request_stop();
    EXPECT_FALSE(solver.Solve(large, before.get_token()));
    EXPECT_TRUE(solver.Cancelled());

    std::stop_source during;
    std::jthread stopper([&] { during.request_stop(); });
    EXPECT_FALSE(solver.Solve(large, during.get_token()));
    EXPECT_TRUE(solver.Cancelled());
    EXPECT_EQ(PathOf(solver), std::vector<int32_t>{3});
    stopper.join();

    // The same task again, with a token that is never stopped, then without one.
    std::stop_source unused;
    ASSERT_TRUE(solver.Solve(large, unused.get_token()));
    EXPECT_FALSE(solver.Cancelled());
    const std::vector<int32_t> path = PathOf(solver);
    TSolver fresh;
    ASSERT_TRUE(fresh.Solve(large));
    EXPECT_EQ(path, PathOf(fresh));
    EXPECT_EQ(path.size(), 635u);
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
