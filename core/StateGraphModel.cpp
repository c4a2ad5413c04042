/*
 * Turns a task's state graph into labelled nodes and links with places, ready to be painted. The
 * constructor asks for the graph within the draw limit; failing that, it keeps only the summary of
 * the layers and leaves Nodes empty, which is how Drawn() tells the two cases apart. Otherwise it
 * fills the nodes first, then the links, which refer to nodes by index, and Layout() places
 * everything last. Layout() orders the nodes within each layer, then picks the direction of the
 * layers that fits the window at the larger scale.
 */
#include "core/StateGraphModel.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <utility>

#include "core/CrossingTask.h"

namespace {

// The longest label a node shows whole; longer ones are cut and shown in full on hover.
constexpr double MaxNodeWidth = 340;
// Each sweep is one pass forward and one back over the layers.
constexpr int OrderingSweeps = 4;
// Width over height of the window the graph is fitted into, roughly.
constexpr double WindowShape = 1.5;

}  // namespace

size_t CharacterLength(std::string_view utf8) noexcept {
    // Every byte but the continuation bytes (10xxxxxx) starts a character.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // "К" is the bytes D0 9A: D0 masks to C0 and counts, 9A masks to 80 and does not, so
        // "Коза" gives 4 from 8 bytes.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

TStateGraphModel::TStateGraphModel(const TCrossingTask& task, std::string_view boatWord,
                                   uint64_t drawLimit, const TMeasure& measure, TStopToken stop) {
    const TTaskModel& model = task.TaskModel();
    const std::optional<TStateGraph> graph = BuildStateGraph(model, drawLimit);
    if (!graph) {
        const TLayerSummary summary = SummarizeLayers(model, CountLimit, std::move(stop));
        // The sizes are taken only from a finished count, so a stopped one leaves them empty; the
        // two values below are copied whatever the status.
        if (summary.Status == TAnalysisStatus::Done) Sizes = summary.Layers;
        States = summary.States;
        GoalReached = summary.GoalReached;
        return;
    }
    Sizes = graph->LayerSizes();
    States = graph->States.size();
    GoalReached = graph->GoalReached;

    const std::vector<std::string>& names = task.Names();
    const std::vector<int32_t>& path = graph->SolutionStates;
    Nodes.reserve(graph->States.size());
    for (size_t i = 0; i < graph->States.size(); ++i) {
        TGraphNode node;
        node.State = graph->States[i];
        node.Layer = static_cast<int>(graph->Layers[i]);
        const bool boatAtStart = TTaskModel::BoatAtStart(node.State);
        node.StartBank = BankLabel(model, node.State, boatAtStart, names, boatWord, "-");
        // The start state has everybody on the starting bank, so what is left after subtracting
        // this state is who stands on the far one.
        node.FarBank =
            BankLabel(model, model.StartState() - node.State, !boatAtStart, names, boatWord, "-");
        node.Label = node.StartBank + " | " + node.FarBank;
        node.Start = node.State == model.StartState();
        node.Goal = node.State == 0;
        node.OnPath = std::find(path.begin(), path.end(), node.State) != path.end();
        node.DeadEnd = graph->DeadEnd(i);
        // Nodes keep the order of graph->States, so an index there is also an index in Nodes. The
        // edges below depend on this.
        NodeIndex.emplace(node.State, static_cast<int>(i));
        Nodes.push_back(std::move(node));
    }
    // The solution's crossings, each from the lower layer, as the links are kept.
    std::set<std::pair<int, int>> pathLinks;
    // Starting at 1 pairs each state with the one before it; a path of no states or one adds
    // nothing. Each path state must have a node, as the result of NodeOf() is used as an index at
    // once.
    for (size_t r = 1; r < path.size(); ++r) {
        const int a = NodeOf(path[r - 1]);
        const int b = NodeOf(path[r]);
        pathLinks.emplace(Nodes[static_cast<size_t>(a)].Layer < Nodes[static_cast<size_t>(b)].Layer
                              ? std::pair{a, b}
                              : std::pair{b, a});
    }
    for (const TGraphEdge& edge : graph->Edges) {
        TGraphLink link;
        link.From = edge.Outward;
        link.To = edge.Back;
        if (Nodes[static_cast<size_t>(link.From)].Layer >
            Nodes[static_cast<size_t>(link.To)].Layer) {
            // An edge with its Outward end in layer 2 and its Back end in layer 1 becomes a link
            // from layer 1 to layer 2. Without the swap the pathLinks lookup would miss it, and
            // Layout() would take its neighbours from the wrong side.
            std::swap(link.From, link.To);
        }
        // The edge holds an index into Moves(), the link the move value itself.
        link.Move = model.Moves()[static_cast<size_t>(edge.Move)];
        link.Load = LoadLabel(model, static_cast<int32_t>(link.Move), names, "-");
        link.OnPath = pathLinks.contains({link.From, link.To});
        Links.push_back(std::move(link));
    }
    Layout(measure);
}

int TStateGraphModel::NodeOf(int32_t state) const {
    const auto found = NodeIndex.find(state);
    return found == NodeIndex.end() ? -1 : found->second;
}

// Columns by layer; within a column the nodes are ordered by the mean place of their neighbours
// in the column before, then in the column after, a few times over, which untangles most
// crossings of edges (the barycentre method).
void TStateGraphModel::Layout(const TMeasure& measure) {
    double widest = 0;
    for (const TGraphNode& node : Nodes) {
        widest = std::max(widest, measure ? measure(node.Label)
                                          : 7.0 * static_cast<double>(CharacterLength(node.Label)));
    }
    // By the default measure 10 characters give 70 + 24 = 94 units, while 50 would give 374 and
    // are held at 340.
    Width = std::clamp(widest + 24, 80.0, MaxNodeWidth);

    int layers = 0;
    for (const TGraphNode& node : Nodes) layers = std::max(layers, node.Layer + 1);
    std::vector<std::vector<int>> columns(static_cast<size_t>(layers));
    for (size_t i = 0; i < Nodes.size(); ++i) {
        columns[static_cast<size_t>(Nodes[i].Layer)].push_back(static_cast<int>(i));
    }
    std::vector<std::vector<int>> before(Nodes.size());
    std::vector<std::vector<int>> after(Nodes.size());
    for (const TGraphLink& link : Links) {
        after[static_cast<size_t>(link.From)].push_back(link.To);
        before[static_cast<size_t>(link.To)].push_back(link.From);
    }
    // Indexed by node, not by position: the current rank of each node within its own column.
    std::vector<double> place(Nodes.size());
    const auto number = [&](const std::vector<int>& column) {
        for (size_t p = 0; p < column.size(); ++p) place[static_cast<size_t>(column[p])] = p;
    };
    for (const auto& column : columns) number(column);
    // Sorts one column by the mean rank of the neighbours in `sides`: neighbours at 0 and 3 give
    // 1.5. A node with none on that side uses its own rank as key.
    const auto order = [&](std::vector<int>& column, const std::vector<std::vector<int>>& sides) {
        std::vector<double> key(Nodes.size());
        for (const int n : column) {
            const auto& side = sides[static_cast<size_t>(n)];
            key[static_cast<size_t>(n)] =
                side.empty()
                    ? place[static_cast<size_t>(n)]
                    : std::accumulate(side.begin(), side.end(), 0.0, [&](double sum, int m) {
                          return sum + place[static_cast<size_t>(m)];
                      }) / static_cast<double>(side.size());
        }
        // The stable sort leaves nodes with equal means in their earlier order.
        std::stable_sort(column.begin(), column.end(), [&](int a, int b) {
            return key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)];
        });
        // Renumbered at once, so the next column is ordered by the new ranks.
        number(column);
    };
    for (int sweep = 0; sweep < OrderingSweeps; ++sweep) {
        for (size_t c = 1; c < columns.size(); ++c) order(columns[c], before);
        // The test sees c before it is lowered: with three columns the body runs for c = 2 and 1
        // and orders columns 1 and 0.
        for (size_t c = columns.size(); c-- > 1;) order(columns[c - 1], after);
    }
    size_t fullest = 1;
    for (const auto& column : columns) fullest = std::max(fullest, column.size());
    const auto scaleIn = [](double width, double height) {
        return std::min(WindowShape / width, 1.0 / height);
    };
    const double layerCount = static_cast<double>(columns.size());
    const double across = static_cast<double>(fullest);
    // With 12 layers, at most 4 nodes in one and a width of 120, columns need 2520 by 192 and
    // scale by about 0.0006; rows need 576 by 888 and scale by about 0.0011, so rows win. A tie
    // goes to columns.
    Across = scaleIn(layerCount * (Width + LayerGap), across * (NodeHeight + RowGap)) >=
             scaleIn(across * (Width + ColumnGap), layerCount * (NodeHeight + RowLayerGap));
    for (size_t c = 0; c < columns.size(); ++c) {
        const auto& column = columns[c];
        // Centres each layer on 0, so coordinates can be negative: three nodes lie at -1, 0 and 1
        // steps, two at -0.5 and 0.5.
        const double middle = (static_cast<double>(column.size()) - 1) / 2;
        for (size_t p = 0; p < column.size(); ++p) {
            const double layer = static_cast<double>(c);
            const double place = static_cast<double>(p) - middle;
            Nodes[static_cast<size_t>(column[p])].At =
                Across ? TPoint{layer * (Width + LayerGap), place * (NodeHeight + RowGap)}
                       : TPoint{place * (Width + ColumnGap), layer * (NodeHeight + RowLayerGap)};
        }
    }
}
