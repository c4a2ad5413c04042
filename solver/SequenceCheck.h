#pragma once

// Replays a sequence of crossings someone wrote and says where it goes wrong, or where it ends.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "solver/Distances.h"

/// One crossing as written: its direction and how many of each character it carries (element
/// k - 1 for character k; a name not in the table has no place here).
struct TWrittenCrossing {
    bool Outward = true;  ///< from the starting bank to the far one
    std::vector<int64_t> Passengers;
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

struct TSequenceVerdict {
    TCrossingFault Fault = TCrossingFault::None;
    size_t FaultAt = 0;             ///< the faulty crossing, from 1; 0 without a fault
    std::optional<TBreach> Breach;  ///< for a Rule fault
    size_t Length = 0;              ///< crossings replayed without fault
    int32_t State = 0;              ///< the state after them
    bool AtGoal = false;
    uint32_t Shortest = TDistances::Unreachable;   ///< crossings of a shortest solution
    uint32_t Remaining = TDistances::Unreachable;  ///< fewest crossings still needed from State
    std::vector<TCrossing> Hint;  ///< the best next crossings from State, short of the goal
};

/// Checks each crossing in turn: direction, then the passengers on the boat's bank, then the
/// load, then the rules after it; stops at the first fault. Without a fault, says whether the
/// sequence ends at the goal, short of it (with the fewest crossings still needed and the best
/// next ones) or where the goal can no longer be reached.
[[nodiscard]] TSequenceVerdict CheckSequence(const TDistances& distances,
                                             const std::vector<TWrittenCrossing>& crossings);
