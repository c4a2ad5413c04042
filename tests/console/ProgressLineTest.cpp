// The progress line: its words, and ferrywise-con drawing it on a terminal's standard error only,
// erasing it before it ends, never touching standard output.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "console/ProgressLine.h"
#include "support/ConsoleProcess.h"
#include "support/TestText.h"

namespace {

using namespace std::chrono_literals;

TEST(ProgressLine, TellsStatesLayerRateAndTime) {
    struct TRow {
        const char* Name;
        TSearchProgress Progress;
        std::chrono::steady_clock::duration Elapsed;
        const char* Line;
    };
    const TRow rows[] = {
        {"digits grouped",
         {1234567, 12, 18012002},
         2s,
         "1 234 567 из 18 012 002 состояний, переправ: 12, 617 283/с, 0:02"},
        {"minutes", {999, 1000, 1000}, 754s, "999 из 1 000 состояний, переправ: 1 000, 1/с, 12:34"},
        {"hours",
         {7200, 0, 2147483648},
         7205s,
         "7 200 из 2 147 483 648 состояний, переправ: 0, 0/с, 2:00:05"},
        {"no time yet", {1, 0, 2}, 0s, "1 из 2 состояний, переправ: 0, 0/с, 0:00"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TProgressLine::Text(row.Progress, row.Elapsed), row.Line);
    }
}

class ProgressOnTerminal : public TTempFolderTest {};

// Two kinds of 3000 without rules and a boat of five: 18 million states, seconds of search.
// Whether the run lasted long enough to show the line is judged by the run's own time.
TEST_F(ProgressOnTerminal, DrawnOnlyOnATerminalAndErasedAtTheEnd) {
    const std::string task = Put("long.tsk",
                                 "# characters\nA 3000\nB 3000\n# boat\n*\n* *\n* * *\n* * * *\n"
                                 "* * * * *\n# rules\n");
    TConsoleRun piped;
    piped.Arguments = {task};
    // The line's words in Russian and UTF-8, whatever the test's environment.
    piped.BeforeExec = [] {
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("LANGUAGE");
    };
    const TConsoleResult reference = RunConsole(piped);
    ASSERT_TRUE(reference.Exited);
    ASSERT_EQ(reference.Status, 0);
    ASSERT_TRUE(reference.Output.find("2999") != std::string::npos) << reference.Output;

    TConsoleRun quiet = piped;
    quiet.Arguments = {"--quiet", task};
    quiet.ErrorOnTerminal = true;
    const TConsoleResult silent = RunConsole(quiet);
    EXPECT_EQ(silent.Output, reference.Output);
    EXPECT_EQ(silent.Error, "");

    TConsoleRun shown = piped;
    shown.ErrorOnTerminal = true;
    const auto started = std::chrono::steady_clock::now();
    const TConsoleResult drawn = RunConsole(shown);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(drawn.Output, reference.Output);
    EXPECT_EQ(drawn.Status, 0);
    if (drawn.Error.empty() && took < 2s) GTEST_SKIP() << "the search ended within a second";
    // Each drawing returns to the line's start, writes the figures and clears the rest; the
    // last bytes clear the whole line.
    EXPECT_TRUE(drawn.Error.starts_with("\r")) << drawn.Error;
    EXPECT_TRUE(drawn.Error.ends_with("\x1b[K\r\x1b[K")) << drawn.Error;
    EXPECT_NE(drawn.Error.find(" из 18 012 002 состояний, переправ: "), std::string::npos)
        << drawn.Error;
    EXPECT_EQ(drawn.Error.find('\n'), std::string::npos) << drawn.Error;
}

}  // namespace
