// The count of shortest solutions against the reference model on generated tasks, the classic
// puzzles' known numbers, and counts wider than any integer type.

#include <gtest/gtest.h>

#include <string>

#include "AnalysisCorpus.h"
#include "solver/Counting.h"
#include "solver/StopFlag.h"
#include "support/SheetModel.h"

TEST(Counting, AgreesWithTheReferenceOnGeneratedTasks) {
    const auto& corpus = GeneratedCorpus();
    int counted = 0;
    int manySolutions = 0;
    for (const TCorpusTask& task : corpus) {
        SCOPED_TRACE(task.Trace());
        const TDistances distances(task.Model);
        const TShortestCount count = CountShortestSolutions(distances);
        ASSERT_EQ(count.Status, TAnalysisStatus::Done);
        EXPECT_EQ(count.Length, distances.Distance(task.Model.StartState()));
        if (task.AllSolutions) {
            ++counted;
            EXPECT_EQ(count.Solutions, TBigCount(task.Solutions.size()));
            manySolutions += task.Solutions.size() > 1;
        }
        if (HasFailure()) break;
    }
    // The generator must give the count something to compare.
    const auto tasks = static_cast<int>(corpus.size());
    EXPECT_GT(counted, tasks / 2);
    EXPECT_GT(manySolutions, tasks / 20);
}

TEST(Counting, ClassicPuzzlesHaveTheirKnownNumbersOfShortestSolutions) {
    for (const TClassicPuzzle& puzzle : ClassicPuzzles) {
        SCOPED_TRACE(puzzle.File);
        const TTaskModel model = SheetModel(ExampleSheet(puzzle.File));
        const TDistances distances(model);
        const TShortestCount count = CountShortestSolutions(distances);
        EXPECT_EQ(count.Length, puzzle.Crossings);
        EXPECT_EQ(count.Solutions.ToString(), std::to_string(puzzle.Solutions));
    }
}

// Every order of the two kinds is a shortest solution, C(2n, n) of them: n = 34 passes 2^64,
// n = 100 passes 2^128.
TEST(Counting, CountsBeyondTheWidthOfIntegersAreExact) {
    struct TRow {
        int64_t Each;
        const char* Solutions;
    };
    for (const TRow& row :
         {TRow{34, "28453041475240576740"},
          TRow{100, "90548514656103281165404177077484163874504589675413336841320"}}) {
        SCOPED_TRACE(row.Each);
        const TTaskModel model = OneAtATime(row.Each);
        const TDistances distances(model);
        const TShortestCount count = CountShortestSolutions(distances);
        EXPECT_EQ(count.Length, static_cast<uint32_t>(4 * row.Each - 1));
        EXPECT_EQ(count.Solutions.ToString(), row.Solutions);
        EXPECT_FALSE(count.Solutions.FitsUint64());
    }
}

TEST(Counting, CancelledDistancesGiveACancelledCount) {
    const TTaskModel model = SheetModel(ExampleSheet("missionaries-cannibals.tsk"));
    TStopSource stop;
    stop.RequestStop();
    const TDistances distances(model, stop.Token());
    EXPECT_EQ(CountShortestSolutions(distances).Status, TAnalysisStatus::Cancelled);
}
