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

#include "TaskRun.h"
#include "console/ConsoleTask.h"
#include "solver/CodePage.h"
#include "solver/SolveTask.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"
#include "support/ConsoleProcess.h"
#include "support/RandomTask.h"
#include "support/ReferenceModel.h"

namespace {

constexpr int TaskCount = 3000;
constexpr int ProcessEvery = 10;  // every tenth task also goes through ferrywise-con itself

}  // namespace

TEST(RandomTasks, EverySolutionIsLegalAndShortest) {
    std::mt19937 random(20261216);
    TTempFolder folder;
    const std::string file = folder.Path + "/task.tsk";
    int solved = 0;
    int processRuns = 0;
    for (int i = 0; i < TaskCount; ++i) {
        const TTestTask task = GenerateTask(random);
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
