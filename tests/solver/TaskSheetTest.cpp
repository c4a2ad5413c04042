/*
 * Checks the two text helpers that clean cells: Trim, and TrimToInt with 7 as a default that no
 * readable row has as its value.
 */
#include <gtest/gtest.h>

#include "solver/TaskSheet.h"

TEST(TaskSheet, TrimRemovesControlBytesAndBlanksAtBothEnds) {
    // The length 12 takes in the literal's closing zero byte, which must be trimmed too.
    EXPECT_EQ(Trim(std::string_view("\t \x01 a b \r\n\x1f", 12)), "a b");
    EXPECT_EQ(Trim("   "), "");
    // Without the length the view would stop at the first zero byte and be empty.
    EXPECT_EQ(Trim(std::string_view("\0x\0", 3)), "x");
}

TEST(TaskSheet, TrimToIntReadsTheWholeTextOrGivesTheDefault) {
    struct {
        const char* text;
        int32_t expected;
    } rows[] = {
        {"3", 3},
        {" 12 ", 12},
        {"+1", 1},
        {"01", 1},
        {"-3", -3},
        {"$1A", 26},
        {"x1a", 26},
        {"X1A", 26},
        {"0x1F", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 7},
        {"-2147483649", 7},
        {"", 7},
        {"   ", 7},
        {"-", 7},
        {"$", 7},
        {"0x", 7},
        {"2x", 7},
        {"1 2", 7},
        {"word", 7},
        {"1.5", 7},
        {"$FFFFFFFF", 7},
        {"99999999999999999999", 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TrimToInt(row.text, 7), row.expected);
    }
}
