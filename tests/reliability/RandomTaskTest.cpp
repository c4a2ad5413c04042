// Thousands of seeded random small tasks, solved by SolveTask, by the console's reader in this
// process and by ferrywise-con as a process; every solution is replayed by the checker and its
// length compared with a plain breadth-first search.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "ConsoleProcess.h"
#include "TaskCheck.h"
#include "TaskRun.h"
#include "console/ConsoleTask.h"
#include "solver/CodePage.h"
#include "solver/SolveTask.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

namespace {

constexpr int TaskCount = 3000;
constexpr int ProcessEvery = 10;  // every tenth task also goes through ferrywise-con itself

using TGenerated = TTestTask;

template <typename T>
const T& Pick(std::mt19937& random, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

int Roll(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Cells get stray blanks and tabs around them, which every reader trims away.
std::string Pad(std::mt19937& random, const std::string& text) {
    static const std::vector<std::string> pads{"", "", "", " ", "\t", "  "};
    return Pick(random, pads) + text + Pick(random, pads);
}

TGenerated Generate(std::mt19937& random) {
    static const std::vector<std::string> pool{"A", "B", "Wolf", Cp1251("Коза"), "c-5", "x1"};
    const std::string ghost = "Ghost";  // in no task's table
    TGenerated task;
    std::vector<std::string> names = pool;
    std::shuffle(names.begin(), names.end(), random);
    names.resize(static_cast<size_t>(Roll(random, 0, 4)));
    task.Names = names;
    const int n = static_cast<int>(names.size());

    for (const std::string& name : names) {
        const int64_t count = Pick(random, std::vector<int64_t>{-1, 0, 1, 1, 1, 2, 2, 3});
        std::string cell = std::to_string(count);
        if (count == 1 && Roll(random, 0, 1))
            cell = Pick(random, std::vector<std::string>{"", "one"});
        task.Sheet.Characters.push_back({Pad(random, name), Pad(random, cell)});
        task.Check.Counts.push_back(count);
    }

    auto index = [&](const std::string& name) {
        for (int k = 0; k < n; ++k) {
            if (names[static_cast<size_t>(k)] == name) return k + 1;
        }
        return n + 1;
    };
    std::vector<std::string> seatChoices{"*", AnySeat(), BoatmanSeat(), ghost};
    seatChoices.insert(seatChoices.end(), names.begin(), names.end());
    std::vector<std::string> nameChoices = names;
    nameChoices.push_back(ghost);

    for (int row = Roll(random, 0, 4); row > 0; --row) {
        TTaskSheet::TBoatRow cells;
        std::vector<int> seats;
        for (std::string& cell : cells) {
            if (Roll(random, 0, 3) == 0) continue;  // empty seats between filled ones are packed
            const std::string seat = Pick(random, seatChoices);
            cell = Pad(random, seat);
            seats.push_back(seat == "*" || seat == AnySeat() ? -1
                            : seat == BoatmanSeat()          ? 0
                                                             : index(seat));
        }
        task.Sheet.Boat.push_back(cells);
        if (!seats.empty()) AddRowLoads(task.Check.Counts, seats, task.Check.Loads);
    }

    for (int row = Roll(random, 0, 4); row > 0; --row) {
        const std::string first = Pick(random, nameChoices);
        const std::string relation = Pick(random, std::vector<std::string>{"x", ">=", "X", ""});
        const std::string second = Pick(random, nameChoices);
        const std::string neutralizer = Roll(random, 0, 2) ? "" : Pick(random, nameChoices);
        task.Sheet.Rules.push_back({Pad(random, first), Pad(random, relation), Pad(random, second),
                                    Pad(random, neutralizer)});
        task.Check.Rules.push_back({relation == ">=" ? 1 : 0, index(first), index(second),
                                    neutralizer.empty() ? 0 : index(neutralizer)});
    }
    return task;
}

}  // namespace

TEST(RandomTasks, EverySolutionIsLegalAndShortest) {
    std::mt19937 random(20261216);
    TTempFolder folder;
    const std::string file = folder.Path + "/task.tsk";
    int solved = 0;
    int processRuns = 0;
    for (int i = 0; i < TaskCount; ++i) {
        const TGenerated task = Generate(random);
        const TBfsResult shortest = ShortestSolution(task.Check);
        const std::string text = FormatTaskFile(task.Sheet);
        SCOPED_TRACE("task " + std::to_string(i) + ":\n" +
                     Utf8FromCodePage(text, TCodePage::Cp1251));
        solved += shortest.Length >= 0;

        ExpectMatchesSearch(SheetCrossings(task, SolveTask(task.Sheet)), task.Check, shortest);

        std::ofstream(file, std::ios::binary) << text;
        const std::string printed = ConsoleOutputInProcess(file);
        ExpectMatchesSearch(ConsoleCrossings(task, printed), task.Check, shortest);

        if (i % ProcessEvery == 0) {
            ++processRuns;
            TConsoleRun console;
            console.Arguments = {file};
            const TConsoleResult run = RunConsole(console);
            EXPECT_TRUE(run.Exited);
            EXPECT_EQ(run.Status, 0);
            EXPECT_EQ(run.Output, printed);
        }
        if (HasFailure()) break;  // one task's report is enough to work on
    }
    // A generator that made almost only solvable or only unsolvable tasks would test little.
    EXPECT_GT(solved, TaskCount / 5);
    EXPECT_LT(solved, TaskCount * 4 / 5);
    std::printf("random tasks: %d checked (%d solvable), %d also run as ferrywise-con\n", TaskCount,
                solved, processRuns);
}
