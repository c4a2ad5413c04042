#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    EXPECT_TRUE(tables.EndCharacters());
    return tables;
}

struct TRowCase {
    const char* What;
    std::vector<int32_t> Seats;
    std::vector<int32_t> Moves;
};

}  // namespace

TEST(TaskTables, BoatRowsGiveEachLoadThatFitsOnceMostOfTheFirstCharacterFirst) {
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
    EXPECT_EQ(tables.BoatRows().size(), 2u);
}

TEST(TaskTables, NamesCountsAndSize) {
    TTaskTables tables;
    tables.BeginCharacters();
    tables.AddCharacter("A", 1);
    tables.AddCharacter("A", 2);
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
    TTaskTables largest;
    largest.BeginCharacters();
    largest.AddCharacter("M", (int64_t{1} << 30) - 1);
    EXPECT_TRUE(largest.EndCharacters());  // exactly MaxStates
    EXPECT_EQ(largest.StartState(), static_cast<int32_t>(MaxStates - 1));
}
