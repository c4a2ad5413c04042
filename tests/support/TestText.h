#pragma once

// Small helpers shared by the solver and console tests.

#include <string>
#include <string_view>

#include "solver/CodePage.h"

/// Test texts are written in UTF-8 and handed to the solver in code page 1251, as the
/// program holds them.
inline std::string W(std::string_view utf8) { return Cp1251(utf8); }

/// Turns "\n" into "\r\n", as task files end their lines.
inline std::string Crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
