#pragma once

// A written sequence checked whole, crossing by crossing, for the tests that compare the check
// with the reference model's replay.

#include <cstdint>
#include <vector>

#include "solver/SequenceCheck.h"

/// One crossing as written: its direction and how many of each character it carries (element
/// k - 1 for character k; a name not in the table has no place here).
struct TWrittenCrossing {
    bool Outward = true;  ///< from the starting bank to the far one
    std::vector<int64_t> Passengers;
};

/// Judges every crossing of `crossings` in turn, up to the first fault.
[[nodiscard]] inline TSequenceVerdict CheckSequence(
    const TDistances& distances, const std::vector<TWrittenCrossing>& crossings) {
    TSequenceCheck check(distances);
    std::vector<TPassengers> passengers;
    for (const TWrittenCrossing& crossing : crossings) {
        passengers.clear();
        for (size_t k = 0; k < crossing.Passengers.size(); ++k) {
            if (crossing.Passengers[k] != 0) {
                passengers.push_back({static_cast<int32_t>(k + 1), crossing.Passengers[k]});
            }
        }
        if (!check.Add(crossing.Outward, passengers)) break;
    }
    return check.Verdict();
}
