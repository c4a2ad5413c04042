#include "solver/TaskSheet.h"

#include <limits>

#include "solver/CodePage.h"

std::string_view Trim(std::string_view text) noexcept {
    auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

int32_t TrimToInt(std::string_view text, int32_t defaultValue) noexcept {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() &&
               (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return defaultValue;
    int64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return defaultValue;
        }
        value = value * base + digit;
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return defaultValue;
    }
    if (negative) value = -value;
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
