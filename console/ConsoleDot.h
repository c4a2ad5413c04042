#pragma once

// The graph --dot writes: the legal states the start reaches, in Graphviz DOT, always UTF-8.
// Each state is labelled by the two banks' contents; each crossing is an edge labelled by its
// passengers, drawn once (a crossing can always be undone, so the graph is undirected). The
// start, the goal and the shortest solution stand out.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "solver/StateGraph.h"
#include "solver/TaskModel.h"

/// The most states a drawing can show.
inline constexpr uint64_t MaxDotStates = 5000;

/// The most bytes a drawing may take: long names can make a small graph a huge file.
inline constexpr uint64_t MaxDotBytes = uint64_t{64} << 20;

/// At least as many bytes as DotGraph writes for `graph`, counted without writing them.
[[nodiscard]] uint64_t DotGraphBytes(const TTaskModel& model, const TStateGraph& graph,
                                     bool textIsUtf8);

/// Writes `graph` through `write`, a state or a crossing at a time, with its shortest solution
/// highlighted. `textIsUtf8` tells whether the names are UTF-8 already, else code page 1251. With
/// `escapeControls` (a terminal) the C1 controls in names are shown as "\x9b" as the C0 ones
/// always are. An empty name shows as "".
void DotGraph(const TTaskModel& model, const TStateGraph& graph, bool textIsUtf8,
              bool escapeControls, const std::function<void(std::string_view)>& write);
