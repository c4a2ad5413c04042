#pragma once

// The verdict on one crossing tried from a state: whether the boat is at the bank it leaves,
// the passengers stand there, a boat row gives the load, and both banks obey the rules after it.
// The console's check of written crossings and the desktop program's play both ask it.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "solver/TaskModel.h"

/// n passengers of character k (from 1).
struct TPassengers {
    int32_t Character = 0;
    int64_t Count = 0;
    bool operator==(const TPassengers&) const = default;
};

enum class TCrossingFault {
    None,
    Direction,  ///< the boat lies at the other bank
    NotOnBank,  ///< a passenger, or more of one kind than stand there, is not at the boat's bank
    Load,       ///< no boat row gives this load
    Rule,       ///< after the crossing a bank breaks a rule (Breach says which and where)
};

/// The fault's fixed identifier: "direction", "not_on_bank", "load" or "rule"; "" for None.
[[nodiscard]] std::string_view FaultName(TCrossingFault fault) noexcept;

struct TCrossingVerdict {
    TCrossingFault Fault = TCrossingFault::None;
    int32_t After = 0;              ///< the state after the crossing, without a fault
    std::optional<TBreach> Breach;  ///< for a Rule fault
    bool operator==(const TCrossingVerdict&) const = default;
};

/// Judges a crossing from `state` (any state of the model) with `passengers` (each character at
/// most once, in any order; counts of 0 carry nobody), outwards or back, testing in the order of
/// TCrossingFault and giving the first fault. Costs the passengers and the rules, not the table.
[[nodiscard]] TCrossingVerdict JudgeCrossing(const TTaskModel& model, int32_t state, bool outward,
                                             std::span<const TPassengers> passengers) noexcept;
