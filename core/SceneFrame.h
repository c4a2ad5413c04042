#pragma once

// Part of the core: what every face of Ferrywise shows but does not paint.
//
// What a river scene shows, as plain values: who stands on each bank, who sits in the boat and
// where the boat is on the water.

#include <cstdint>
#include <vector>

enum class TTokenPlace { Start, Boat, Far };

/// How many of each character (per-character lists, solver/TaskTables.h) stand on each bank and
/// sit in the boat, and where the boat is: 0 at the starting bank, 1 at the far one.
struct TSceneFrame {
    std::vector<int64_t> Start;
    std::vector<int64_t> Boat;
    std::vector<int64_t> Far;
    double BoatAt = 0;
    bool operator==(const TSceneFrame&) const = default;
};
