/*
 * Helpers that read the text of a table cell: trimming, strict integer parsing and the two seat
 * markers. TrimToInt trims first, then takes off sign and base prefix, then adds up digits, and
 * falls back to the caller's default at the first thing that does not belong.
 */
#include "solver/TaskSheet.h"

#include <limits>

#include "solver/CodePage.h"

std::string_view Trim(std::string_view text) noexcept {
    // Without the cast, bytes above 127 would be negative where char is signed, and Cyrillic
    // letters would be trimmed as blanks.
    auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The sign comes before the prefix: "-$1F" sets Negative and Base 16 and leaves "1F".
TNumberStart TakeNumberStart(std::string_view& text) noexcept {
    TNumberStart start;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        start.Negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        start.Base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() &&
               (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        start.Base = 16;
        text.remove_prefix(1);
    }
    return start;
}

int DigitValue(char c, int base) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int32_t TrimToInt(std::string_view text, int32_t defaultValue) noexcept {
    text = Trim(text);
    const TNumberStart start = TakeNumberStart(text);
    // A sign or prefix with no digits after it, such as "-" or "0x", is no number.
    if (text.empty()) return defaultValue;
    int64_t value = 0;
    for (char c : text) {
        const int digit = DigitValue(c, start.Base);
        if (digit < 0) return defaultValue;
        value = value * start.Base + digit;
        // The bound is one above the largest int32_t so that -2147483648 still passes; the check
        // after the sign rejects +2147483648. Testing at each digit also keeps the 64-bit value
        // from overflowing on long input.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return defaultValue;
    }
    if (start.Negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return defaultValue;
    return static_cast<int32_t>(value);
}

const std::string& AnySeat() {
    static const std::string text = Cp1251("(любой)");
    return text;
}

const std::string& BoatmanSeat() {
    static const std::string text = Cp1251("(лодочник)");
    return text;
}
