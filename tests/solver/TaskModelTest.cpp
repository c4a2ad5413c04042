/*
 * Checks the integer coding of who stands on the starting bank and the arithmetic built on it:
 * counts turned into a number and back, a single crossing applied to a state, and a whole solution
 * replayed. The first two tests work on the shared farm with its two goats; the last solves the
 * wolf, goat and cabbage sheet and follows the moves found from the full starting bank down to
 * state 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/SolveTask.h"
#include "solver/TaskModel.h"
#include "support/Examples.h"
#include "support/Farm.h"
#include "support/TestText.h"

namespace {

TTaskModel Farm() { return TTaskModel(FarmCharacters()); }

}  // namespace

TEST(TaskModel, DigitsReadEachCharacter) {
    const TTaskModel farm = Farm();
    // Weights: boat 1, wolf 2, goat 4, cabbage 12; StartState 23.
    ASSERT_EQ(farm.StartState(), 23);
    EXPECT_EQ(farm.Digits(23), (std::vector<int64_t>{1, 1, 2, 1}));
    EXPECT_EQ(farm.Digits(0), (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_EQ(farm.Digits(1 + 2 * 4), (std::vector<int64_t>{1, 0, 2, 0}));
    // The far bank is the start minus the state: 23 - 9 = 14 = 2 + 12, the wolf and the cabbage.
    EXPECT_EQ(farm.Digits(23 - (1 + 2 * 4)), (std::vector<int64_t>{0, 1, 0, 1}));
    EXPECT_EQ(farm.Passengers(1 + 2 + 12), (std::vector<int64_t>{1, 1, 0, 1}));
    EXPECT_EQ(farm.Passengers(1 + 2 + 12), farm.Digits(1 + 2 + 12));
    // Element 0, the boat's, is not read.
    EXPECT_EQ(farm.MoveOf(std::vector<int64_t>{0, 1, 1}), 1 + 2 + 4);
    EXPECT_EQ(farm.MoveOf(std::vector<int64_t>{7, 1, 1}), 1 + 2 + 4);
    EXPECT_EQ(farm.MoveOf(std::vector<int64_t>{}), 1);
    // Three goats exceed their count of 2; encoded regardless, 3 * 4 = 12 would read as one
    // cabbage.
    EXPECT_EQ(farm.MoveOf(std::vector<int64_t>{1, 0, 3}), std::nullopt);
    EXPECT_EQ(farm.MoveOf(std::vector<int64_t>{1, -1}), std::nullopt);
    EXPECT_EQ(farm.LoadText(1 + 8 + 12), "Goat Goat Cabbage ");
}

TEST(TaskModel, CrossTakesPassengersFromTheBoatsBankOnly) {
    const TTaskModel farm = Farm();
    struct TRow {
        const char* Name;
        int32_t From;
        int64_t Move;
        std::optional<int32_t> After;
    };
    // An odd From has the boat at the start and the move is subtracted; an even one adds it. From
    // 14 the far bank holds 23 - 14 = 9, the boat and two goats, so 5 fits and gives 19.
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
        EXPECT_EQ(farm.Cross(row.From, row.Move), row.After);
    }
}

TEST(TaskModel, StatesAlongTheSolutionEndAtTheGoal) {
    const TSheetSolution solved = SolveSheet(WolfGoatCabbageSheet());
    ASSERT_EQ(solved.Result.Kind, TOutcomeKind::Solution);
    ASSERT_TRUE(solved.Task);
    const TTaskModel& task = *solved.Task;
    const std::vector<int32_t>& moves = solved.Result.Moves;
    ASSERT_EQ(moves.size(), 7u);
    EXPECT_EQ(moves.front(), 1 + 4);  // the goat first
    const auto states = task.StatesAlong(moves);
    ASSERT_TRUE(states);
    EXPECT_EQ(states->front(), task.StartState());
    EXPECT_EQ(states->back(), 0);
    // Element i is the state before move i, so the boat is at the start for even i.
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(TTaskModel::BoatAtStart((*states)[i]), i % 2 == 0);
        EXPECT_FALSE(task.Breach((*states)[i]));
    }
    // A sequence whose second crossing carries somebody still on the other bank stops there.
    EXPECT_EQ(task.StatesAlong(std::vector<int32_t>{5, 3}), std::nullopt);
}
