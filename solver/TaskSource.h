#pragma once

// The task as written, entry by entry, and the one reader that takes a task sheet to it: cells
// trimmed, rows without their key cells skipped, every seat told apart as a name, a wildcard
// ("*" or "(любой)") or the boatman. From here on nothing looks at a seat's spelling again:
// FillTables turns the entries into the numeric tables of a task.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/TaskSheet.h"
#include "solver/TaskTables.h"

/// The task as written: every entry with its line (or row) number, names as byte strings,
/// trimmed as the reader takes them.
struct TTaskSource {
    struct TCharacterEntry {
        std::string Name;
        int64_t Count = 1;
        int Line = 0;
    };
    struct TSeat {
        enum class TKind { Name, Wildcard, Boatman } Kind = TKind::Name;
        /// The seat as written; a character bearing the boatman's spelling as its name is
        /// still that character.
        std::string Name;
    };
    struct TRowEntry {
        std::vector<TSeat> Seats;
        int Line = 0;
    };
    struct TRuleEntry {
        std::string First;
        bool Outnumbering = false;  ///< ">=", else "x"
        std::string Second;
        /// None: the boat. A neutralizer written is looked up even when empty (a rule line of
        /// ferrywise-con's reading can name the empty name).
        std::optional<std::string> Neutralizer;
        int Line = 0;
    };
    std::vector<TCharacterEntry> Characters;
    std::vector<TRowEntry> Rows;
    std::vector<TRuleEntry> Rules;
};

/// A trimmed, non-empty seat cell told apart: "*" and "(любой)" are wildcards, "(лодочник)"
/// the boatman, anything else a name.
[[nodiscard]] TTaskSource::TSeat ReadSeat(std::string_view seat);

/// The sheet's entries: names, seats and rule cells trimmed, counts by TrimToInt with the
/// default 1, rows without a name, without any seat or without a first or second character
/// skipped; each entry numbered by its row in its table, from 1.
[[nodiscard]] TTaskSource ReadSheet(const TTaskSheet& sheet);

/// Fills `tables` from the entries: characters, then the loads of each boat row, then the
/// rules, names looked up in the character table. False when the task has more states than can
/// be solved; the moves and rules are then not read. May throw std::bad_alloc.
bool FillTables(const TTaskSource& source, TTaskTables& tables);
/// The same, the characters' names moved into the tables rather than copied; the rows and rules
/// of `source` stay as they are.
bool FillTables(TTaskSource&& source, TTaskTables& tables);
/// The characters alone: false when the task has more states than can be solved.
bool FillCharacters(const TTaskSource& source, TTaskTables& tables);

/// Appends the loads of one boat row given as up to three trimmed seat cells; an empty seat
/// ends the row.
void AddLoad(TTaskTables& tables, std::string_view seat1, std::string_view seat2 = {},
             std::string_view seat3 = {});
