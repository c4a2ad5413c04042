#pragma once

// Part of the core: what every face of Ferrywise shows but does not paint.
//
// The state graph without pixels: the states the start reaches with their labels, marks and
// places in a layered layout (one column per number of crossings from the start), the crossings
// between them, or, for a graph too large to read, the layer sizes alone. Places and sizes are
// in the layout's own units; texts are UTF-8.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "solver/StateGraph.h"

class TCrossingTask;

/// A place in the layout's units.
struct TPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TGraphNode {
    int32_t State = 0;
    int Layer = 0;          ///< crossings from the start
    TPoint At;              ///< the centre
    std::string Label;      ///< "starting bank | far bank"
    std::string StartBank;  ///< who stands there, the boat included
    std::string FarBank;
    bool Start = false;
    bool Goal = false;
    bool OnPath = false;  ///< on the shortest solution
    bool DeadEnd = false;
};

struct TGraphLink {
    int From = 0;  ///< indices in Nodes(), From in the lower layer
    int To = 0;
    int64_t Move = 0;
    std::string Load;  ///< "Волк, Коза"; "-" for the boat alone
    bool OnPath = false;
};

/// How many characters (code points) a UTF-8 text has.
[[nodiscard]] size_t CharacterLength(std::string_view utf8) noexcept;

class TStateGraphModel {
public:
    /// The most states drawn as a graph: beyond it the labels of a layer no longer fit a screen
    /// a person can read.
    static constexpr uint64_t DrawLimit = 2000;
    /// The most states whose layer sizes are counted.
    static constexpr uint64_t CountLimit = uint64_t{1} << 25;
    /// Room for a node and the gaps between nodes and between layers.
    static constexpr double NodeHeight = 34;
    static constexpr double RowGap = 14;
    static constexpr double ColumnGap = 24;
    static constexpr double LayerGap = 90;     ///< between columns
    static constexpr double RowLayerGap = 40;  ///< between rows

    /// How wide a label (UTF-8) is drawn.
    using TMeasure = std::function<double(std::string_view label)>;

    /// The graph of `task`, drawn when it has at most `drawLimit` states. `boatWord` names the
    /// boat in the labels; `measure` sizes them (by default 7 units a character). A stop
    /// requested through `stop` ends the counting of a large task's layers early, leaving
    /// LayerSizes() empty.
    TStateGraphModel(const TCrossingTask& task, std::string_view boatWord,
                     uint64_t drawLimit = DrawLimit, const TMeasure& measure = {},
                     TStopToken stop = {});

    /// Whether the graph is drawn; otherwise only LayerSizes() are known.
    [[nodiscard]] bool Drawn() const noexcept { return !Nodes.empty(); }
    /// States and dead ends per number of crossings from the start; empty when even counting
    /// them went beyond CountLimit.
    [[nodiscard]] const std::vector<TLayerSize>& LayerSizes() const noexcept { return Sizes; }
    [[nodiscard]] uint64_t StateCount() const noexcept { return States; }
    [[nodiscard]] bool Solvable() const noexcept { return GoalReached; }
    /// The index in Nodes of a state, or -1.
    [[nodiscard]] int NodeOf(int32_t state) const;
    /// The width every node is given, wide enough for the longest label up to a bound.
    [[nodiscard]] double NodeWidth() const noexcept { return Width; }
    /// Whether the layers run from left to right (columns) rather than from top to bottom
    /// (rows): whichever shows the graph larger in a window of the screen's usual shape.
    [[nodiscard]] bool LayersAcross() const noexcept { return Across; }

    std::vector<TGraphNode> Nodes;
    std::vector<TGraphLink> Links;

private:
    void Layout(const TMeasure& measure);

    std::vector<TLayerSize> Sizes;
    uint64_t States = 0;
    bool GoalReached = false;
    double Width = 120;
    bool Across = true;
    std::unordered_map<int32_t, int> NodeIndex;
};
