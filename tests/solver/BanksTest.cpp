/*
 * Checks the arithmetic that packs both banks into one number. The boat is the lowest digit and
 * each character has a digit for how many stand on the start bank, so the start is the highest
 * state and 0 is the goal. A move is a number of the same form with the boat digit set: it is
 * subtracted on the way out and added on the way back. The last test runs a solved task through
 * these steps from end to end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/Banks.h"
#include "solver/SolveTask.h"
#include "support/TestText.h"

namespace {

// Wolf, goat and cabbage with two goats: radices 2 (boat), 2, 3, 2.
TSolver Farm() {
    TSolver solver;
    solver.BeginCharacters();
    solver.AddCharacter("Wolf", 1);
    solver.AddCharacter("Goat", 2);
    solver.AddCharacter("Cabbage", 1);
    EXPECT_TRUE(solver.EndCharacters());
    return solver;
}

}  // namespace

TEST(Banks, DigitsReadEachCharacter) {
    const TSolver farm = Farm();
    // Weights: boat 1, wolf 2, goat 4, cabbage 12; StartState 23.
    ASSERT_EQ(farm.StartState, 23);
    // 23 = 1 + 2 + 2 × 4 + 12, so every digit stands at its highest.
    EXPECT_EQ(Digits(farm, 23), (std::vector<int64_t>{1, 1, 2, 1}));
    EXPECT_EQ(Digits(farm, 0), (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_EQ(Digits(farm, 1 + 2 * 4), (std::vector<int64_t>{1, 0, 2, 0}));
    EXPECT_EQ(FarDigits(farm, 1 + 2 * 4), (std::vector<int64_t>{0, 1, 0, 1}));
    EXPECT_EQ(LoadValue(farm, std::vector<int64_t>{0, 1, 1}), 1 + 2 + 4);
    EXPECT_EQ(LoadValue(farm, std::vector<int64_t>{}), 1);
    // Three goats exceed the two there are. Without this refusal the surplus would spill into the
    // cabbage's digit, as 3 × 4 equals its weight of 12.
    EXPECT_EQ(LoadValue(farm, std::vector<int64_t>{0, 0, 3}), std::nullopt);
    EXPECT_EQ(LoadValue(farm, std::vector<int64_t>{0, -1}), std::nullopt);
}

TEST(Banks, CrossTakesPassengersFromTheBoatsBankOnly) {
    const TSolver farm = Farm();
    struct TRow {
        const char* Name;
        int32_t From;
        int64_t Move;
        std::optional<int32_t> After;
    };
    // State 14 is 12 + 2: wolf and cabbage at the start, boat and goats across. Move 5 brings one
    // goat back, 14 + 5 = 19, but move 3 needs a wolf on the far bank.
    const std::vector<TRow> rows{
        {"two goats out", 23, 1 + 8, 23 - 9},
        {"the wolf has not crossed", 14, 3, std::nullopt},
        {"goat back", 14, 5, 19},
        {"boat alone back", 14, 1, 15},
        {"more goats than stand there", 19, 1 + 8, std::nullopt},
        {"a move that is even", 23, 2, std::nullopt},
        {"a move beyond the start", 23, 25, std::nullopt},
        {"all out from the start", 23, 23, 0},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Cross(farm, row.From, row.Move), row.After);
    }
}

TEST(Banks, StatesAlongTheSolutionEndAtTheGoal) {
    TSolver solver;
    const TTaskSheet sheet{{{"Wolf", "1"}, {"Goat", "1"}, {"Cabbage", "1"}},
                           {{BoatmanSeat(), "", ""}, {BoatmanSeat(), AnySeat(), ""}},
                           {{"Wolf", "x", "Goat", ""}, {"Goat", "x", "Cabbage", ""}}};
    ASSERT_EQ(SolveTask(sheet, solver).Kind, TOutcomeKind::Solution);
    const std::vector<int32_t> moves = SolutionMoves(solver);
    ASSERT_EQ(moves.size(), 7u);
    EXPECT_EQ(moves.front(), 1 + 4);  // the goat first
    const auto states = StatesAlong(solver, moves);
    ASSERT_TRUE(states);
    EXPECT_EQ(states->front(), solver.StartState);
    EXPECT_EQ(states->back(), 0);
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(BoatAtStart((*states)[i]), i % 2 == 0);
    }
    // A sequence whose second crossing carries somebody still on the other bank stops there.
    EXPECT_EQ(StatesAlong(solver, std::vector<int32_t>{5, 3}), std::nullopt);
}
