/*
 * Lays out the states of solved example tasks as a graph and checks its labels, node sizes,
 * positions and links. Nodes are grouped in layers, and a link leads from one layer to the next.
 * NodeWidth follows from the longest label and in turn sets the distances between nodes, so
 * labels, width and positions have to agree. Above a limit on states the graph is not drawn, but
 * its layer sizes remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/CrossingTask.h"
#include "core/StateGraphModel.h"
#include "solver/TaskFile.h"

namespace {

std::shared_ptr<TCrossingTask> Example(const std::string& file) {
    TTaskSheet sheet;
    ReadTaskFile(std::string(FERRYWISE_SOURCE_DIR) + "/examples/" + file, sheet);
    return TCrossingTask::FromSheet(sheet);
}

// A label is the start bank, a bar and the far bank. The boat's word is added to the bank where
// the boat stands, and a bank with nothing on it shows a dash.
TEST(StateGraphModel, LabelsNameBothBanksAndTheLoads) {
    const auto task = Example("wolf-goat-cabbage.tsk");
    ASSERT_TRUE(task);
    const TStateGraphModel graph(*task, "лодка");
    ASSERT_TRUE(graph.Drawn());
    const int start = graph.NodeOf(task->Start());
    ASSERT_GE(start, 0);
    const TGraphNode& node = graph.Nodes[static_cast<size_t>(start)];
    EXPECT_EQ(node.Label, "Волк, Коза, Капуста, лодка | -");
    EXPECT_EQ(node.StartBank, "Волк, Коза, Капуста, лодка");
    EXPECT_EQ(node.FarBank, "-");
    EXPECT_TRUE(node.Start);
    EXPECT_EQ(graph.NodeOf(-5), -1);
    std::vector<std::string> loads;
    for (const TGraphLink& link : graph.Links) {
        if (link.From == start) loads.push_back(link.Load);
    }
    // Only the goat can leave first: any other first crossing breaks a rule, so the start has a
    // single link.
    EXPECT_EQ(loads, std::vector<std::string>{"Коза"});
}

// Labels are measured in characters, not in the bytes of their UTF-8.
TEST(StateGraphModel, NodesAreAsWideAsTheLongestLabelInCharacters) {
    const auto task = Example("wolf-goat-cabbage.tsk");
    ASSERT_TRUE(task);
    const TStateGraphModel graph(*task, "лодка");
    size_t longest = 0;
    for (const TGraphNode& node : graph.Nodes) {
        longest = std::max(longest, CharacterLength(node.Label));
    }
    EXPECT_EQ(longest, CharacterLength("Волк, Коза, Капуста, лодка | -"));
    EXPECT_EQ(CharacterLength("Волк, Коза, Капуста, лодка | -"), size_t{30});
    // With no measuring function a character counts as 7 wide, plus 24 for the node: 7 * 30 + 24 =
    // 234.
    EXPECT_DOUBLE_EQ(graph.NodeWidth(), 7.0 * 30 + 24);
    const TStateGraphModel measured(*task, "лодка", TStateGraphModel::DrawLimit,
                                    [](std::string_view) { return 1000.0; });
    // A label measured at 1000 would give a far wider node, so this shows the upper bound on the
    // width.
    EXPECT_DOUBLE_EQ(measured.NodeWidth(), 340);
}

// Every layer is one column (or row), its nodes apart by a node and a gap, centred on the axis.
TEST(StateGraphModel, LayersAreLinesOfNodesThatNeverOverlap) {
    for (const char* file :
         {"wolf-goat-cabbage.tsk", "missionaries-cannibals.tsk", "jealous-husbands.tsk"}) {
        SCOPED_TRACE(file);
        const auto task = Example(file);
        ASSERT_TRUE(task);
        const TStateGraphModel graph(*task, "лодка");
        ASSERT_TRUE(graph.Drawn());
        // The pitch between layers uses the node's width when layers are columns and its height
        // when they are rows; the pitch inside a layer uses the other side.
        const double layerPitch =
            graph.LayersAcross() ? graph.NodeWidth() + TStateGraphModel::LayerGap
                                 : TStateGraphModel::NodeHeight + TStateGraphModel::RowLayerGap;
        const double placePitch = graph.LayersAcross()
                                      ? TStateGraphModel::NodeHeight + TStateGraphModel::RowGap
                                      : graph.NodeWidth() + TStateGraphModel::ColumnGap;
        std::map<int, std::vector<double>> places;
        for (const TGraphNode& node : graph.Nodes) {
            const double along = graph.LayersAcross() ? node.At.X : node.At.Y;
            EXPECT_DOUBLE_EQ(along, node.Layer * layerPitch);
            places[node.Layer].push_back(graph.LayersAcross() ? node.At.Y : node.At.X);
        }
        for (auto& [layer, across] : places) {
            // Nodes need not be stored in the order of their places, so they are sorted before
            // neighbours are compared.
            std::sort(across.begin(), across.end());
            // Centred on 0: three nodes lie at -p, 0 and p, two at -p/2 and p/2, and a single one
            // at 0.
            EXPECT_DOUBLE_EQ(across.front(), -across.back()) << "layer " << layer;
            for (size_t i = 1; i < across.size(); ++i) {
                EXPECT_DOUBLE_EQ(across[i] - across[i - 1], placePitch) << "layer " << layer;
            }
        }
        for (const TGraphLink& link : graph.Links) {
            EXPECT_EQ(graph.Nodes[static_cast<size_t>(link.To)].Layer,
                      graph.Nodes[static_cast<size_t>(link.From)].Layer + 1);
        }
    }
}

TEST(StateGraphModel, AGraphTooLargeToDrawKeepsItsLayerSizes) {
    const auto task = Example("missionaries-cannibals-5.tsk");
    ASSERT_TRUE(task);
    // The limit of 10 is below the task's number of states, so nothing is drawn; the default limit
    // lets the same task through for comparison.
    const TStateGraphModel chart(*task, "лодка", 10);
    EXPECT_FALSE(chart.Drawn());
    const TStateGraphModel full(*task, "лодка");
    ASSERT_TRUE(full.Drawn());
    EXPECT_EQ(chart.StateCount(), full.Nodes.size());
    EXPECT_EQ(chart.LayerSizes(), full.LayerSizes());
    EXPECT_EQ(chart.Solvable(), full.Solvable());
}

}  // namespace
