#pragma once

// The shortest solutions one after another, in a fixed order: lexicographic in the moves' order
// (Moves() of the model, the order the search tries them), the first crossing compared first.
// The first of them is the solution Solve finds: the search reaches every state first along its
// lexicographically smallest shortest path.

#include <cstdint>
#include <functional>
#include <span>

#include "solver/Distances.h"
#include "solver/StopFlag.h"

/// Calls `visit` with each shortest solution, as move values, first crossing first, until it
/// returns false, `limit` solutions were given, or all were. Needs the distances and one path's
/// worth of memory. Returns how many solutions were given; Cancelled in `status` when stopped.
uint64_t ForEachShortestSolution(const TDistances& distances, uint64_t limit,
                                 const std::function<bool(std::span<const int32_t>)>& visit,
                                 TStopToken stop = {}, TAnalysisStatus* status = nullptr);
