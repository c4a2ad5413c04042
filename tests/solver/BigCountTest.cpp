// Big counts against schoolbook decimal arithmetic, on numbers chosen to carry across limbs.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "solver/BigCount.h"

namespace {

constexpr uint64_t Max = UINT64_MAX;

// Adds from the last digit towards the first and goes on while a carry is left, so the sum may be
// longer than both numbers. 95 + 7 writes 2, then 0, then the last carry 1: "102".
std::string DecimalSum(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    for (size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
        const int digit = carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) +
                          (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        sum.insert(sum.begin(), static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    // Leading zeros are cut so that equal values have equal texts, which DecimalLess relies on. A
    // sum of nothing but zeros, or of two empty strings, becomes "0".
    const size_t first = sum.find_first_not_of('0');
    return first == std::string::npos ? "0" : sum.substr(first);
}

// The value of base-2^64 digits, most significant last, by doubling and adding in decimal.
std::string DecimalOf(std::span<const uint64_t> limbs) {
    std::string value = "0";
    // Starts at the most significant limb; 64 doublings multiply what has been gathered by 2^64
    // before the next limb is added. {5, 1} gives 1, then 18446744073709551616, then
    // 18446744073709551621.
    for (size_t i = limbs.size(); i-- > 0;) {
        for (int bit = 0; bit < 64; ++bit) value = DecimalSum(value, value);
        value = DecimalSum(value, std::to_string(limbs[i]));
    }
    return value;
}

// Without leading zeros the longer number is the larger one, and texts of equal length sort as
// their values do.
bool DecimalLess(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Derives every expected result from the decimal texts, so no check relies on the arithmetic of
// TBigCount itself.
void ExpectSumMatchesDecimal(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    const std::string decimalA = DecimalOf(a);
    const std::string decimalB = DecimalOf(b);
    const std::string decimalSum = DecimalSum(decimalA, decimalB);
    EXPECT_EQ(TBigCount(a).ToString(), decimalA);
    TBigCount sum(a);
    sum += TBigCount(b);
    EXPECT_EQ(sum.ToString(), decimalSum);
    // Adding in the other order makes the shorter number take in the longer one, a case the first
    // sum may not have met.
    TBigCount reversed(b);
    reversed += TBigCount(a);
    EXPECT_EQ(reversed, sum);
    EXPECT_EQ(TBigCount(a) < TBigCount(b), DecimalLess(decimalA, decimalB));
    EXPECT_EQ(TBigCount(a) == TBigCount(b), decimalA == decimalB);
    EXPECT_EQ(sum.IsZero(), decimalSum == "0");
    // The largest 64-bit value itself still fits, so the test is "not above it". ToUint64 is read
    // only when the sum fits.
    EXPECT_EQ(sum.FitsUint64(), !DecimalLess("18446744073709551615", decimalSum));
    if (sum.FitsUint64()) {
        EXPECT_EQ(std::to_string(sum.ToUint64()), decimalSum);
    }
}

TEST(BigCount, SumsMatchDecimalArithmeticAcrossLimbs) {
    struct TRow {
        const char* Name;
        std::vector<uint64_t> A;
        std::vector<uint64_t> B;
    };
    // Limbs are given least significant first. In the row where the carry stops, {Max, Max, 5,
    // Max} plus 1 becomes {0, 0, 6, Max}. The alternating bits add up to 2^64 in the lowest limb
    // and, with the carry, in each one above, so the sum is 2^192 in a new fourth limb.
    const std::vector<TRow> rows = {
        {"zero and zero", {}, {}},
        {"zero limbs only", {0, 0}, {0}},
        {"carry out of one limb", {Max}, {1}},
        {"carry through every limb", {Max, Max, Max, Max}, {1}},
        {"carry stops in the middle", {Max, Max, 5, Max}, {1}},
        {"shorter to longer", {1}, {Max, Max, 7}},
        {"both full, every limb carries", {Max, Max, Max}, {Max, Max, Max}},
        {"top limbs carry into a new limb", {0, Max}, {0, Max}},
        {"leading zero limbs are no digits", {5, 0, 0}, {0, 0, 0, 0}},
        {"alternating bits fill every limb",
         {0xAAAAAAAAAAAAAAAAu, 0x5555555555555555u, 0xAAAAAAAAAAAAAAAAu},
         {0x5555555555555556u, 0xAAAAAAAAAAAAAAAAu, 0x5555555555555555u}},
        {"just below ten to the nineteenth", {9999999999999999999u}, {1}},
        {"a decimal group of zeros inside", {10000000000000000000u}, {5}},
        {"high bit of a 32-bit half", {0x80000000u, 0x80000000u}, {0x80000000u, 0x80000000u}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ExpectSumMatchesDecimal(row.A, row.B);
    }

    // Numbers made of limbs that favour carries: 0, 1, all ones, all ones less one, or random.
    std::mt19937_64 random(20261216);
    auto limbs = [&] {
        // From none to five limbs; an empty vector is zero, and zero limbs at the top may occur as
        // well.
        std::vector<uint64_t> number(random() % 6);
        for (uint64_t& limb : number) {
            const uint64_t choice = random() % 5;
            limb = choice == 0   ? 0
                   : choice == 1 ? 1
                   : choice == 2 ? Max
                   : choice == 3 ? Max - 1
                                 : random();
        }
        return number;
    };
    // Stops at the first failing pair, whose two numbers the trace shows in decimal.
    for (int i = 0; i < 300 && !HasFailure(); ++i) {
        const std::vector<uint64_t> a = limbs();
        const std::vector<uint64_t> b = limbs();
        SCOPED_TRACE("random pair " + std::to_string(i) + ": " + DecimalOf(a) + " + " +
                     DecimalOf(b));
        ExpectSumMatchesDecimal(a, b);
    }
}

}  // namespace

TEST(BigCount, AddsAndWritesExactly) {
    TBigCount value(1);
    // Each step adds the number to itself, and the value grows from one limb to four on the way.
    for (int i = 0; i < 200; ++i) value += value;  // 2^200
    EXPECT_EQ(value.ToString(), "1606938044258990275541962092341162602522202993782792835301376");
    TBigCount max(UINT64_MAX);
    max += TBigCount(1);
    EXPECT_EQ(max.ToString(), "18446744073709551616");
    EXPECT_LT(TBigCount(UINT64_MAX), max);
    EXPECT_EQ(TBigCount(1000000000).ToString(), "1000000000");
    EXPECT_EQ(TBigCount().ToString(), "0");
    EXPECT_EQ(TBigCount(123456789012345678).ToUint64(), 123456789012345678u);
}
