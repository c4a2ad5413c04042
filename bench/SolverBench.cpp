// Measures the search on classic puzzles and on tasks far beyond them.
//
// Every task but the classic examples is generated here as ferrywise-con text (so boats may have
// more than three seats) and read into a task model once; the timed loop runs Solve alone. The
// classic examples also run through SolveTask, the desktop program's whole road from a sheet.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/ConsoleTask.h"
#include "solver/Counting.h"
#include "solver/Distances.h"
#include "solver/Explanation.h"
#include "solver/SolveTask.h"
#include "solver/Solver.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

#ifndef FERRYWISE_EXAMPLES_DIR
#define FERRYWISE_EXAMPLES_DIR "examples"
#endif

namespace {

struct TKind {
    std::string Name;
    int64_t Count;
};

// A task in ferrywise-con's format: the kinds, boat rows of 1 to `boatSeats` wildcards, rules.
std::string TaskText(const std::vector<TKind>& kinds, int boatSeats,
                     const std::vector<std::string>& rules) {
    std::string text = "# characters\n";
    for (const TKind& kind : kinds) text += kind.Name + ' ' + std::to_string(kind.Count) + '\n';
    text += "# boat\n";
    std::string row;
    for (int seats = 1; seats <= boatSeats; ++seats) {
        row += seats == 1 ? "*" : " *";
        text += row + '\n';
    }
    text += "# rules\n";
    for (const std::string& rule : rules) text += rule + '\n';
    return text;
}

// Reads `text` with the console's rules.
TTaskModel LoadConsoleText(const std::string& text) {
    TLineReader reader(text);
    TTaskTables tables;
    if (!ReadTask(reader, tables)) throw std::runtime_error("task too big");
    return TTaskModel(std::move(tables));
}

void SetCounters(benchmark::State& state, const TTaskModel& task, const TSolver& solver,
                 bool solved) {
    using benchmark::Counter;
    const TSearchStats stats = solver.Stats();
    state.counters["states/s"] =
        Counter(static_cast<double>(stats.StatesVisited), Counter::kIsIterationInvariantRate);
    state.counters["checks/s"] =
        Counter(static_cast<double>(stats.MoveChecks), Counter::kIsIterationInvariantRate);
    state.counters["states"] = static_cast<double>(task.StateCount());
    state.counters["visited"] = static_cast<double>(stats.StatesVisited);
    state.counters["moves"] = static_cast<double>(task.Moves().size());
    state.counters["crossings"] = solved ? solver.PathLength() : 0;
    state.counters["B/state"] =
        static_cast<double>(stats.Bytes) / static_cast<double>(task.StateCount());
}

// Which solves a task runs: one core always; with the progress callback called (what it costs)
// and on every core for the large tasks: as a search runs by default, taking the parallel steps
// only while they prove faster, and taking every one of them.
enum class TSolveKinds { OneCore, AllVariants };

void RegisterSolveAs(const std::string& label, const std::string& name, std::string text,
                     unsigned threads, bool progress, bool parallelAlways = false) {
    benchmark::RegisterBenchmark((label + "/" + name).c_str(), [text = std::move(text), threads,
                                                                progress, parallelAlways](
                                                                   benchmark::State& state) {
        const TTaskModel task = LoadConsoleText(text);
        TSolver solver;
        solver.SetThreads(threads);
        solver.SetParallelAlways(parallelAlways);
        uint64_t reports = 0;
        if (progress) solver.SetProgress([&reports](const TSearchProgress&) { ++reports; });
        bool solved = false;
        for (auto _ : state) {
            solved = solver.Solve(task);
            benchmark::DoNotOptimize(solved);
        }
        SetCounters(state, task, solver, solved);
        if (progress) state.counters["reports"] = static_cast<double>(reports);
    })->Unit(benchmark::kMillisecond);
}

void RegisterSolve(const std::string& name, const std::string& text,
                   TSolveKinds kinds = TSolveKinds::OneCore) {
    RegisterSolveAs("Solve", name, text, 1, false);
    if (kinds == TSolveKinds::OneCore) return;
    RegisterSolveAs("SolveProgress", name, text, 1, true);
    RegisterSolveAs("SolveAllCores", name, text, 0, false);
    RegisterSolveAs("SolveAllCoresAlways", name, text, 0, false, true);
}

// The analyses on the same task: one pass of distances from the goal, the count of shortest
// solutions (distances included), and for a task without solution the explanation.
void RegisterAnalyses(const std::string& name, std::string text, bool explain) {
    const auto model = std::make_shared<const TTaskModel>(LoadConsoleText(text));
    const double states = static_cast<double>(model->StateCount());
    for (const unsigned threads : {1u, 0u}) {
        const std::string label = threads == 1 ? "Distances/" : "DistancesAllCores/";
        benchmark::RegisterBenchmark((label + name).c_str(), [model, states,
                                                              threads](benchmark::State& state) {
            uint64_t reaching = 0;
            size_t peak = 0;
            for (auto _ : state) {
                const TDistances distances(*model, {}, {threads});
                reaching = distances.StatesReachingGoal();
                peak = distances.PeakBytes();
                benchmark::DoNotOptimize(reaching);
            }
            state.counters["states"] = states;
            state.counters["states/s"] = benchmark::Counter(
                static_cast<double>(reaching), benchmark::Counter::kIsIterationInvariantRate);
            state.counters["B/state"] = static_cast<double>(peak) / states;
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("Count/" + name).c_str(), [model,
                                                             states](benchmark::State& state) {
        TShortestCount count;
        for (auto _ : state) {
            const TDistances distances(*model, {}, {1});
            count = CountShortestSolutions(distances);
            benchmark::DoNotOptimize(count);
        }
        state.counters["states"] = states;
        state.counters["crossings"] = count.Length == TDistances::Unreachable ? 0 : count.Length;
        state.SetLabel("solutions " + count.Solutions.ToString().substr(0, 12) + " (" +
                       std::to_string(count.Solutions.ToString().size()) + " digits)");
    })->Unit(benchmark::kMillisecond);
    // The count alone, on distances found before the timing starts.
    benchmark::RegisterBenchmark(("CountAlone/" + name).c_str(), [model](benchmark::State& state) {
        const TDistances distances(*model);
        TShortestCount count;
        for (auto _ : state) {
            count = CountShortestSolutions(distances);
            benchmark::DoNotOptimize(count);
        }
        state.counters["crossings"] = count.Length == TDistances::Unreachable ? 0 : count.Length;
    })->Unit(benchmark::kMillisecond);
    if (!explain) return;
    benchmark::RegisterBenchmark(("Explain/" + name).c_str(), [model,
                                                               states](benchmark::State& state) {
        for (auto _ : state) {
            const TExplanation explanation = ExplainNoSolution(*model);
            benchmark::DoNotOptimize(explanation);
        }
        state.counters["states"] = states;
    })->Unit(benchmark::kMillisecond);
}

// What --count costs against a plain solve: the ratio of the time of the solve and the count over
// its layers (all that --count runs) to the time of the solve alone, on one thread and on every
// core; in wall-clock time and in the process's CPU time, which a loaded machine disturbs less.
void RegisterCountOverSolve(const std::string& name, std::string text) {
    const auto model = std::make_shared<const TTaskModel>(LoadConsoleText(text));
    for (const unsigned threads : {1u, 0u}) {
        const std::string label = threads == 1 ? "CountOverSolve/" : "CountOverSolveAllCores/";
        benchmark::RegisterBenchmark(
            (label + name).c_str(),
            [model, threads](benchmark::State& state) {
                using TClock = std::chrono::steady_clock;
                TClock::duration solving{};
                TClock::duration counting{};
                std::clock_t solvingCpu = 0;
                std::clock_t countingCpu = 0;
                size_t digits = 0;
                for (auto _ : state) {
                    TSolver solver;
                    solver.SetThreads(threads);
                    const auto start = TClock::now();
                    const std::clock_t startCpu = std::clock();
                    benchmark::DoNotOptimize(solver.Solve(*model));
                    const auto solved = TClock::now();
                    const std::clock_t solvedCpu = std::clock();
                    const TShortestCount count =
                        CountShortestSolutions(solver, *model, {}, TThreadUse{threads});
                    const auto counted = TClock::now();
                    const std::clock_t countedCpu = std::clock();
                    solving += solved - start;
                    counting += counted - start;
                    solvingCpu += solvedCpu - startCpu;
                    countingCpu += countedCpu - startCpu;
                    digits = count.Solutions.ToString().size();
                }
                state.counters["count/solve"] = std::chrono::duration<double>(counting).count() /
                                                std::chrono::duration<double>(solving).count();
                state.counters["cpu count/solve"] =
                    static_cast<double>(countingCpu) / static_cast<double>(solvingCpu);
                state.counters["digits"] = static_cast<double>(digits);
            })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
}

void RegisterClassic(const std::string& file) {
    const std::string path = std::string(FERRYWISE_EXAMPLES_DIR) + "/" + file;
    benchmark::RegisterBenchmark(("SolveTask/" + file).c_str(), [path](benchmark::State& state) {
        TTaskSheet sheet;
        ReadTaskFile(path, sheet);
        TSolver solver;
        TSheetSolution solved;
        for (auto _ : state) {
            solved = SolveSheet(sheet, solver);
            benchmark::DoNotOptimize(solved);
        }
        SetCounters(state, *solved.Task, solver, !solved.Result.Moves.empty());
    })->Unit(benchmark::kMicrosecond);
}

void RegisterAll() {
    for (const char* file :
         {"wolf-goat-cabbage.tsk", "missionaries-cannibals.tsk", "missionaries-cannibals-5.tsk",
          "jealous-husbands.tsk", "family-and-thief.tsk"}) {
        RegisterClassic(file);
    }

    for (const int n : {50, 200, 1000}) {
        for (const int boat : {3, 4, 5}) {
            RegisterSolve("mc-n" + std::to_string(n) + "-boat" + std::to_string(boat),
                          TaskText({{"M", n}, {"C", n}}, boat, {"M >= C"}),
                          n == 1000 ? TSolveKinds::AllVariants : TSolveKinds::OneCore);
        }
    }

    // Ten characters: 2 * 2^8 * 4 * 4 = 8192 states.
    RegisterSolve("ten-8192", TaskText({{"A", 1},
                                        {"B", 1},
                                        {"C", 1},
                                        {"D", 1},
                                        {"E", 1},
                                        {"F", 1},
                                        {"G", 1},
                                        {"H", 1},
                                        {"I", 3},
                                        {"J", 3}},
                                       3, {"A x B", "B x C", "D x E : F", "G x H : A", "I >= J"}));

    // Three kinds where two may share a bank only with the third: 2 * 256 * 256 * c states.
    for (const auto& [name, third] : {std::pair{"kinds3-2^20", 7}, std::pair{"kinds3-2^24", 127},
                                      std::pair{"kinds3-2^26", 511}}) {
        RegisterSolve(name, TaskText({{"A", 255}, {"B", 255}, {"C", third}}, 3, {"A x B : C"}),
                      TSolveKinds::AllVariants);
    }

    // Two kinds of 3000 without rules, boat of five: every one of the 18012002 states is met.
    RegisterSolve("kinds2-3000-boat5", TaskText({{"A", 3000}, {"B", 3000}}, 5, {}),
                  TSolveKinds::AllVariants);

    // Two kinds of 1000 and a boat of two, alone and with 100 rules that can never apply: half
    // name a character of count 0, half a name not in the table. The model drops such rules, so
    // both take the same time.
    std::vector<std::string> dead;
    for (int i = 0; i < 100; ++i) {
        dead.push_back(i % 2 == 0 ? "Z x A" : "Ghost" + std::to_string(i) + " >= B");
    }
    RegisterSolve("kinds2-1000-boat2", TaskText({{"A", 1000}, {"B", 1000}, {"Z", 0}}, 2, {}));
    RegisterSolve("kinds2-1000-boat2-dead100",
                  TaskText({{"A", 1000}, {"B", 1000}, {"Z", 0}}, 2, dead));

    for (const int boat : {3, 4, 5}) {
        RegisterAnalyses("mc-n1000-boat" + std::to_string(boat),
                         TaskText({{"M", 1000}, {"C", 1000}}, boat, {"M >= C"}), boat == 3);
    }
    RegisterAnalyses("kinds2-3000-boat5", TaskText({{"A", 3000}, {"B", 3000}}, 5, {}), false);
    for (const int n : {2000, 3000, 4000}) {
        RegisterCountOverSolve("kinds2-" + std::to_string(n) + "-boat5",
                               TaskText({{"A", n}, {"B", n}}, 5, {}));
    }

    // One row of three wildcards over ten characters of two each (990 ordered triples, 210
    // loads), and one of two wildcards so that the boat can come back with less than it took.
    std::vector<TKind> ten;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}) {
        ten.push_back({name, 2});
    }
    std::string wild = TaskText(ten, 0, {"A x B : C"});
    wild.replace(wild.find("# rules"), 0, "* * *\n* *\n");
    RegisterSolve("wild3x10", wild, TSolveKinds::AllVariants);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
