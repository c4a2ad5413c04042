#pragma once

// The graph --dot writes: the legal states the start reaches, in Graphviz DOT, always UTF-8.
// Each state is labelled by the two banks' contents; each crossing is an edge labelled by its
// passengers, drawn once (a crossing can always be undone, so the graph is undirected). The
// start, the goal and the shortest solution stand out.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "solver/TaskModel.h"

/// The most states a drawing can show.
inline constexpr uint64_t MaxDotStates = 5000;

/// The legal states the start reaches, breadth first, the start first; std::nullopt as soon as
/// there are more than `limit`.
[[nodiscard]] std::optional<std::vector<int32_t>> ReachableStates(const TTaskModel& model,
                                                                  uint64_t limit);

/// The graph of `states` (as ReachableStates gives them), with the solution's crossings (move
/// values, first crossing first; empty when there is none) highlighted. `textIsUtf8` tells
/// whether the names are UTF-8 already, else code page 1251.
[[nodiscard]] std::string DotGraph(const TTaskModel& model, std::span<const int32_t> states,
                                   std::span<const int32_t> solution, bool textIsUtf8);
