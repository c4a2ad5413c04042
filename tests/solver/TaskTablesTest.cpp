/*
 * Checks how the character table fixes the numbering of states and how boat rows become a list of
 * distinct moves. Characters are entered first and closed with EndCharacters, which settles
 * weights, start state and size; rows are then expanded into move values. Some tests pass seats as
 * indices through AddRow, others as names through AddLoad, and both look at the resulting order of
 * Moves().
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solver/TaskModel.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"

namespace {

constexpr int32_t W = TTaskTables::WildcardSeat;

// A of count 2, B of count 1, C of count 0: place values 2, 6 and 12 beside the boat's 1, so a
// load of a A's and b B's has the move value 1 + 2a + 6b, and the start is state 11.
TTaskTables ThreeCharacters() {
    TTaskTables tables;
    tables.BeginCharacters();
    tables.AddCharacter("A", 2);
    tables.AddCharacter("B", 1);
    tables.AddCharacter("C", 0);
    // EXPECT is used because a function that returns a value cannot use ASSERT.
    EXPECT_TRUE(tables.EndCharacters());
    return tables;
}

// Entered without BeginCharacters, so a freshly made table must accept characters at once.
TTaskTables MakeTables(const std::vector<std::pair<std::string, int64_t>>& characters) {
    TTaskTables tables;
    for (const auto& [name, count] : characters) tables.AddCharacter(name, count);
    EXPECT_TRUE(tables.EndCharacters());
    return tables;
}

const std::string Any = "*";

// Seats are character indices from 1, or W; Moves is the full list expected after this one row, in
// order.
struct TRowCase {
    const char* What;
    std::vector<int32_t> Seats;
    std::vector<int32_t> Moves;
};

}  // namespace

TEST(TaskTables, BoatRowsGiveEachLoadThatFitsOnceMostOfTheFirstCharacterFirst) {
    // With two A and one B, {W, W} gives 1 + 2 + 2 = 5 and 1 + 2 + 6 = 9, while two B do not
    // exist. {1, W, W} must take all three: 1 + 4 + 6 = 11. Index 4 is one past the table and
    // stands for an unknown name, so only the boat's 1 remains. Four wildcards find three
    // passengers and give no move.
    const std::vector<TRowCase> cases{
        {"a named seat", {1}, {3}},
        {"a wildcard takes every boardable character", {W}, {3, 7}},
        {"two wildcards: two A, then A and B; never two B", {W, W}, {5, 9}},
        {"wildcards fill the room the named seats leave", {1, W, W}, {11}},
        {"more named seats than the character's count", {2, 2}, {}},
        {"a character of count 0 never boards", {3}, {}},
        {"beside B a wildcard takes A: no B is left and no C ever boards", {2, W}, {9}},
        {"a name not in the table adds nothing: the boat crosses alone", {4}, {1}},
        {"more wildcards than characters to seat", {W, W, W, W}, {}},
    };
    for (const TRowCase& row : cases) {
        // Each case needs new tables, since a move left by an earlier row would not be added
        // again.
        TTaskTables tables = ThreeCharacters();
        ASSERT_EQ(tables.StartState(), 11);
        tables.AddRow(row.Seats);
        EXPECT_EQ(std::vector<int32_t>(tables.Moves().begin(), tables.Moves().end()), row.Moves)
            << row.What;
    }
}

TEST(TaskTables, AnEqualLoadOfALaterRowIsNotAddedAgain) {
    TTaskTables tables = ThreeCharacters();
    tables.AddRow(std::vector<int32_t>{W});
    tables.AddRow(std::vector<int32_t>{1});
    tables.AddMove(7);
    tables.AddMove(4);   // even: the boat would not cross
    tables.AddMove(13);  // beyond the start
    EXPECT_EQ(std::vector<int32_t>(tables.Moves().begin(), tables.Moves().end()),
              (std::vector<int32_t>{3, 7}));
    // Both rows are kept although the second adds no move, and AddMove adds no row.
    EXPECT_EQ(tables.BoatRows().size(), 2u);
}

TEST(TaskTables, NamesCountsAndSize) {
    TTaskTables tables;
    tables.BeginCharacters();
    tables.AddCharacter("A", 1);
    tables.AddCharacter("A", 2);
    // A negative count is stored as 0, so D contributes a factor of 1 to the number of states: 2
    // for the boat, then 2, 3 and 1, which makes 12.
    tables.AddCharacter("D", -5);
    ASSERT_TRUE(tables.EndCharacters());
    EXPECT_EQ(tables.FindCharacter("A"), 1);  // the first of two equal names
    EXPECT_EQ(tables.FindCharacter("Z"), 4);  // the sentinel's index
    EXPECT_EQ(tables.Characters()[3].Count, 0);
    EXPECT_EQ(tables.StateCount(), 2u * 2u * 3u * 1u);

    TTaskTables huge;
    huge.BeginCharacters();
    huge.AddCharacter("M", int64_t{1} << 30);
    EXPECT_FALSE(huge.EndCharacters());  // 2 * (2^30 + 1) states: beyond MaxStates
    // The size is computed in 64 bits and can still be read after the refusal.
    EXPECT_EQ(huge.StateCount(), (uint64_t{1} << 31) + 2);
    TTaskTables largest;
    largest.BeginCharacters();
    largest.AddCharacter("M", (int64_t{1} << 30) - 1);
    // 2 * 2^30 = 2^31 states, so the start state 2^31 - 1 is the largest int32_t.
    EXPECT_TRUE(largest.EndCharacters());  // exactly MaxStates
    EXPECT_EQ(largest.StartState(), static_cast<int32_t>(MaxStates - 1));
}

TEST(TaskTables, CharacterTableEncodesStatesInMixedRadix) {
    const TTaskTables none = MakeTables({});
    // With no characters only the boat's digit is left, and index 1 is already the sentinel, whose
    // weight is 0.
    EXPECT_EQ(none.StartState(), 1);
    EXPECT_EQ(none.FindCharacter("A"), 1);
    EXPECT_EQ(none.Characters()[1].Weight, 0);

    const TTaskTables three = MakeTables({{"A", 1}, {"B", 1}, {"C", 1}});
    EXPECT_EQ(three.Characters()[1].Weight, 2);
    EXPECT_EQ(three.Characters()[2].Weight, 4);
    EXPECT_EQ(three.Characters()[3].Weight, 8);
    EXPECT_EQ(three.StartState(), 15);

    const TTaskModel twoOfThree(MakeTables({{"M", 3}, {"K", 3}}));
    // M has four possible counts, 0 to 3, so K's weight is 2 * 4 = 8 and the start is 1 + 3 * 2 +
    // 3 * 8 = 31.
    EXPECT_EQ(twoOfThree.Character(2).Weight, 8);
    EXPECT_EQ(twoOfThree.StartState(), 31);
    // State 10: boat at the far bank, one of each on the starting bank; the far bank holds 21.
    EXPECT_TRUE(twoOfThree.Fits(31 - 10, 1 + 2 + 2 + 8 + 8));
    // Fits goes digit by digit, not by size: 5 is less than 10, but it needs the boat and two M
    // where state 10 has no boat and one M.
    EXPECT_FALSE(twoOfThree.Fits(10, 1 + 2 + 2));
    EXPECT_TRUE(twoOfThree.Fits(10, 2 + 8));
}

TEST(TaskTables, FindCharacterMatchesWholeNamesByteForByte) {
    TTaskTables tables = MakeTables({{"Wolf", 1}, {"wolf", 1}, {"Wolf", 2}});
    EXPECT_EQ(tables.FindCharacter("Wolf"), 1);  // the first of equal names
    EXPECT_EQ(tables.FindCharacter("wolf"), 2);
    // The tables are moved from here, so later lookups must go through the model, which gives the
    // same indices.
    const TTaskModel task(std::move(tables));
    for (const char* other : {"WOLF", "Wolf ", "Wol", "", "Goat"}) {
        SCOPED_TRACE(other);
        // Three characters put the sentinel at 4. Names are not trimmed or folded before the
        // comparison, so "Wolf " and "WOLF" are unknown.
        EXPECT_EQ(task.FindCharacter(other), 4);
    }
    EXPECT_EQ(task.FindCharacter("Wolf"), 1);
}

TEST(TaskTables, AddLoadExpandsSeatsInTableOrder) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, int64_t>> characters;
        std::vector<std::vector<std::string>> boat;
        std::vector<int32_t> moves;
    };
    const std::string boatman = BoatmanSeat();
    const std::string any = AnySeat();
    // Weights change with the table. With M and K of count 3 they are 2 and 8, so one wildcard
    // gives 3 and 9, and two give 5, 11 and 17. With A of count 0 and B of count 1, A's factor is
    // 1, so B's weight is also 2 and its load is 3.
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
            // Seats a row does not name stay empty views, which add nobody to the load.
            std::string_view s[3];
            for (size_t i = 0; i < seats.size(); ++i) s[i] = seats[i];
            AddLoad(tables, s[0], s[1], s[2]);
        }
        EXPECT_EQ(std::vector<int32_t>(tables.Moves().begin(), tables.Moves().end()), row.moves);
    }
}
