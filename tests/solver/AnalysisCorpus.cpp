/*
 * Generates the tasks from one fixed seed, pairs each with the reference model's answers and a few
 * written walks, and keeps the list for the whole test run. One random engine feeds both the task
 * generator and the walks, so an added or removed draw changes the tasks that follow. The
 * remaining helpers turn move values into loads, collect the solver's solutions into vectors and
 * build the two-kind task.
 */
#include "AnalysisCorpus.h"

#include <random>

#include "solver/Alternatives.h"
#include "solver/TaskFile.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"
#include "support/Examples.h"
#include "support/SheetModel.h"

namespace {

// A written sequence for the checker: a walk of random loads, mostly legal ones, now and then a
// load from the wrong bank, in the wrong direction, or one that no row gives.
std::vector<TWrittenLoad> RandomWalk(std::mt19937& random, const TCheckTask& task,
                                     const std::vector<std::vector<TLoad>>& solutions) {
    auto roll = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<TWrittenLoad> walk;
    // About one walk in three starts with a prefix of a known solution, from no crossings up to
    // the whole of it, so some walks get far or reach the goal.
    if (!solutions.empty() && roll(0, 2) == 0) {
        const auto& solution =
            solutions[static_cast<size_t>(roll(0, static_cast<int>(solutions.size()) - 1))];
        const size_t keep = static_cast<size_t>(roll(0, static_cast<int>(solution.size())));
        for (size_t i = 0; i < keep; ++i) walk.push_back({i % 2 == 0, solution[i]});
    }
    for (int step = roll(0, 8); step > 0; --step) {
        // The direction follows from the walk's length: after a prefix of 3 crossings the next has
        // index 3 and goes back.
        TWrittenLoad crossing{walk.size() % 2 == 0, {}};
        if (!task.Loads.empty() && roll(0, 5) != 0) {
            crossing.Load =
                task.Loads[static_cast<size_t>(roll(0, static_cast<int>(task.Loads.size()) - 1))];
        } else {
            crossing.Load.assign(task.Counts.size(), 0);
            for (int64_t& n : crossing.Load) n = roll(0, 2);
        }
        // The flip touches this crossing alone, since the next one's direction is again taken from
        // the length.
        if (roll(0, 15) == 0) crossing.Outward = !crossing.Outward;
        walk.push_back(crossing);
    }
    return walk;
}

std::vector<TCorpusTask> MakeCorpus() {
    std::mt19937 random(20261218);
    std::vector<TCorpusTask> corpus;
    for (int i = 0; i < 3000; ++i) {
        TTestTask task = GenerateTask(random);
        TTaskModel model = SheetModel(task.Sheet);
        const TBfsResult shortest = ShortestSolution(task.Check);
        bool complete = false;
        auto solutions = AllShortestSolutions(task.Check, 20000, &complete);
        std::vector<std::vector<TWrittenLoad>> walks;
        for (int walk = 0; walk < 3; ++walk) {
            walks.push_back(RandomWalk(random, task.Check, solutions));
        }
        // The task and solutions are moved from here, so the model, the answers and the walks that
        // read them must be made before.
        corpus.push_back({i, std::move(task), std::move(model), shortest, std::move(solutions),
                          complete, std::move(walks)});
    }
    return corpus;
}

}  // namespace

std::string TCorpusTask::Trace() const {
    return "task " + std::to_string(Number) + ":\n" + FormatTaskFile(Task.Sheet);
}

const std::vector<TCorpusTask>& GeneratedCorpus() {
    static const std::vector<TCorpusTask> corpus = MakeCorpus();
    return corpus;
}

std::vector<std::vector<TLoad>> AsLoads(const TTaskModel& model,
                                        const std::vector<std::vector<int32_t>>& paths) {
    std::vector<std::vector<TLoad>> loads;
    for (const auto& path : paths) {
        loads.emplace_back();
        for (const int32_t move : path)
            loads.back().push_back(ReferenceLoad(model.Passengers(move)));
    }
    return loads;
}

std::vector<std::vector<int32_t>> AllAlternatives(const TDistances& distances, uint64_t limit) {
    std::vector<std::vector<int32_t>> paths;
    // The span is only a view, so each path is copied into a vector of its own.
    ForEachShortestSolution(distances, limit, [&](std::span<const int32_t> path) {
        paths.emplace_back(path.begin(), path.end());
        return true;
    });
    return paths;
}

TTaskModel OneAtATime(int64_t each) { return OneAtATime(each, each); }

// With 2 and 1 the orders are AAB, ABA and BAA: 3 solutions, each of 3 trips over and 2 empty
// returns, 5 crossings.
TTaskModel OneAtATime(int64_t first, int64_t second) {
    TTaskTables tables;
    tables.AddCharacter("A", first);
    tables.AddCharacter("B", second);
    EXPECT_TRUE(tables.EndCharacters());
    AddLoad(tables, "*", "", "");
    AddLoad(tables, BoatmanSeat(), "", "");
    return TTaskModel(std::move(tables));
}
