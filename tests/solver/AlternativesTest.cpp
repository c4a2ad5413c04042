// The shortest solutions one after another against the reference model's list on generated
// tasks, the classic puzzles' known numbers, and the order of the first of very many.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalysisCorpus.h"
#include "solver/Alternatives.h"
#include "solver/Solver.h"
#include "support/SheetModel.h"

// The same solutions in the same order as the reference, the first of them the one the search
// finds.
TEST(Alternatives, AgreeWithTheReferenceOnGeneratedTasks) {
    const auto& corpus = GeneratedCorpus();
    int solvable = 0;
    for (const TCorpusTask& task : corpus) {
        SCOPED_TRACE(task.Trace());
        const TDistances distances(task.Model);
        const auto alternatives = AllAlternatives(distances, task.Solutions.size());
        EXPECT_EQ(AsLoads(task.Model, alternatives), task.Solutions);
        if (task.Shortest.Length >= 0) {
            ++solvable;
            TSolver solver;
            ASSERT_TRUE(solver.Solve(task.Model));
            const std::vector<int32_t> found = solver.SolutionMoves();
            ASSERT_FALSE(alternatives.empty());
            EXPECT_EQ(alternatives.front(), found);
        }
        if (HasFailure()) break;
    }
    // The generator must give solvable tasks often enough for the comparison to mean something.
    EXPECT_GT(solvable, static_cast<int>(corpus.size()) / 5);
}

TEST(Alternatives, ClassicPuzzlesHaveTheirKnownNumbersOfShortestSolutions) {
    for (const TClassicPuzzle& puzzle : ClassicPuzzles) {
        SCOPED_TRACE(puzzle.File);
        const TTaskModel model = SheetModel(ExampleSheet(puzzle.File));
        const TDistances distances(model);
        EXPECT_EQ(AllAlternatives(distances, 1000).size(), puzzle.Solutions);
    }
}

// Where the solutions outnumber any integer type, the first ones still come in order: every A
// first, then the last A and the first B swapped.
TEST(Alternatives, FirstOfCountsBeyondTheWidthOfIntegersComeInOrder) {
    for (const int64_t each : {34, 100}) {
        SCOPED_TRACE(each);
        const TTaskModel model = OneAtATime(each);
        const TDistances distances(model);
        const auto first = AllAlternatives(distances, 2);
        ASSERT_EQ(first.size(), 2u);
        TSolver solver;
        ASSERT_TRUE(solver.Solve(model));
        EXPECT_EQ(first[0], solver.SolutionMoves());
        const size_t lastA = static_cast<size_t>(2 * each - 2);
        EXPECT_EQ(first[0][lastA], 3);
        EXPECT_EQ(first[1][lastA], first[0][lastA + 2]);
        EXPECT_EQ(first[1][lastA + 2], 3);
    }
}
