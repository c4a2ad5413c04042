// The check of a written sequence and its hint against the reference model's replay on
// generated tasks, and crossings written by names that several characters share.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "AnalysisCorpus.h"
#include "solver/Alternatives.h"
#include "solver/SequenceCheck.h"
#include "support/CheckSequence.h"
#include "support/SheetModel.h"

namespace {

std::vector<TWrittenCrossing> Crossings(const std::vector<TWrittenLoad>& written) {
    std::vector<TWrittenCrossing> crossings;
    for (const TWrittenLoad& w : written) crossings.push_back({w.Outward, w.Load});
    return crossings;
}

// The reference reading of a model: counts, loads and rules as plain vectors.
TCheckTask ReferenceOf(const TTaskModel& model) {
    TCheckTask task;
    for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
        task.Counts.push_back(model.Character(k).Count);
    }
    for (const int32_t move : model.Moves())
        task.Loads.push_back(ReferenceLoad(model.Passengers(move)));
    for (const TRule& rule : model.Rules()) {
        task.Rules.push_back(
            {static_cast<int>(rule.Kind), rule.First, rule.Second, rule.Neutralizer});
    }
    return task;
}

// A load as a written line names it: every passenger by the first character of its name.
TLoad ByName(const TTaskModel& model, const TLoad& load) {
    TLoad named(load.size(), 0);
    for (size_t k = 0; k < load.size(); ++k) {
        const int32_t first =
            model.FindCharacter(model.Character(static_cast<int32_t>(k + 1)).Name);
        named[static_cast<size_t>(first - 1)] += load[k];
    }
    return named;
}

}  // namespace

// The first fault, where it is and which rule on which bank it breaks; without a fault, where
// the sequence ends and how far the goal still is.
TEST(Check, AgreesWithTheReferenceOnGeneratedTasks) {
    const auto& corpus = GeneratedCorpus();
    int faults = 0;
    for (const TCorpusTask& task : corpus) {
        SCOPED_TRACE(task.Trace());
        const TDistances distances(task.Model);
        const uint32_t length = distances.Distance(task.Model.StartState());
        for (const std::vector<TWrittenLoad>& written : task.Walks) {
            const std::vector<TWrittenCrossing> crossings = Crossings(written);
            const TReplay reference = ReplayWritten(task.Task.Check, written);
            const TSequenceVerdict verdict = CheckSequence(distances, crossings);
            ASSERT_EQ(FaultName(verdict.Fault), reference.Fault);
            EXPECT_EQ(verdict.FaultAt, reference.At);
            if (verdict.Fault == TCrossingFault::Rule) {
                ASSERT_TRUE(verdict.Breach);
                EXPECT_EQ(verdict.Breach->Rule, reference.Rule);
                EXPECT_EQ(verdict.Breach->Bank == TBank::Far, reference.FarBank);
            }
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
        }
        if (HasFailure()) break;
    }
    // The walks must give faults and sequences without one.
    EXPECT_GT(faults, static_cast<int>(corpus.size()) / 2);
}

// The hint after a sequence without a fault: the loads of every crossing one step closer to the
// goal, in the order of the task's loads.
TEST(Hint, AgreesWithTheReferenceOnGeneratedTasks) {
    const auto& corpus = GeneratedCorpus();
    int hints = 0;
    for (const TCorpusTask& task : corpus) {
        SCOPED_TRACE(task.Trace());
        const TDistances distances(task.Model);
        for (const std::vector<TWrittenLoad>& written : task.Walks) {
            const TReplay reference = ReplayWritten(task.Task.Check, written);
            const TSequenceVerdict verdict = CheckSequence(distances, Crossings(written));
            // A sequence with a fault has no hint; whether the fault is right is the check's test.
            if (!reference.Fault.empty() || verdict.Fault != TCrossingFault::None) continue;
            std::vector<TLoad> hint;
            for (const TCrossing& c : verdict.Hint) {
                hint.push_back(ReferenceLoad(
                    task.Model.Passengers(task.Model.Moves()[static_cast<size_t>(c.Move)])));
            }
            EXPECT_EQ(hint, reference.BestNext);
            hints += !hint.empty();
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(hints, static_cast<int>(corpus.size()) / 20);
}

// Characters that share a name cannot be told apart in writing, so a written sequence is right
// when some reading of its names is: the program's own solutions, whichever of the namesakes
// they carry, and the first fault only where no reading is left. A brute force over every
// reading is the reference.
TEST(Check, CrossingsWrittenByNamesAreReadAnyWayTheNamesAllow) {
    std::mt19937 random(20261217);
    int shared = 0;
    int solutions = 0;
    int strictWouldFail = 0;
    int walks = 0;
    for (int i = 0; i < 6000 && !HasFailure(); ++i) {
        const TGeneratedTask generated = GenerateSearchTask(random);
        const TTaskModel model = ModelOf(generated);
        if (model.StateCount() > 1024 || model.Moves().size() > 40) continue;
        std::vector<int> names;
        for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
            names.push_back(model.FindCharacter(model.Character(k).Name));
        }
        if (std::set<int>(names.begin(), names.end()).size() == names.size()) continue;
        ++shared;
        SCOPED_TRACE("task " + std::to_string(i));
        const TCheckTask reference = ReferenceOf(model);
        const TDistances distances(model);
        const uint32_t shortest = distances.Distance(model.StartState());

        std::vector<std::vector<TWrittenLoad>> sequences;
        ForEachShortestSolution(distances, 4, [&](std::span<const int32_t> moves) {
            sequences.emplace_back();
            for (size_t r = 0; r < moves.size(); ++r) {
                sequences.back().push_back(
                    {r % 2 == 0, ByName(model, ReferenceLoad(model.Passengers(moves[r])))});
            }
            return true;
        });
        const size_t ownSolutions = sequences.size();
        for (int walk = 0; walk < 4; ++walk) {
            std::vector<TWrittenLoad> written;
            for (int step = std::uniform_int_distribution<int>(0, 10)(random); step > 0; --step) {
                TLoad load = reference.Loads.empty() || random() % 6 == 0
                                 ? TLoad(names.size(), random() % 2)
                                 : reference.Loads[random() % reference.Loads.size()];
                written.push_back({written.size() % 2 == 0, ByName(model, load)});
            }
            sequences.push_back(written);
        }
        for (size_t s = 0; s < sequences.size(); ++s) {
            const std::vector<TWrittenLoad>& written = sequences[s];
            const TSequenceVerdict verdict = CheckSequence(distances, Crossings(written));
            const TReplay expected = ReplayNamed(reference, names, written);
            ASSERT_EQ(FaultName(verdict.Fault), expected.Fault) << "sequence " << s;
            EXPECT_EQ(verdict.FaultAt, expected.At);
            strictWouldFail += ReplayWritten(reference, written).Fault != expected.Fault;
            if (s < ownSolutions) {
                ++solutions;
                EXPECT_TRUE(verdict.AtGoal);
                EXPECT_EQ(verdict.Length, shortest);
                continue;
            }
            ++walks;
            if (!expected.Fault.empty()) continue;
            EXPECT_EQ(verdict.AtGoal, expected.AtGoal);
            EXPECT_EQ(verdict.Remaining == TDistances::Unreachable
                          ? -1
                          : static_cast<int>(verdict.Remaining),
                      expected.Remaining);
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
