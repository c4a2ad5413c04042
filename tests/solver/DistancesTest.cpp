// The distances to the goal against the reference model on generated tasks and against a plain
// pass from the goal far beyond 255 crossings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnalysisCorpus.h"
#include "solver/Distances.h"
#include "solver/StopFlag.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"
#include "support/SheetModel.h"

TEST(Distances, AgreeWithTheReferenceOnGeneratedTasks) {
    for (const TCorpusTask& task : GeneratedCorpus()) {
        SCOPED_TRACE(task.Trace());
        const TDistances distances(task.Model);
        ASSERT_EQ(distances.Status(), TAnalysisStatus::Done);
        const uint32_t length = distances.Distance(task.Model.StartState());
        ASSERT_EQ(length == TDistances::Unreachable ? -1 : static_cast<int>(length),
                  task.Shortest.Length);
    }
}

// The table keeps distances in a byte: they must come out whole far beyond 255 crossings, next to
// states that cannot reach the goal at all. A plain pass from the goal with whole distances is
// the reference, for a sample of the states.
TEST(Distances, OfHundredsOfCrossingsAreWhole) {
    struct TRow {
        int64_t Each;
        int Rule;          ///< -1: none; else the kind of rule A, B
        uint32_t Longest;  ///< the farthest state reaching the goal lies at least this far
    };
    for (const TRow& row : {TRow{150, -1, 590}, TRow{120, 1, 230}, TRow{90, 0, 350}}) {
        SCOPED_TRACE(std::to_string(row.Each) + " each, rule " + std::to_string(row.Rule));
        TTaskTables tables;
        tables.AddCharacter("A", row.Each);
        tables.AddCharacter("B", row.Each);
        tables.AddCharacter("C", 1);
        ASSERT_TRUE(tables.EndCharacters());
        AddLoad(tables, "*");
        AddLoad(tables, "*", "*");
        if (row.Rule >= 0) tables.AddRule(TRule{static_cast<TRuleKind>(row.Rule), 1, 2, 3});
        const TTaskModel model(std::move(tables));
        const TDistances distances(model);
        ASSERT_EQ(distances.Status(), TAnalysisStatus::Done);

        std::vector<uint32_t> plain(static_cast<size_t>(model.StartState()) + 1,
                                    TDistances::Unreachable);
        std::vector<int32_t> queue{0};
        plain[0] = 0;
        for (size_t read = 0; read < queue.size(); ++read) {
            const int32_t s = queue[read];
            model.ForEachCrossing(s, [&](TCrossing crossing) {
                if (plain[static_cast<size_t>(crossing.Next)] != TDistances::Unreachable) return;
                plain[static_cast<size_t>(crossing.Next)] = plain[static_cast<size_t>(s)] + 1;
                queue.push_back(crossing.Next);
            });
        }
        EXPECT_EQ(distances.StatesReachingGoal(), queue.size());
        uint32_t longest = 0;
        for (int32_t s = 0; s <= model.StartState(); s += 7) {
            const uint32_t expected = plain[static_cast<size_t>(s)];
            ASSERT_EQ(distances.Distance(s), expected) << "state " << s;
            EXPECT_EQ(distances.CanReach(s), expected != TDistances::Unreachable);
            if (expected == TDistances::Unreachable) continue;
            longest = std::max(longest, expected);
            std::vector<TCrossing> best;
            model.ForEachCrossing(s, [&](TCrossing crossing) {
                if (plain[static_cast<size_t>(crossing.Next)] + 1 == expected) {
                    best.push_back(crossing);
                }
            });
            EXPECT_EQ(distances.BestCrossings(s), best) << "state " << s;
        }
        EXPECT_GE(longest, row.Longest);
    }
}

TEST(Distances, StopRequestCancelsThem) {
    const TTaskModel model = SheetModel(ExampleSheet("missionaries-cannibals.tsk"));
    TStopSource stop;
    stop.RequestStop();
    const TDistances distances(model, stop.Token());
    EXPECT_EQ(distances.Status(), TAnalysisStatus::Cancelled);
    EXPECT_FALSE(distances.CanReach(model.StartState()));
}
