// The analyses against the reference model on thousands of generated tasks, and the classic
// puzzles' known facts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver/Alternatives.h"
#include "solver/Counting.h"
#include "solver/Distances.h"
#include "solver/Explanation.h"
#include "solver/SequenceCheck.h"
#include "solver/SolveTask.h"
#include "solver/TaskFile.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"
#include "support/RandomTask.h"
#include "support/ReferenceModel.h"
#include "support/SheetModel.h"

namespace {

// Each move value goes through the model's Passengers, and the order of paths and of crossings is
// kept, so the result can be compared position by position with the load vectors of the reference
// model.
std::vector<std::vector<TLoad>> AsLoads(const TTaskModel& model,
                                        const std::vector<std::vector<int32_t>>& paths) {
    std::vector<std::vector<TLoad>> loads;
    for (const auto& path : paths) {
        loads.emplace_back();
        for (const int32_t move : path) loads.back().push_back(model.Passengers(move));
    }
    return loads;
}

// The callback gets only a view of the path, so each one is copied into a vector of its own before
// the next is asked for by returning true. Fewer than `limit` paths come back when the task has
// fewer, and none when it has no solution.
std::vector<std::vector<int32_t>> AllAlternatives(const TDistances& distances, uint64_t limit) {
    std::vector<std::vector<int32_t>> paths;
    ForEachShortestSolution(distances, limit, [&](std::span<const int32_t> path) {
        paths.emplace_back(path.begin(), path.end());
        return true;
    });
    return paths;
}

TTaskSheet ExampleSheet(const std::string& file) {
    TTaskSheet sheet;
    ReadTaskFile(std::string(FERRYWISE_SOURCE_DIR) + "/examples/" + file, sheet);
    return sheet;
}

// A written sequence for the checker: a walk of random loads, mostly legal ones, now and then a
// load from the wrong bank, in the wrong direction, or one that no row gives.
std::vector<TWrittenLoad> RandomWalk(std::mt19937& random, const TCheckTask& task,
                                     const std::vector<std::vector<TLoad>>& solutions) {
    auto roll = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<TWrittenLoad> walk;
    // One walk in three, where the task has solutions, starts with part of a shortest one. Random
    // loads alone would seldom get far without a fault, and the comparisons for clean sequences
    // need some that do.
    if (!solutions.empty() && roll(0, 2) == 0) {
        const auto& solution =
            solutions[static_cast<size_t>(roll(0, static_cast<int>(solutions.size()) - 1))];
        // Both ends are included: 0 keeps nothing, and the full size keeps a whole solution, which
        // stands at the goal if no random step follows.
        const size_t keep = static_cast<size_t>(roll(0, static_cast<int>(solution.size())));
        for (size_t i = 0; i < keep; ++i) walk.push_back({i % 2 == 0, solution[i]});
    }
    for (int step = roll(0, 8); step > 0; --step) {
        // The direction follows the length of the walk so far, so the steps go on alternating
        // after a kept prefix. After three kept crossings, for example, the next one has index 3
        // and goes back.
        TWrittenLoad crossing{walk.size() % 2 == 0, {}};
        // Five times in six the load is one the boat can take, though its passengers may stand on
        // the other bank. An empty list of loads must be tested first, as the index range would
        // otherwise end at -1.
        if (!task.Loads.empty() && roll(0, 5) != 0) {
            crossing.Load =
                task.Loads[static_cast<size_t>(roll(0, static_cast<int>(task.Loads.size()) - 1))];
        } else {
            // A load made up digit by digit, 0 to 2 of each character. It may match no row of the
            // boat and may ask for more of a character than the task has.
            crossing.Load.assign(task.Counts.size(), 0);
            for (int64_t& n : crossing.Load) n = roll(0, 2);
        }
        // One crossing in sixteen is turned round. The next one takes its direction from its index
        // again, so a single flip breaks the alternation at one place.
        if (roll(0, 15) == 0) crossing.Outward = !crossing.Outward;
        walk.push_back(crossing);
    }
    return walk;
}

}  // namespace

TEST(Analysis, AgreesWithTheReferenceOnGeneratedTasks) {
    // The fixed seed makes a failing task number point to the same task on the next run of the
    // same build. The walks draw from the same generator as the tasks, so adding or removing a
    // draw anywhere in the loop changes all the tasks after it.
    std::mt19937 random(20261218);
    constexpr int Tasks = 3000;
    int solvable = 0;
    int counted = 0;
    int manySolutions = 0;
    int faults = 0;
    int hints = 0;
    int repaired = 0;
    for (int i = 0; i < Tasks; ++i) {
        const TTestTask task = GenerateTask(random);
        SCOPED_TRACE("task " + std::to_string(i) + ":\n" + FormatTaskFile(task.Sheet));
        const TTaskModel model = SheetModel(task.Sheet);
        const TDistances distances(model);
        // A fatal check, since everything below reads this table.
        ASSERT_EQ(distances.Status(), TAnalysisStatus::Done);

        const TBfsResult shortest = ShortestSolution(task.Check);
        const uint32_t length = distances.Distance(model.StartState());
        // The table marks a start without a solution as Unreachable, the reference as -1. The
        // mapping brings both to one form, so solvability and length are compared in a single
        // step.
        ASSERT_EQ(length == TDistances::Unreachable ? -1 : static_cast<int>(length),
                  shortest.Length);

        bool complete = false;
        // The reference stops at 20,000 solutions and says through `complete` whether that was all
        // of them. Only a complete list has a size that the exact count can be held against; a cut
        // one still serves for the order of the alternatives.
        const auto expected = AllShortestSolutions(task.Check, 20000, &complete);
        const TShortestCount count = CountShortestSolutions(distances);
        ASSERT_EQ(count.Status, TAnalysisStatus::Done);
        EXPECT_EQ(count.Length, length);
        if (complete) {
            ++counted;
            EXPECT_EQ(count.Solutions, TBigCount(expected.size()));
            manySolutions += expected.size() > 1;
        }
        // The limit is the size of the reference's list, so both end at the same place even when
        // it was cut short. The vectors are compared by position, which makes the order of the
        // solutions part of the contract and not only their set.
        const auto alternatives = AllAlternatives(distances, expected.size());
        EXPECT_EQ(AsLoads(model, alternatives), expected);

        if (shortest.Length >= 0) {
            ++solvable;
            // The solver finds its solution separately from the distance table, yet it must be the
            // very one the alternatives list first.
            TSolver solver;
            ASSERT_TRUE(solver.Solve(model));
            const std::vector<int32_t> found = solver.SolutionMoves();
            ASSERT_FALSE(alternatives.empty());
            EXPECT_EQ(alternatives.front(), found);
        }

        for (int walk = 0; walk < 3; ++walk) {
            const std::vector<TWrittenLoad> written = RandomWalk(random, task.Check, expected);
            std::vector<TWrittenCrossing> crossings;
            for (const TWrittenLoad& w : written) crossings.push_back({w.Outward, w.Load});
            const TReplay reference = ReplayWritten(task.Check, written);
            const TSequenceVerdict verdict = CheckSequence(distances, crossings);
            // The kinds of fault are compared by name, as the reference gives text. The check is
            // fatal because the fields read below depend on which fault was found.
            ASSERT_EQ(FaultName(verdict.Fault), reference.Fault);
            EXPECT_EQ(verdict.FaultAt, reference.At);
            // The breach is filled in for a broken rule, so its presence is asserted before it is
            // dereferenced. The bank is compared as well as the rule, since one rule can be broken
            // on either side.
            if (verdict.Fault == TCrossingFault::Rule) {
                ASSERT_TRUE(verdict.Breach);
                EXPECT_EQ(verdict.Breach->Rule, reference.Rule);
                EXPECT_EQ(verdict.Breach->Bank == TBank::Far, reference.FarBank);
            }
            // The length, goal, distance and hint are compared only for sequences without a fault.
            if (verdict.Fault != TCrossingFault::None) {
                ++faults;
                continue;
            }
            EXPECT_EQ(verdict.Length, crossings.size());
            EXPECT_EQ(verdict.AtGoal, reference.AtGoal);
            EXPECT_EQ(verdict.Shortest, length);
            EXPECT_EQ(verdict.Remaining == TDistances::Unreachable
                          ? -1
                          : static_cast<int>(verdict.Remaining),
                      reference.Remaining);
            std::vector<TLoad> hint;
            // Here Move is an index into the model's Moves, unlike the paths of AsLoads, which
            // hold the move values themselves. Passing the index straight to Passengers would read
            // the wrong load.
            for (const TCrossing& c : verdict.Hint) {
                hint.push_back(model.Passengers(model.Moves()[static_cast<size_t>(c.Move)]));
            }
            EXPECT_EQ(hint, reference.BestNext);
            hints += !hint.empty();
        }

        // What follows explains why a task has no solution, so solvable tasks end here.
        if (shortest.Length >= 0) continue;
        const TExplanation explanation = ExplainNoSolution(model);
        ASSERT_EQ(explanation.Status, TAnalysisStatus::Done);
        EXPECT_FALSE(explanation.Solvable);
        const TReach reach = Reach(task.Check);
        EXPECT_EQ(explanation.ReachableStates, reach.States);
        EXPECT_EQ(explanation.StuckCharacters,
                  std::vector<int32_t>(reach.Stuck.begin(), reach.Stuck.end()));
        // Every rule whose removal solves the task is named with its length, and no other.
        std::vector<TRuleRepair> repairs;
        for (size_t r = 0; r < task.Check.Rules.size(); ++r) {
            // Each rule is taken out of a fresh copy, so one rule at a time is missing and `r`
            // remains its number in the full task. The repairs are collected in rising order of
            // that number, and the explanation must list them the same way.
            TCheckTask without = task.Check;
            without.Rules.erase(without.Rules.begin() + static_cast<std::ptrdiff_t>(r));
            const int repairedLength = ShortestSolution(without).Length;
            if (repairedLength >= 0) {
                repairs.push_back({static_cast<int32_t>(r), static_cast<uint32_t>(repairedLength)});
            }
        }
        EXPECT_EQ(explanation.RuleRepairs, repairs);
        repaired += !repairs.empty();
        TCheckTask wider = task.Check;
        // The wider boat keeps all the loads it had and gains those of every row with one more
        // seat, entered as -1.
        for (const auto& row : task.Check.Rows) {
            std::vector<int> seats = row;
            seats.push_back(-1);
            AddRowLoads(wider.Counts, seats, wider.Loads);
        }
        // A task without rows has nothing to widen, so no search is made and the explanation must
        // offer no wider boat either.
        const int widerLength = task.Check.Rows.empty() ? -1 : ShortestSolution(wider).Length;
        EXPECT_EQ(explanation.WiderBoatCrossings.has_value(), widerLength >= 0);
        if (explanation.WiderBoatCrossings && widerLength >= 0) {
            EXPECT_EQ(static_cast<int>(*explanation.WiderBoatCrossings), widerLength);
        }
        if (HasFailure()) break;
    }
    // The generator must give every case something to compare.
    EXPECT_GT(solvable, Tasks / 5);
    // These bounds guard the test itself: with 3,000 tasks, more than 1,500 must have a fully
    // listed set of solutions and more than 60 a rule whose removal helps. If a change to the
    // generator made such cases rare, the comparisons above would pass while checking little.
    EXPECT_GT(counted, Tasks / 2);
    EXPECT_GT(manySolutions, Tasks / 20);
    EXPECT_GT(faults, Tasks / 2);
    EXPECT_GT(hints, Tasks / 20);
    EXPECT_GT(repaired, Tasks / 50);
}

namespace {

// A generated task whose names may repeat, as a file would give it.
TTaskModel NamedModel(const TGeneratedTask& task) {
    TTaskTables tables;
    // Characters are added first and closed with EndCharacters before any load or rule names them;
    // the other tests that fill tables keep this order too.
    for (const auto& [name, count] : task.Characters) tables.AddCharacter(name, count);
    EXPECT_TRUE(tables.EndCharacters());
    for (const auto& row : task.Boat) AddLoad(tables, row[0], row[1], row[2]);
    for (const auto& names : task.Rules) {
        // Only kinds 0 and 1 have a counterpart in the choice below, so rules of other kinds are
        // left out. The reference is later built from the finished model, so both sides lack the
        // same rules.
        if (names.Kind > 1) continue;
        // Characters are numbered from 1, which leaves 0 free to mean a rule without a
        // neutralizer.
        tables.AddRule({names.Kind == 0 ? TRuleKind::Exclusion : TRuleKind::Outnumbering,
                        tables.FindCharacter(names.First), tables.FindCharacter(names.Second),
                        names.Neutralizer.empty() ? 0 : tables.FindCharacter(names.Neutralizer)});
    }
    return TTaskModel(std::move(tables));
}

// Builds the reference's task from the model and not from the generated text, so both sides judge
// the same loads and rules. Character k lands at index k - 1 of Counts, while the rules keep
// numbers that start at 1.
TCheckTask ReferenceOf(const TTaskModel& model) {
    TCheckTask task;
    for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
        task.Counts.push_back(model.Character(k).Count);
    }
    for (const int32_t move : model.Moves()) task.Loads.push_back(model.Passengers(move));
    for (const TRule& rule : model.Rules()) {
        task.Rules.push_back(
            {static_cast<int>(rule.Kind), rule.First, rule.Second, rule.Neutralizer});
    }
    return task;
}

// A load as a written line names it: every passenger by the first character of its name.
TLoad ByName(const TTaskModel& model, const TLoad& load) {
    // With characters A, B, A and the load {1, 0, 1}, both A are added up under the first, giving
    // {2, 0, 0}. The sum may be more than the first A has, which is why such a load cannot be
    // taken literally.
    TLoad named(load.size(), 0);
    for (size_t k = 0; k < load.size(); ++k) {
        // The index is raised by one to ask the model, whose characters count from 1, and lowered
        // again to store the sum.
        const int32_t first =
            model.FindCharacter(model.Character(static_cast<int32_t>(k + 1)).Name);
        named[static_cast<size_t>(first - 1)] += load[k];
    }
    return named;
}

}  // namespace

// Characters that share a name cannot be told apart in writing, so a written sequence is right
// when some reading of its names is: the program's own solutions, whichever of the namesakes
// they carry, and the first fault only where no reading is left. A brute force over every
// reading is the reference.
TEST(Analysis, CrossingsWrittenByNamesAreReadAnyWayTheNamesAllow) {
    std::mt19937 random(20261217);
    int shared = 0;
    int solutions = 0;
    int strictWouldFail = 0;
    int walks = 0;
    for (int i = 0; i < 6000 && !HasFailure(); ++i) {
        const TGeneratedTask generated = GenerateSearchTask(random);
        const TTaskModel model = NamedModel(generated);
        // The reference tries every reading of the names, so large tasks are passed over to keep
        // that search short.
        if (model.StateCount() > 1024 || model.Moves().size() > 40) continue;
        std::vector<int> names;
        for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
            // Each character is entered under the number its name leads to. A, B, A gives {1, 2,
            // 1}: two distinct numbers for three characters, which is how the check below
            // recognises a task with namesakes.
            names.push_back(model.FindCharacter(model.Character(k).Name));
        }
        if (std::set<int>(names.begin(), names.end()).size() == names.size()) continue;
        ++shared;
        SCOPED_TRACE("task " + std::to_string(i));
        const TCheckTask reference = ReferenceOf(model);
        const TDistances distances(model);
        const uint32_t shortest = distances.Distance(model.StartState());

        std::vector<std::vector<TWrittenLoad>> sequences;
        // Up to four of the program's own solutions are rewritten by names. That loses which
        // namesake travelled, and the checker must accept them all the same. A task without a
        // solution adds none here and is tested by the random walks alone.
        ForEachShortestSolution(distances, 4, [&](std::span<const int32_t> moves) {
            sequences.emplace_back();
            for (size_t r = 0; r < moves.size(); ++r) {
                sequences.back().push_back({r % 2 == 0, ByName(model, model.Passengers(moves[r]))});
            }
            return true;
        });
        // Sequences below this index are solutions and must reach the goal; those from it on are
        // random and may fail.
        const size_t ownSolutions = sequences.size();
        for (int walk = 0; walk < 4; ++walk) {
            std::vector<TWrittenLoad> written;
            for (int step = std::uniform_int_distribution<int>(0, 10)(random); step > 0; --step) {
                // One load in six holds the same number, 0 or 1, of every character, whether or
                // not the boat can take it; the others come from the model's moves. An empty list
                // of loads has to be ruled out before the remainder by its size is taken.
                TLoad load = reference.Loads.empty() || random() % 6 == 0
                                 ? TLoad(names.size(), random() % 2)
                                 : reference.Loads[random() % reference.Loads.size()];
                written.push_back({written.size() % 2 == 0, ByName(model, load)});
            }
            sequences.push_back(written);
        }
        for (size_t s = 0; s < sequences.size(); ++s) {
            const std::vector<TWrittenLoad>& written = sequences[s];
            std::vector<TWrittenCrossing> crossings;
            for (const TWrittenLoad& w : written) crossings.push_back({w.Outward, w.Load});
            const TSequenceVerdict verdict = CheckSequence(distances, crossings);
            const TReplay expected = ReplayNamed(reference, names, written);
            ASSERT_EQ(FaultName(verdict.Fault), expected.Fault) << "sequence " << s;
            EXPECT_EQ(verdict.FaultAt, expected.At);
            // Counts the sequences on which a replay that takes the loads literally, with all
            // namesakes under the first, reports another fault. A high count shows that the
            // freedom of reading really decides results here.
            strictWouldFail += ReplayWritten(reference, written).Fault != expected.Fault;
            if (s < ownSolutions) {
                ++solutions;
                EXPECT_TRUE(verdict.AtGoal);
                EXPECT_EQ(verdict.Length, shortest);
                continue;
            }
            ++walks;
            // Where no reading is left there is no position to compare, so only the fault and its
            // place count.
            if (!expected.Fault.empty()) continue;
            EXPECT_EQ(verdict.AtGoal, expected.AtGoal);
            EXPECT_EQ(verdict.Remaining == TDistances::Unreachable
                          ? -1
                          : static_cast<int>(verdict.Remaining),
                      expected.Remaining);
            // Several readings may fit, so the hints are not compared with one fixed list. Each
            // must instead lead one crossing nearer the goal: with 5 remaining, the state it
            // reaches has to lie at distance 4.
            for (const TCrossing& best : verdict.Hint) {
                EXPECT_EQ(distances.Distance(best.Next) + 1, verdict.Remaining);
            }
        }
    }
    // The generator must give namesakes, solutions and sequences a first-of-name reading fails.
    EXPECT_GT(shared, 500);
    EXPECT_GT(solutions, 500);
    EXPECT_GT(walks, 2000);
    EXPECT_GT(strictWouldFail, 300);
}

// Only a rule that alone stops some crossing from a reachable state can give a solution when it
// goes, so only those are solved without; characters that never travel cost nothing.
TEST(Analysis, ExplanationSolvesOnlyWithoutRulesThatStopACrossingAlone) {
    struct TRow {
        const char* Name;
        std::vector<std::pair<std::string, int64_t>> Characters;
        std::vector<std::array<std::string, 3>> Boat;
        std::vector<std::array<std::string, 3>> Rules;  ///< first, second, neutralizer ("" boat)
        // How many times the explanation solved the task or a variant of it; it shows that
        // needless attempts were left out, which the repairs alone would not.
        uint32_t Solves;
        std::vector<int32_t> Repairs;  ///< the rules whose removal gives a solution
    };
    // In the first row, taking W leaves G with C, taking G leaves W with C, and taking C leaves W
    // with G, so each rule stops one crossing by itself: one solve of the full task and three
    // without a rule make 4. In the second, every rule has a twin that still forbids the crossing
    // when the other goes, so nothing beyond the first solve is worthwhile. In the third, no row
    // of the boat takes D, so no removal can help.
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
        // A count of 0 gives a character only one possible digit, so these thousands add no
        // arrangements: the boat, three A and one D still make 2 × 4 × 2 = 16. The rules name
        // characters that stand on neither bank, so they cannot stop a crossing.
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
        // Only the numbers of the rules are compared here; the lengths of the repaired solutions
        // are checked on the generated tasks.
        for (const TRuleRepair& repair : explanation.RuleRepairs) repairs.push_back(repair.Rule);
        EXPECT_EQ(repairs, row.Repairs);
    }
}

TEST(Analysis, ClassicPuzzlesHaveTheirKnownNumbersOfShortestSolutions) {
    struct TRow {
        const char* File;
        uint32_t Length;
        uint64_t Solutions;
    };
    for (const TRow& row :
         {TRow{"wolf-goat-cabbage.tsk", 7, 2}, TRow{"missionaries-cannibals.tsk", 11, 4}}) {
        SCOPED_TRACE(row.File);
        const TTaskModel model = SheetModel(ExampleSheet(row.File));
        const TDistances distances(model);
        const TShortestCount count = CountShortestSolutions(distances);
        EXPECT_EQ(count.Length, row.Length);
        EXPECT_EQ(count.Solutions.ToString(), std::to_string(row.Solutions));
        // The limit lies far above both known numbers, so the listing must end by itself, and its
        // size confirms the count by a second route.
        EXPECT_EQ(AllAlternatives(distances, 1000).size(), row.Solutions);
    }
}

// Two kinds that cross one at a time, the boat coming back empty: every order of the kinds is a
// shortest solution, C(2n, n) of them. n = 34 passes 2^64, n = 100 passes 2^128.
TEST(Analysis, CountsBeyondTheWidthOfIntegersAreExact) {
    // The expected counts are decimal text because they do not fit a built-in 64-bit integer.
    struct TRow {
        int64_t Each;
        const char* Solutions;
    };
    for (const TRow& row :
         {TRow{34, "28453041475240576740"},
          TRow{100, "90548514656103281165404177077484163874504589675413336841320"}}) {
        SCOPED_TRACE(row.Each);
        TTaskTables tables;
        tables.AddCharacter("A", row.Each);
        tables.AddCharacter("B", row.Each);
        ASSERT_TRUE(tables.EndCharacters());
        AddLoad(tables, "*", "", "");
        AddLoad(tables, BoatmanSeat(), "", "");
        const TTaskModel model(std::move(tables));
        const TDistances distances(model);
        const TShortestCount count = CountShortestSolutions(distances);
        // Each of the 2n passengers needs a crossing out, and the boat returns after all but the
        // last: 2n + 2n - 1. For n = 34 that is 68 + 67 = 135.
        EXPECT_EQ(count.Length, static_cast<uint32_t>(4 * row.Each - 1));
        EXPECT_EQ(count.Solutions.ToString(), row.Solutions);
        EXPECT_FALSE(count.Solutions.FitsUint64());
        // The first alternatives: every A first, then the last A and the first B swapped.
        const auto first = AllAlternatives(distances, 2);
        ASSERT_EQ(first.size(), 2u);
        TSolver solver;
        ASSERT_TRUE(solver.Solve(model));
        EXPECT_EQ(first[0], solver.SolutionMoves());
        // Outward crossings have even indices, so the n-th A travels at 2(n - 1): index 66 for n =
        // 34, with the first B at 68. Move 3 is the boat, weight 1, plus one A, weight 2.
        const size_t lastA = static_cast<size_t>(2 * row.Each - 2);
        EXPECT_EQ(first[0][lastA], 3);
        EXPECT_EQ(first[1][lastA], first[0][lastA + 2]);
        EXPECT_EQ(first[1][lastA + 2], 3);
    }
}

// The table keeps distances in a byte: they must come out whole far beyond 255 crossings, next to
// states that cannot reach the goal at all. A plain pass from the goal with whole distances is
// the reference, for a sample of the states.
TEST(Analysis, DistancesOfHundredsOfCrossingsAreWhole) {
    // Each row is large enough for long distances, and the rows differ in whether a rule cuts some
    // states off from the goal.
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
        // The numbers 1, 2 and 3 are A, B and C in the order they were added, so C is the
        // neutralizer.
        if (row.Rule >= 0) tables.AddRule(TRule{static_cast<TRuleKind>(row.Rule), 1, 2, 3});
        const TTaskModel model(std::move(tables));
        const TDistances distances(model);
        ASSERT_EQ(distances.Status(), TAnalysisStatus::Done);

        // States are numbered from 0, the goal, up to the start, which has the highest number, so
        // this size gives every state a place. With 150 each that is 2 × 151 × 151 × 2 = 91,204
        // entries.
        std::vector<uint32_t> plain(static_cast<size_t>(model.StartState()) + 1,
                                    TDistances::Unreachable);
        std::vector<int32_t> queue{0};
        plain[0] = 0;
        // The queue grows while it is read, so it is walked by index; an iterator could be left
        // dangling by push_back. States enter in order of distance, so the first visit to a state
        // gives its shortest one and later visits are ignored. Counting from the goal gives
        // distances to it because a crossing can be undone by the same load.
        for (size_t read = 0; read < queue.size(); ++read) {
            const int32_t s = queue[read];
            model.ForEachCrossing(s, [&](TCrossing crossing) {
                if (plain[static_cast<size_t>(crossing.Next)] != TDistances::Unreachable) return;
                plain[static_cast<size_t>(crossing.Next)] = plain[static_cast<size_t>(s)] + 1;
                queue.push_back(crossing.Next);
            });
        }
        // Every state that reaches the goal is queued exactly once, the goal included, so the size
        // of the queue is their number.
        EXPECT_EQ(distances.StatesReachingGoal(), queue.size());
        uint32_t longest = 0;
        // The step is odd, so the sample alternates between states with the boat on either bank,
        // which is the lowest digit of a state.
        for (int32_t s = 0; s <= model.StartState(); s += 7) {
            const uint32_t expected = plain[static_cast<size_t>(s)];
            ASSERT_EQ(distances.Distance(s), expected) << "state " << s;
            EXPECT_EQ(distances.CanReach(s), expected != TDistances::Unreachable);
            if (expected == TDistances::Unreachable) continue;
            longest = std::max(longest, expected);
            std::vector<TCrossing> best;
            // The expected crossings are gathered in the order ForEachCrossing gives them, and the
            // table must return the same order. At the goal the expected distance is 0 and no
            // neighbour matches, so the list must be empty there.
            model.ForEachCrossing(s, [&](TCrossing crossing) {
                if (plain[static_cast<size_t>(crossing.Next)] + 1 == expected) {
                    best.push_back(crossing);
                }
            });
            EXPECT_EQ(distances.BestCrossings(s), best) << "state " << s;
        }
        // Shows that the sample really met long distances. The bounds 590 and 350 lie beyond 255,
        // the most a byte can hold.
        EXPECT_GE(longest, row.Longest);
    }
}

TEST(Analysis, BigCountAddsAndWritesExactly) {
    TBigCount value(1);
    // The same object stands on both sides of the addition, so no digit may be overwritten before
    // it has been read for the second time.
    for (int i = 0; i < 200; ++i) value += value;  // 2^200
    EXPECT_EQ(value.ToString(), "1606938044258990275541962092341162602522202993782792835301376");
    TBigCount max(UINT64_MAX);
    max += TBigCount(1);
    EXPECT_EQ(max.ToString(), "18446744073709551616");
    EXPECT_LT(TBigCount(UINT64_MAX), max);
    // The zeros after the leading one must all be written, though each is an empty digit.
    EXPECT_EQ(TBigCount(1000000000).ToString(), "1000000000");
    EXPECT_EQ(TBigCount().ToString(), "0");
    EXPECT_EQ(TBigCount(123456789012345678).ToUint64(), 123456789012345678u);
}

TEST(Analysis, StopRequestCancelsTheDistances) {
    const TTaskModel model = SheetModel(ExampleSheet("missionaries-cannibals.tsk"));
    std::stop_source stop;
    // The stop is requested before the table is built, so the outcome does not depend on timing.
    stop.request_stop();
    const TDistances distances(model, stop.get_token());
    EXPECT_EQ(distances.Status(), TAnalysisStatus::Cancelled);
    // This puzzle has a solution, so the negative answer comes from the cancelled table and not
    // from the task. The count must pass the cancellation on and not report a number.
    EXPECT_FALSE(distances.CanReach(model.StartState()));
    EXPECT_EQ(CountShortestSolutions(distances).Status, TAnalysisStatus::Cancelled);
}
