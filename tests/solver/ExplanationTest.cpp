// The explanation of an unsolvable task against the reference model on generated tasks, and the
// rules it solves without.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "AnalysisCorpus.h"
#include "solver/Explanation.h"
#include "solver/Solver.h"
#include "solver/StateMemory.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"

// The states reached, the characters that never reach the far bank, every rule whose removal
// solves the task with its length (and no other), and the length with a wider boat.
TEST(Explanation, AgreesWithTheReferenceOnGeneratedTasks) {
    const auto& corpus = GeneratedCorpus();
    int repaired = 0;
    for (const TCorpusTask& task : corpus) {
        if (task.Shortest.Length >= 0) continue;
        SCOPED_TRACE(task.Trace());
        const TCheckTask& check = task.Task.Check;
        const TExplanation explanation = ExplainNoSolution(task.Model);
        ASSERT_EQ(explanation.Status, TAnalysisStatus::Done);
        EXPECT_FALSE(explanation.Solvable);
        const TReach reach = Reach(check);
        EXPECT_EQ(explanation.ReachableStates, reach.States);
        EXPECT_EQ(explanation.StuckCharacters,
                  std::vector<int32_t>(reach.Stuck.begin(), reach.Stuck.end()));
        std::vector<TRuleRepair> repairs;
        for (size_t r = 0; r < check.Rules.size(); ++r) {
            TCheckTask without = check;
            without.Rules.erase(without.Rules.begin() + static_cast<std::ptrdiff_t>(r));
            const int repairedLength = ShortestSolution(without).Length;
            if (repairedLength >= 0) {
                repairs.push_back({static_cast<int32_t>(r), static_cast<uint32_t>(repairedLength)});
            }
        }
        EXPECT_EQ(explanation.RuleRepairs, repairs);
        repaired += !repairs.empty();
        TCheckTask wider = check;
        for (const auto& row : check.Rows) {
            std::vector<int> seats = row;
            seats.push_back(-1);
            AddRowLoads(wider.Counts, seats, wider.Loads);
        }
        const int widerLength = check.Rows.empty() ? -1 : ShortestSolution(wider).Length;
        EXPECT_EQ(explanation.WiderBoatCrossings.has_value(), widerLength >= 0);
        if (explanation.WiderBoatCrossings && widerLength >= 0) {
            EXPECT_EQ(static_cast<int>(*explanation.WiderBoatCrossings), widerLength);
        }
        if (HasFailure()) break;
    }
    // The generator must give unsolvable tasks that some rule's removal solves.
    EXPECT_GT(repaired, static_cast<int>(corpus.size()) / 50);
}

// Only a rule that alone stops some crossing from a reachable state can give a solution when it
// goes, so only those are solved without; characters that never travel cost nothing.
TEST(Explanation, SolvesOnlyWithoutRulesThatStopACrossingAlone) {
    struct TRow {
        const char* Name;
        std::vector<std::pair<std::string, int64_t>> Characters;
        std::vector<std::array<std::string, 3>> Boat;
        std::vector<std::array<std::string, 3>> Rules;  ///< first, second, neutralizer ("" boat)
        uint32_t Solves;
        std::vector<int32_t> Repairs;  ///< the rules whose removal gives a solution
    };
    std::vector<TRow> rows{
        {"each of three rules stops the first crossings alone",
         {{"W", 1}, {"G", 1}, {"C", 1}},
         {{BoatmanSeat(), "", ""}, {BoatmanSeat(), "*", ""}},
         {{"W", "G", ""}, {"G", "C", ""}, {"W", "C", ""}},
         4,
         {0, 1, 2}},
        {"rules that stop crossings only beside their twins are no repairs",
         {{"W", 1}, {"G", 1}, {"C", 1}},
         {{BoatmanSeat(), "", ""}, {BoatmanSeat(), "*", ""}},
         {{"W", "G", ""},
          {"G", "C", ""},
          {"W", "C", ""},
          {"W", "G", ""},
          {"G", "C", ""},
          {"W", "C", ""}},
         1,
         {}},
        {"rules that never apply, on an unloadable character",
         {{"A", 3}, {"D", 1}},
         {{"A", "", ""}, {"A", "A", ""}},
         {},
         1,
         {}},
    };
    // The last row: a hundred rules on characters that never travel, and thousands of those.
    for (int i = 0; i < 3000; ++i) {
        const std::string name = std::string("Z").append(std::to_string(i));
        rows.back().Characters.push_back({name, 0});
        if (i < 100) rows.back().Rules.push_back({"D", name, ""});
    }
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TTaskTables tables;
        for (const auto& [name, count] : row.Characters) tables.AddCharacter(name, count);
        ASSERT_TRUE(tables.EndCharacters());
        for (const auto& seats : row.Boat) AddLoad(tables, seats[0], seats[1], seats[2]);
        for (const auto& rule : row.Rules) {
            tables.AddRule({TRuleKind::Exclusion, tables.FindCharacter(rule[0]),
                            tables.FindCharacter(rule[1]),
                            rule[2].empty() ? 0 : tables.FindCharacter(rule[2])});
        }
        const TTaskModel model(std::move(tables));
        const TExplanation explanation = ExplainNoSolution(model);
        ASSERT_EQ(explanation.Status, TAnalysisStatus::Done);
        ASSERT_FALSE(explanation.Solvable);
        EXPECT_EQ(explanation.Solves, row.Solves);
        std::vector<int32_t> repairs;
        for (const TRuleRepair& repair : explanation.RuleRepairs) repairs.push_back(repair.Rule);
        EXPECT_EQ(repairs, row.Repairs);
    }
}

// A repair search that could need more memory than there is room for is refused before any
// search runs; with room for the largest, every one runs. Three kinds of 60 and one rule that
// stops every crossing: without it, and with the wider boat.
TEST(Explanation, RefusedAtOnceWhenARepairSearchCannotFit) {
    TTaskTables tables;
    for (const char* name : {"A", "B", "C"}) tables.AddCharacter(name, 60);
    ASSERT_TRUE(tables.EndCharacters());
    AddLoad(tables, "*", "", "");
    AddLoad(tables, "*", "*", "");
    tables.AddRule({TRuleKind::Exclusion, 1, 2, 0});
    const TTaskModel model(std::move(tables));
    const uint64_t most = TSolver::MostBytes(model);
    {
        const StateMemory::TBudget budget(StateMemory::Held() + most - 1);
        const TExplanation refused = ExplainNoSolution(model);
        EXPECT_EQ(refused.Status, TAnalysisStatus::TooBig);
        EXPECT_EQ(refused.Solves, 0u);
    }
    const StateMemory::TBudget budget(StateMemory::Held() + most);
    const TExplanation explained = ExplainNoSolution(model);
    ASSERT_EQ(explained.Status, TAnalysisStatus::Done);
    EXPECT_EQ(explained.ReachableStates, 1u);
    EXPECT_EQ(explained.Solves, 2u);
    ASSERT_EQ(explained.RuleRepairs.size(), 1u);
    EXPECT_EQ(explained.RuleRepairs[0].Rule, 0);
    EXPECT_FALSE(explained.WiderBoatCrossings);
}
