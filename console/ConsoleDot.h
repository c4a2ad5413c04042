#pragma once

// The graph --dot writes: the legal states the start reaches, in Graphviz DOT, always UTF-8.
// Each state is labelled by the two banks' contents; each crossing is an edge labelled by its
// passengers, drawn once (a crossing can always be undone, so the graph is undirected). The
// start, the goal and the shortest solution stand out.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "solver/TaskModel.h"

/// The most states a drawing can show.
inline constexpr uint64_t MaxDotStates = 5000;

/// The graph, with the solution's crossings (move values, first crossing first; empty when
/// there is none) highlighted; std::nullopt when the start reaches more than MaxDotStates
/// states. `textIsUtf8` tells whether the names are UTF-8 already, else code page 1251.
[[nodiscard]] std::optional<std::string> DotGraph(const TTaskModel& model,
                                                  std::span<const int32_t> solution,
                                                  bool textIsUtf8);
