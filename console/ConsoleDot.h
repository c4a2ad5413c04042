#pragma once

// The graph --dot writes: the state graph in Graphviz DOT, always UTF-8. Each state is labelled
// by the two banks' contents; each crossing is an edge labelled by its passengers, drawn once
// (the graph is undirected). The start, the goal and the shortest solution stand out.

#include <cstdint>
#include <string>

#include "solver/StateGraph.h"
#include "solver/TaskModel.h"

/// The most states a drawing can show.
inline constexpr uint64_t MaxDotStates = 5000;

/// The graph in DOT. `textIsUtf8` tells whether the names are UTF-8 already, else code page
/// 1251.
[[nodiscard]] std::string DotGraph(const TTaskModel& model, const TStateGraph& graph,
                                   bool textIsUtf8);
