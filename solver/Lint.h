#pragma once

// Warnings about a task that is probably not what its author meant. They need the task as it was
// written, with the line (or grid row) of each entry, so they read a TTaskSource rather than the
// model.

#include <cstdint>
#include <string>
#include <vector>

#include "solver/TaskSource.h"

enum class TWarningKind {
    UnknownName,  ///< a seat or a rule names no character; Nearest may hold a likely one
    /// a second character of the same name: a character of its own, which only wildcard seats
    /// carry, since a seat or a rule naming it means the first
    DuplicateName,
    ZeroCount,         ///< a character of count 0 never takes part
    RuleNeverApplies,  ///< ">=" of a character against itself, or a neutralizer of its pair
    /// "x" of a character against itself: it may stand on a bank only with the neutralizer
    /// (the boat when the rule names none), which is seldom what was meant
    RuleAgainstItself,
    RowGivesNoLoad,   ///< a boat row that yields no load
    StartBreaksRule,  ///< the starting arrangement already breaks this rule (it is exempt)
};

struct TWarning {
    TWarningKind Kind = TWarningKind::UnknownName;
    int Line = 0;
    std::string Name;     ///< the name concerned, as written
    std::string Nearest;  ///< for UnknownName: an existing name differing only by case, blanks,
                          ///< tabs or encoding (code page 1251 against UTF-8); else empty
    int32_t Rule = -1;    ///< index in TTaskSource::Rules for rule warnings
    bool operator==(const TWarning&) const = default;
};

/// The warnings, table by table (characters, boat rows, rules) in the order of their entries.
[[nodiscard]] std::vector<TWarning> LintTask(const TTaskSource& source);
