/*
 * Solves task sheets given as raw text cells and compares the rows, kinds and warnings that come
 * out. SolveTask goes straight to displayable rows, while SolveSheet keeps the built task beside
 * the raw result, so a test can inspect its moves and rules before DescribeOutcome turns both into
 * rows. Oversized tasks and stop requests are covered as well.
 */
#include <gtest/gtest.h>

#include "solver/SolveTask.h"
#include "solver/StopFlag.h"
#include "support/TestText.h"

namespace {

// The river puzzle with untidy cells: padded names, blank or non-numeric counts, nameless
// characters, an empty boat row and rules lacking one side. The seven-crossing answer holds only
// if such counts read as one and the nameless rows add nobody to carry.
TTaskSheet WolfGoatCabbage() {
    TTaskSheet sheet;
    sheet.Characters = {{" A ", ""}, {"B", "word"}, {"C", "1"}, {"", "5"}, {"  ", ""}};
    sheet.Boat = {{BoatmanSeat(), "", ""}, {"", " ", ""}, {"", BoatmanSeat(), AnySeat()}};
    sheet.Rules = {
        {"A", "x", "B", ""}, {"B", "", " C ", " "}, {"", ">=", "A", ""}, {"A", "x", "", "C"}};
    return sheet;
}

}  // namespace

TEST(SolveTask, SolutionGivesNumberedRowsAndTheMoveCount) {
    const TSolveOutcome outcome = SolveTask(WolfGoatCabbage());
    ASSERT_EQ(outcome.Kind, TOutcomeKind::Solution);
    // Odd rows go out and even rows come back; an empty load is the boatman alone. Carrying C in
    // row 3 and A in row 5 would be equally short, so this also pins which solution is chosen.
    const std::vector<TResultRow> expected = {
        {1, "->", "B "}, {2, "<-", ""}, {3, "->", "A "}, {4, "<-", "B "},
        {5, "->", "C "}, {6, "<-", ""}, {7, "->", "B "},
    };
    EXPECT_EQ(outcome.Rows, expected);
}

// With nobody to carry, start and goal differ only in the boat's bank, hence one empty crossing.
TEST(SolveTask, BoatmanAloneWithoutCharactersCrossesOnce) {
    TTaskSheet sheet;
    sheet.Boat = {{BoatmanSeat(), "", ""}};
    const TSolveOutcome outcome = SolveTask(sheet);
    ASSERT_EQ(outcome.Kind, TOutcomeKind::Solution);
    EXPECT_EQ(outcome.Rows, (std::vector<TResultRow>{{1, "->", ""}}));
}

// Neither boat yields a load: one has no rows, the other a blank row and a row needing two of A
// when only one exists.
TEST(SolveTask, NoMoveGivesTheWarning) {
    for (const auto& boat : {std::vector<TTaskSheet::TBoatRow>{},
                             std::vector<TTaskSheet::TBoatRow>{{" ", "\t", ""}, {"A", "A", ""}}}) {
        TTaskSheet sheet;
        sheet.Characters = {{"A", "1"}};
        sheet.Boat = boat;
        const TSheetSolution solved = SolveSheet(sheet);
        EXPECT_EQ(solved.Result.Kind, TOutcomeKind::NoSolution);
        EXPECT_EQ(WarningOf(solved.Result), TSolveWarning::NoSolution);
        EXPECT_TRUE(DescribeOutcome(solved.Result, solved.Task.get()).Rows.empty());
    }
}

TEST(SolveTask, SeatsArePackedAndRelationIsExactlyGreaterOrEqual) {
    TTaskSheet sheet;
    sheet.Characters = {{"M", "3"}, {"K", "3"}};
    sheet.Boat = {{"", "", "*"}, {"*", "", "*"}};
    sheet.Rules = {{"M", " >= ", "K", ""}};
    const TSheetSolution solved = SolveSheet(sheet);
    ASSERT_EQ(solved.Result.Kind, TOutcomeKind::Solution);
    EXPECT_EQ(DescribeOutcome(solved.Result, solved.Task.get()).Rows.size(), 11u);
    EXPECT_EQ(solved.Result.Moves.size(), 11u);
    const std::span<const int32_t> moves = solved.Task->Moves();
    // A move is 1 for the boat plus 2 per M and 8 per K, as M's four possible counts scale K's
    // weight: M K is 1 + 2 + 8 = 11.
    EXPECT_EQ(std::vector<int32_t>(moves.begin(), moves.end()),
              (std::vector<int32_t>{3, 9, 5, 11, 17}));
    ASSERT_EQ(solved.Task->Rules().size(), 1u);
    EXPECT_EQ(solved.Task->Rules()[0].Kind, TRuleKind::Outnumbering);

    // Any relation other than the exact one becomes an exclusion. Two seats cannot clear three of
    // a kind off the bank, so no first crossing is legal.
    sheet.Rules = {{"M", "=>", "K", ""}};
    const TSheetSolution unsolved = SolveSheet(sheet);
    EXPECT_EQ(unsolved.Result.Kind, TOutcomeKind::NoSolution);
    ASSERT_TRUE(unsolved.Task);
    EXPECT_EQ(unsolved.Task->Rules()[0].Kind, TRuleKind::Exclusion);
    EXPECT_TRUE(unsolved.Result.Moves.empty());
}

TEST(SolveTask, TooManyStatesIsRefusedWithTheirNumber) {
    TTaskSheet sheet;
    sheet.Characters = {{"A", "65535"}, {"B", "65535"}};  // 2 * 65536 * 65536 = 2^33 states
    sheet.Boat = {{"*", "", ""}};
    const TSheetSolution solved = SolveSheet(sheet);
    EXPECT_EQ(solved.Result.Kind, TOutcomeKind::TooBig);
    EXPECT_EQ(solved.Result.States, uint64_t{1} << 33);
    EXPECT_FALSE(solved.Task);
    EXPECT_EQ(WarningOf(solved.Result), TSolveWarning::TooManyStates);
    // Hand-built results reach the warnings without a huge search; the memory flag decides even at
    // 1000 states.
    const TSolveResult beyond{TOutcomeKind::TooBig, uint64_t{1} << 62, false, {}};
    EXPECT_EQ(WarningOf(beyond), TSolveWarning::StatesBeyond);
    const TSolveResult noMemory{TOutcomeKind::TooBig, 1000, true, {}};
    EXPECT_EQ(WarningOf(noMemory), TSolveWarning::NoMemory);
}

TEST(SolveTask, StopRequestGivesTheCancelledOutcome) {
    TStopSource stop;
    stop.RequestStop();
    const TSolveOutcome outcome = SolveTask(WolfGoatCabbage(), stop.Token());
    EXPECT_EQ(outcome.Kind, TOutcomeKind::Cancelled);
    EXPECT_TRUE(outcome.Rows.empty());
    EXPECT_EQ(WarningOf({TOutcomeKind::Cancelled, 8, false, {}}), TSolveWarning::None);

    TStopSource unused;
    EXPECT_EQ(SolveTask(WolfGoatCabbage(), unused.Token()).Kind, TOutcomeKind::Solution);
}
