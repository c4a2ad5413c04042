// The state graph against the search and the analyses: the same states, the shortest solution
// the search finds, layers that are distances from the start, dead ends where the goal is out of
// reach.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "AnalysisCorpus.h"
#include "solver/Distances.h"
#include "solver/Solver.h"
#include "solver/StateGraph.h"
#include "solver/TaskFile.h"
#include "support/RandomTask.h"
#include "support/SheetModel.h"

namespace {

TTaskModel ExampleModel(const std::string& file) { return SheetModel(ExampleSheet(file)); }

// Everything the graph claims, checked against the search and the distances to the goal. A
// state's far bank seen as its starting bank swaps the start and the goal without changing any
// crossing, so the distance from the start of `s` is the distance to the goal of Start - s.
void ExpectGraphAgrees(const TTaskModel& model, const TStateGraph& graph, uint64_t reachable) {
    const TDistances distances(model);
    ASSERT_EQ(distances.Status(), TAnalysisStatus::Done);
    ASSERT_EQ(graph.States.size(), reachable);
    ASSERT_EQ(graph.Layers.size(), graph.States.size());
    EXPECT_EQ(graph.States.front(), model.StartState());
    size_t crossings = 0;
    for (size_t i = 0; i < graph.States.size(); ++i) {
        const int32_t state = graph.States[i];
        EXPECT_EQ(graph.IndexOf(state), static_cast<int32_t>(i));
        EXPECT_EQ(graph.Layers[i], distances.Distance(model.StartState() - state)) << state;
        EXPECT_EQ(graph.DeadEnd(i), !distances.CanReach(state)) << state;
        model.ForEachCrossing(state, [&crossings](TCrossing) { ++crossings; });
    }
    // Each crossing is drawn once, though both of its states list it.
    EXPECT_EQ(graph.Edges.size() * 2, crossings);
    for (const TGraphEdge& edge : graph.Edges) {
        const int32_t outward = graph.States[static_cast<size_t>(edge.Outward)];
        const int32_t back = graph.States[static_cast<size_t>(edge.Back)];
        EXPECT_TRUE(TTaskModel::BoatAtStart(outward));
        EXPECT_EQ(outward - model.Moves()[static_cast<size_t>(edge.Move)], back);
    }

    TSolver solver;
    const bool solved = solver.Solve(model);
    EXPECT_EQ(graph.GoalReached, solved);
    EXPECT_EQ(graph.Solution, solver.SolutionMoves());
    if (solved) {
        EXPECT_EQ(graph.SolutionStates, *model.StatesAlong(graph.Solution));
        EXPECT_EQ(graph.Layers[static_cast<size_t>(graph.IndexOf(0))], graph.Solution.size());
    } else {
        EXPECT_TRUE(graph.SolutionStates.empty());
    }

    const TLayerSummary summary = SummarizeLayers(model, reachable);
    ASSERT_EQ(summary.Status, TAnalysisStatus::Done);
    EXPECT_EQ(summary.Layers, graph.LayerSizes());
    EXPECT_EQ(summary.States, reachable);
    EXPECT_EQ(summary.GoalReached, graph.GoalReached);
}

}  // namespace

TEST(StateGraph, ExamplesAgreeWithTheSearchAndTheDistances) {
    for (const TClassicPuzzle& puzzle : ClassicPuzzles) {
        SCOPED_TRACE(puzzle.File);
        const TTaskModel model = ExampleModel(puzzle.File);
        const std::optional<TStateGraph> graph = BuildStateGraph(model, 5000);
        ASSERT_TRUE(graph);
        ExpectGraphAgrees(model, *graph, puzzle.States);
        EXPECT_EQ(graph->Solution.size(), puzzle.Crossings);
    }
}

TEST(StateGraph, GeneratedTasksAgreeWithTheSearchAndTheDistances) {
    std::mt19937 random(20261217);
    int solvable = 0;
    int unsolvable = 0;
    for (int i = 0; i < 1500; ++i) {
        const TTestTask task = GenerateTask(random);
        SCOPED_TRACE("task " + std::to_string(i) + ":\n" + FormatTaskFile(task.Sheet));
        const TTaskModel model = SheetModel(task.Sheet);
        const std::optional<TStateGraph> graph = BuildStateGraph(model, model.StateCount());
        ASSERT_TRUE(graph);
        const TReach reach = Reach(task.Check);
        ExpectGraphAgrees(model, *graph, reach.States);
        (graph->GoalReached ? solvable : unsolvable) += 1;
    }
    // The generator gives both kinds often enough for either check to mean something.
    EXPECT_GT(solvable, 100);
    EXPECT_GT(unsolvable, 100);
}

TEST(StateGraph, StopsAtTheLimit) {
    const TTaskModel model = ExampleModel("missionaries-cannibals.tsk");
    EXPECT_FALSE(BuildStateGraph(model, 15));
    EXPECT_TRUE(BuildStateGraph(model, 16));
    EXPECT_EQ(SummarizeLayers(model, 15).Status, TAnalysisStatus::TooBig);
    TStopSource stop;
    stop.RequestStop();
    EXPECT_EQ(SummarizeLayers(model, 16, stop.Token()).Status, TAnalysisStatus::Cancelled);
}

TEST(StateGraph, LabelsNameBothBanksAndTheLoad) {
    const TTaskModel model = ExampleModel("wolf-goat-cabbage.tsk");
    const std::vector<std::string> names{"", "W", "G", "C"};
    EXPECT_EQ(StateLabel(model, model.StartState(), names, "boat", "-"), "W, G, C, boat | -");
    EXPECT_EQ(StateLabel(model, 0, names, "boat", "-"), "- | W, G, C, boat");
    const int32_t goat = model.MoveOf(std::vector<int64_t>{1, 0, 1, 0}).value();
    EXPECT_EQ(StateLabel(model, model.StartState() - goat, names, "boat", "-"), "W, C | G, boat");
    EXPECT_EQ(LoadLabel(model, goat, names, "-"), "G");
    EXPECT_EQ(LoadLabel(model, 1, names, "-"), "-");

    TTaskTables tables;
    tables.AddCharacter("M", 3);
    ASSERT_TRUE(tables.EndCharacters());
    tables.AddRow(std::array{TTaskTables::WildcardSeat, TTaskTables::WildcardSeat});
    const TTaskModel three(std::move(tables));
    const std::vector<std::string> m{"", "M"};
    const int32_t two = three.MoveOf(std::vector<int64_t>{1, 2}).value();
    EXPECT_EQ(StateLabel(three, three.StartState() - two, m, "boat", "-"), "M | M 2, boat");
    EXPECT_EQ(LoadLabel(three, two, m, "-"), "M, M");
}
