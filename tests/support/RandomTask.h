#pragma once

// Small random tasks of every shape, each as the editor holds it and as the reference model reads
// it, for the tests that compare Ferrywise with the reference.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver/TaskSheet.h"
#include "support/ReferenceModel.h"

/// A task as the editor holds it, and the same task as the reference model reads it.
struct TTestTask {
    TTaskSheet Sheet;
    TCheckTask Check;
    std::vector<std::string> Names;  ///< names of characters 1 to n, without blanks
};

/// Up to four characters (counts -1 to 3, names with Cyrillic letters among them), up to four
/// boat rows of up to three seats (wildcards in both spellings, the boatman, names and a name in
/// no table, empty seats between filled ones), up to four rules of both kinds, some on that
/// unknown name; cells padded with blanks and tabs that every reader trims.
[[nodiscard]] TTestTask GenerateTask(std::mt19937& random);

/// A task for comparing searches: characters by name and count, boat rows of up to three seats,
/// rules by name.
struct TGeneratedTask {
    std::vector<std::pair<std::string, int64_t>> Characters;
    std::vector<std::array<std::string, 3>> Boat;
    struct TRuleNames {
        uint8_t Kind;
        std::string First, Second, Neutralizer;  ///< an empty neutralizer is the boat
    };
    std::vector<TRuleNames> Rules;
};

/// Small tasks of every shape: counts from -1 up (0 and below never board), some in the
/// thousands; up to 15 characters, whose digits side by side fill all of 32 bits; names that
/// repeat or are missing from the table, the boatman, both wildcard spellings, rules of both
/// kinds (and an unknown kind) on characters that may have no digit. At most 2^16 states.
[[nodiscard]] TGeneratedTask GenerateSearchTask(std::mt19937& random);
