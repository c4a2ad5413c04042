#pragma once

// A non-negative integer of any size, for counts that grow exponentially with a task: added,
// compared and written in decimal exactly.

#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TBigCount {
public:
    TBigCount() = default;
    TBigCount(uint64_t value);  // NOLINT: a count is naturally made from a number
    /// The number whose digits in base 2^64 are `limbs`, least significant first.
    explicit TBigCount(std::span<const uint64_t> limbs);

    TBigCount& operator+=(const TBigCount& other);
    [[nodiscard]] bool IsZero() const noexcept { return Limbs.empty(); }
    /// The value when it fits 64 bits.
    [[nodiscard]] bool FitsUint64() const noexcept { return Limbs.size() <= 1; }
    [[nodiscard]] uint64_t ToUint64() const noexcept { return Limbs.empty() ? 0 : Limbs[0]; }
    /// Decimal digits, no sign, no separators.
    [[nodiscard]] std::string ToString() const;

    bool operator==(const TBigCount&) const = default;
    std::strong_ordering operator<=>(const TBigCount& other) const noexcept;

private:
    std::vector<uint64_t> Limbs;  ///< least significant first, no leading zero limbs
};
