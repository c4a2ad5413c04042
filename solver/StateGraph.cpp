/*
 * Walks a task's states breadth first from the start, in one of two ways. The graph builder keeps
 * each state with its index, layer and crossings, then follows parent links back from state 0, the
 * goal, to read off a shortest solution. The summary keeps just sorted neighbouring layers and
 * counts them, so it can handle tasks too large for the graph. Both stop once a state limit is
 * passed. The label functions are independent of the walks and turn states and moves into text
 * through the model's digits.
 */
#include "solver/StateGraph.h"

#include <algorithm>
#include <new>

int32_t TStateGraph::IndexOf(int32_t state) const {
    const auto found = Index.find(state);
    return found == Index.end() ? -1 : found->second;
}

// Layers never decrease along States, so the list grows one layer at a time and no layer in it is
// empty.
std::vector<TLayerSize> TStateGraph::LayerSizes() const {
    std::vector<TLayerSize> sizes;
    for (size_t i = 0; i < States.size(); ++i) {
        const size_t layer = Layers[i];
        if (sizes.size() <= layer) sizes.resize(layer + 1);
        ++sizes[layer].States;
        if (DeadEnd(i)) ++sizes[layer].DeadEnds;
    }
    return sizes;
}

std::optional<TStateGraph> BuildStateGraph(const TTaskModel& model, uint64_t limit) {
    TStateGraph graph;
    // Where each state was first reached from, and by which move: the search's own choice, so
    // the solution read back is the one it finds.
    std::vector<int32_t> parents{-1};
    // The start has no parent and no move: -1 ends the walk back, and 0 just keeps this list in
    // step with States.
    std::vector<int32_t> parentMoves{0};
    graph.States.push_back(model.StartState());
    graph.Layers.push_back(0);
    graph.Index.emplace(model.StartState(), 0);
    // States doubles as the queue: the loop appends to it while reading, so the size is read anew
    // each round and entries are reached by index, since growth may move them.
    for (size_t i = 0; i < graph.States.size(); ++i) {
        const int32_t state = graph.States[i];
        const bool outward = TTaskModel::BoatAtStart(state);
        bool tooMany = false;
        model.ForEachCrossing(state, [&](TCrossing crossing) {
            if (tooMany) return;
            // The size before the append is the index a new state will get. For a known state,
            // emplace changes nothing and yields the index it already has, so its first parent
            // stands.
            const auto [at, added] =
                graph.Index.emplace(crossing.Next, static_cast<int32_t>(graph.States.size()));
            if (added) {
                graph.States.push_back(crossing.Next);
                graph.Layers.push_back(graph.Layers[i] + 1);
                parents.push_back(static_cast<int32_t>(i));
                parentMoves.push_back(model.Moves()[static_cast<size_t>(crossing.Move)]);
                // With a limit of 3, the fourth state sets this; the state's remaining crossings
                // are then passed over and the graph is dropped.
                tooMany = graph.States.size() > limit;
            }
            // The same crossing turns up again from its other end, where the boat is at the far
            // bank; skipping it there keeps one edge per crossing.
            if (outward)
                graph.Edges.push_back({static_cast<int32_t>(i), at->second, crossing.Move});
        });
        if (tooMany) return std::nullopt;
    }
    const int32_t goal = graph.IndexOf(0);
    graph.GoalReached = goal >= 0;
    if (graph.GoalReached) {
        for (int32_t at = goal; at >= 0; at = parents[static_cast<size_t>(at)]) {
            graph.SolutionStates.push_back(graph.States[static_cast<size_t>(at)]);
            // Index 0 is the start, which no move led to, so Solution ends up one shorter than
            // SolutionStates.
            if (at != 0) graph.Solution.push_back(parentMoves[static_cast<size_t>(at)]);
        }
        std::reverse(graph.SolutionStates.begin(), graph.SolutionStates.end());
        std::reverse(graph.Solution.begin(), graph.Solution.end());
    }
    return graph;
}

TLayerSummary SummarizeLayers(const TTaskModel& model, uint64_t limit, TStopToken stop) {
    TLayerSummary summary;
    // Every crossing joins neighbouring layers, so the layer before this one is all that must
    // be kept to tell a new state from one seen.
    std::vector<int32_t> previous;
    std::vector<int32_t> current{model.StartState()};
    std::vector<int32_t> next;
    try {
        while (!current.empty()) {
            if (stop.StopRequested()) {
                summary.Status = TAnalysisStatus::Cancelled;
                return summary;
            }
            // Counted before the limit is checked, so a TooBig summary still includes the layer
            // that passed it.
            summary.Layers.push_back({current.size(), 0});
            summary.States += current.size();
            if (summary.States > limit) {
                summary.Status = TAnalysisStatus::TooBig;
                return summary;
            }
            // The search needs a sorted layer: the first holds one state, and later ones are
            // sorted below before they become current.
            if (std::binary_search(current.begin(), current.end(), 0)) summary.GoalReached = true;
            next.clear();
            for (const int32_t state : current) {
                model.ForEachCrossing(state, [&](TCrossing crossing) {
                    if (!std::binary_search(previous.begin(), previous.end(), crossing.Next)) {
                        next.push_back(crossing.Next);
                    }
                });
            }
            // Several states of one layer can lead to the same next state; sorting brings the
            // copies together so that each is counted once.
            std::sort(next.begin(), next.end());
            next.erase(std::unique(next.begin(), next.end()), next.end());
            // After both swaps, next holds the oldest layer, whose memory is reused once it is
            // cleared.
            previous.swap(current);
            current.swap(next);
        }
    } catch (const std::bad_alloc&) {
        summary.Status = TAnalysisStatus::TooBig;
        return summary;
    }
    // Known only after the last layer, as the goal may lie in any of them; one answer then holds
    // for all states.
    if (!summary.GoalReached) {
        for (TLayerSize& layer : summary.Layers) layer.DeadEnds = layer.States;
    }
    return summary;
}

std::string BankLabel(const TTaskModel& model, int32_t contents, bool boat,
                      std::span<const std::string> names, std::string_view boatWord,
                      std::string_view empty) {
    std::string text;
    for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
        const int64_t count = model.Digit(contents, k);
        if (count == 0) continue;
        if (!text.empty()) text += ", ";
        text += names[static_cast<size_t>(k)];
        if (count > 1) {
            text += ' ';
            text += std::to_string(count);
        }
    }
    if (boat) {
        if (!text.empty()) text += ", ";
        text += boatWord;
    }
    return text.empty() ? std::string(empty) : text;
}

std::string StateLabel(const TTaskModel& model, int32_t state, std::span<const std::string> names,
                       std::string_view boatWord, std::string_view empty) {
    const bool boatAtStart = TTaskModel::BoatAtStart(state);
    // What is not at the starting bank is at the far one: for state 0 the difference is the whole
    // start, so everyone shows on the right.
    return BankLabel(model, state, boatAtStart, names, boatWord, empty) + " | " +
           BankLabel(model, model.StartState() - state, !boatAtStart, names, boatWord, empty);
}

// Repeats a name for each passenger, where BankLabel writes a count. Entry 0 of the list is
// skipped, as characters are numbered from 1.
std::string LoadLabel(const TTaskModel& model, int32_t move, std::span<const std::string> names,
                      std::string_view empty) {
    std::string text;
    const std::vector<int64_t> passengers = model.Passengers(move);
    for (size_t k = 1; k < passengers.size(); ++k) {
        for (int64_t n = 0; n < passengers[k]; ++n) {
            if (!text.empty()) text += ", ";
            text += names[k];
        }
    }
    return text.empty() ? std::string(empty) : text;
}
