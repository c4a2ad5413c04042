#pragma once

// The graph of a task's states: the legal states the start reaches, the crossings between them,
// how many crossings each lies from the start, which cannot reach the goal, and the shortest
// solution. Both the console's drawing and the desktop program's graph window read it.
//
// A crossing can always be undone (the load that just arrived stands at the boat's bank), so the
// graph is undirected: the goal is reachable from every state the start reaches or from none,
// and every crossing joins two neighbouring layers (the boat changes banks).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "solver/Distances.h"
#include "solver/StopFlag.h"
#include "solver/TaskModel.h"

/// One crossing, drawn once: from the state with the boat at the starting bank to the state
/// the crossing leads to. States are indices in TStateGraph::States.
struct TGraphEdge {
    int32_t Outward = 0;
    int32_t Back = 0;
    int32_t Move = 0;  ///< index in the model's Moves()
    bool operator==(const TGraphEdge&) const = default;
};

/// How many states lie at one number of crossings from the start, and how many of them cannot
/// reach the goal.
struct TLayerSize {
    uint64_t States = 0;
    uint64_t DeadEnds = 0;
    bool operator==(const TLayerSize&) const = default;
};

struct TStateGraph {
    /// The legal states the start reaches, breadth first (moves in model order), start first.
    std::vector<int32_t> States;
    /// Crossings from the start to each state.
    std::vector<uint32_t> Layers;
    /// Each crossing once: states with the boat at the starting bank in the order of States,
    /// the crossings out of each in move order.
    std::vector<TGraphEdge> Edges;
    /// The shortest solution's moves (values), first crossing first; empty when there is none.
    /// Among the shortest it is the one the search finds.
    std::vector<int32_t> Solution;
    /// The states along the solution, the start first; empty when there is none.
    std::vector<int32_t> SolutionStates;
    /// Whether the goal is among States.
    bool GoalReached = false;

    /// The index of `state` in States, or -1 when it is not there.
    [[nodiscard]] int32_t IndexOf(int32_t state) const;
    /// Whether the goal cannot be reached from state `index`: for one state as for all, the
    /// graph being undirected.
    [[nodiscard]] bool DeadEnd([[maybe_unused]] size_t index) const noexcept {
        return !GoalReached;
    }
    /// States and dead ends per layer, layer 0 first.
    [[nodiscard]] std::vector<TLayerSize> LayerSizes() const;

    std::unordered_map<int32_t, int32_t> Index;  ///< state → its index in States
};

/// The graph of the states the start reaches; std::nullopt as soon as there are more than
/// `limit`.
[[nodiscard]] std::optional<TStateGraph> BuildStateGraph(const TTaskModel& model, uint64_t limit);

/// The layer sizes alone, for a graph too large to draw: memory for two layers at a time.
struct TLayerSummary {
    TAnalysisStatus Status = TAnalysisStatus::Done;  ///< TooBig: more than the limit's states
    std::vector<TLayerSize> Layers;
    uint64_t States = 0;
    bool GoalReached = false;
};
[[nodiscard]] TLayerSummary SummarizeLayers(const TTaskModel& model, uint64_t limit,
                                            TStopToken stop = {});

// Labels, with the characters' names as the caller shows them, a per-character list (TaskTables.h).

/// "Волк, Коза 2, лодка": who stands on a bank with contents `contents`, the boat last when it
/// lies there; `empty` when nobody and no boat does.
[[nodiscard]] std::string BankLabel(const TTaskModel& model, int32_t contents, bool boat,
                                    std::span<const std::string> names, std::string_view boatWord,
                                    std::string_view empty);
/// "starting bank | far bank" of a state.
[[nodiscard]] std::string StateLabel(const TTaskModel& model, int32_t state,
                                     std::span<const std::string> names, std::string_view boatWord,
                                     std::string_view empty);
/// "Волк, Коза, Коза": the passengers of a move value, each as often as it travels; `empty`
/// for a boat that crosses alone.
[[nodiscard]] std::string LoadLabel(const TTaskModel& model, int32_t move,
                                    std::span<const std::string> names, std::string_view empty);
