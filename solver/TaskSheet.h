#pragma once

// A task as the three tables of the editor hold it, and the small text helpers every reader of
// such a table uses. Cell texts are code page 1251 bytes, untrimmed, exactly as typed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TTaskSheet {
    using TCharacterRow = std::array<std::string, 2>;  ///< name, count text
    /// Seats 1, 2, 3 and on: three at least, as many as the widest boat line writes.
    using TBoatRow = std::vector<std::string>;
    using TRuleRow = std::array<std::string, 4>;  ///< first, relation, second, neutralizer

    std::vector<TCharacterRow> Characters;
    std::vector<TBoatRow> Boat;
    std::vector<TRuleRow> Rules;

    bool operator==(const TTaskSheet&) const = default;
};

/// Removes every byte of code 0 to 32 at both ends.
[[nodiscard]] std::string_view Trim(std::string_view text) noexcept;

/// The trimmed text read whole as a 32-bit integer: an optional sign, then decimal digits or
/// hexadecimal ones after "$", "x", "X", "0x" or "0X". Anything else, or a value that does not
/// fit, gives `defaultValue`.
[[nodiscard]] int32_t TrimToInt(std::string_view text, int32_t defaultValue) noexcept;

/// Takes an optional sign and a base prefix ("$", "x", "X", "0x", "0X" for hexadecimal) off the
/// front of a number's text; the digits follow.
struct TNumberStart {
    bool Negative = false;
    int Base = 10;
};
[[nodiscard]] TNumberStart TakeNumberStart(std::string_view& text) noexcept;

/// The value of `c` as a digit of `base` (10 or 16), or -1.
[[nodiscard]] int DigitValue(char c, int base) noexcept;

/// The seat markers, in code page 1251: "(любой)" is any character, "(лодочник)" the boatman.
[[nodiscard]] const std::string& AnySeat();
[[nodiscard]] const std::string& BoatmanSeat();
