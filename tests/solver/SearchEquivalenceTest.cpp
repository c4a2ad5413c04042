// The solver's search is tuned for speed; this keeps a plain search, written step by step the
// way Ferrywise defines it, and requires the same outcome and the same crossings, in the same
// order, on thousands of generated tasks.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"
#include "support/PlainSearch.h"
#include "support/RandomTask.h"

namespace {

TEST(SearchEquivalence, SameCrossingsAsThePlainSearchOnGeneratedTasks) {
    std::mt19937 random(20261216);
    constexpr int Tasks = 4000;
    int solved = 0;
    size_t longest = 0;
    // One solver for all tasks, so that each search starts from the marks the last one left.
    TSolver solver;
    for (int i = 0; i < Tasks; ++i) {
        const TGeneratedTask task = GenerateSearchTask(random);
        SCOPED_TRACE("task " + std::to_string(i));

        TPlainSearch plain;
        TTaskTables tables;
        for (const auto& [name, count] : task.Characters) plain.AddCharacter(name, count);
        plain.EndCharacters();
        for (const auto& [name, count] : task.Characters) tables.AddCharacter(name, count);
        ASSERT_TRUE(tables.EndCharacters());
        ASSERT_EQ(tables.StateCount(), static_cast<uint64_t>(plain.StateCount()));
        for (const auto& row : task.Boat) {
            plain.AddLoad(1, row[0], row[1], row[2]);
            AddLoad(tables, row[0], row[1], row[2]);
        }
        for (const auto& names : task.Rules) {
            if (names.Kind > 1) continue;  // a kind no reader gives, which would break nothing
            for (const bool fast : {false, true}) {
                auto find = [&](const std::string& n) {
                    return fast ? tables.FindCharacter(n) : plain.FindCharacter(n);
                };
                TRule rule;
                rule.Kind = names.Kind == 0 ? TRuleKind::Exclusion : TRuleKind::Outnumbering;
                rule.First = find(names.First);
                rule.Second = find(names.Second);
                rule.Neutralizer = names.Neutralizer.empty() ? 0 : find(names.Neutralizer);
                fast ? tables.AddRule(rule) : plain.AddRule(rule);
            }
        }

        const TTaskModel model(std::move(tables));
        const bool expected = plain.Solve();
        ASSERT_EQ(solver.Solve(model), expected);
        if (!expected) continue;
        const std::vector<int64_t> path(solver.Path().begin(), solver.Path().end());
        ASSERT_EQ(path, plain.Path);
        ++solved;
        longest = std::max(longest, path.size());
    }
    // The generator must produce solvable tasks with long solutions, or the comparison is idle.
    EXPECT_GT(solved, Tasks / 4);
    EXPECT_GT(longest, 20u);
}

// The search numbers the move that reached each state in the narrowest type that holds every
// move number and its own mark for the start; these tasks sit on both sides of each switch.
// Many A and one B that may share a bank only with the boat; the moves are the boat alone,
// every number of A, and B alone: the boat must come back empty between A and B.
TEST(SearchEquivalence, SameCrossingsWhereTheMoveCountWidensTheMarks) {
    for (const int64_t as : {252, 253, 65532, 65533}) {  // 254, 255, 65534 and 65535 moves
        SCOPED_TRACE("A " + std::to_string(as));
        TPlainSearch plain;
        plain.AddCharacter("A", as);
        plain.AddCharacter("B", 1);
        plain.EndCharacters();
        TTaskTables tables;
        tables.AddCharacter("A", as);
        tables.AddCharacter("B", 1);
        ASSERT_TRUE(tables.EndCharacters());
        std::vector<int64_t> moves = {1};
        for (int64_t a = 1; a <= as; ++a) moves.push_back(1 + 2 * a);
        moves.push_back(1 + 2 * (as + 1));
        for (const int64_t move : moves) {
            plain.AddMove(move);
            tables.AddMove(move);
        }
        const TRule rule{TRuleKind::Exclusion, 1, 2, 0};
        plain.AddRule(rule);
        tables.AddRule(rule);
        const TTaskModel model(std::move(tables));

        ASSERT_TRUE(plain.Solve());
        TSolver solver;
        ASSERT_TRUE(solver.Solve(model));
        EXPECT_EQ(std::vector<int64_t>(solver.Path().begin(), solver.Path().end()), plain.Path);
        EXPECT_EQ(solver.Predecessor(model.StartState()), model.StartState());
    }
}

// Rows of up to eight seats mixing named seats (some named more often than their count, some of
// count 0), both wildcard spellings, the boatman and names not in the table: the loads must be
// the plain expansion's, each distinct load once, in the order the plain walk first meets it.
TEST(SearchEquivalence, RowsGiveTheLoadsOfThePlainExpansionInItsOrder) {
    std::mt19937 random(20261217);
    auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F"};
    size_t loads = 0;
    size_t wideRows = 0;
    for (int task = 0; task < 10000; ++task) {
        SCOPED_TRACE("task " + std::to_string(task));
        TPlainSearch plain;
        TTaskTables tables;
        const int characters = pick(0, 6);
        for (int k = 0; k < characters; ++k) {
            const int64_t count = pick(0, 6) == 0 ? pick(-1, 0) : pick(1, pick(1, 4));
            const std::string& name = names[static_cast<size_t>(pick(0, 4) == 0 ? pick(0, 5) : k)];
            plain.AddCharacter(name, count);
            tables.AddCharacter(name, count);
        }
        plain.EndCharacters();
        ASSERT_TRUE(tables.EndCharacters());
        for (int row = pick(1, 3); row > 0; --row) {
            std::vector<std::string> seats;
            std::vector<int32_t> indexes;
            for (int seat = pick(1, 8); seat > 0; --seat) {
                switch (pick(0, 5)) {
                    case 0:
                        seats.push_back("*");
                        break;
                    case 1:
                        seats.push_back(AnySeat());
                        break;
                    case 2:
                        seats.push_back(pick(0, 1) ? BoatmanSeat() : "nobody");
                        break;
                    default:
                        seats.push_back(names[static_cast<size_t>(pick(0, 5))]);
                }
                const bool wildcard = seats.back() == "*" || seats.back() == AnySeat();
                indexes.push_back(wildcard ? TTaskTables::WildcardSeat
                                           : tables.FindCharacter(seats.back()));
            }
            wideRows += seats.size() > 3;
            plain.AddRow(1, seats);
            tables.AddRow(indexes);
        }
        const std::vector<int64_t> expected = plain.DistinctMoves();
        ASSERT_EQ(std::vector<int64_t>(tables.Moves().begin(), tables.Moves().end()), expected);
        loads += expected.size();
    }
    // The rows must give many loads, and many rows more seats than the editor's three.
    EXPECT_GT(loads, 30000u);
    EXPECT_GT(wideRows, 10000u);
}

}  // namespace
