// The progress line: its words for each pass, its drawing and erasing pass by pass, the passes a
// run announces, and ferrywise-con drawing it on a terminal's standard error only, erasing it
// before it ends, never touching standard output.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/ConsoleRun.h"
#include "console/ProgressLine.h"
#include "support/ConsoleProcess.h"
#include "support/TestText.h"

namespace {

using namespace std::chrono_literals;

TEST(ProgressLine, TellsPassStatesLayerRateAndTime) {
    struct TRow {
        const char* Name;
        TPass Pass;
        const char* Rule;
        TSearchProgress Progress;
        std::chrono::steady_clock::duration Elapsed;
        const char* Line;
    };
    const TRow rows[] = {
        {"digits grouped",
         TPass::Search,
         "",
         {1234567, 12, 18012002},
         2s,
         "поиск: 1 234 567 из 18 012 002 состояний, переправ: 12, 617 283/с, 0:02"},
        {"minutes",
         TPass::Count,
         "",
         {999, 1000, 1000},
         754s,
         "подсчёт решений: 999 из 1 000 состояний, переправ: 1 000, 1/с, 12:34"},
        {"hours",
         TPass::Alternatives,
         "",
         {7200, 0, 2147483648},
         7205s,
         "другие решения: 7 200 из 2 147 483 648 состояний, переправ: 0, 0/с, 2:00:05"},
        {"no time yet",
         TPass::Check,
         "",
         {1, 0, 2},
         0s,
         "проверка: 1 из 2 состояний, переправ: 0, 0/с, 0:00"},
        {"a rule left out, with braces of its own",
         TPass::Explanation,
         "А x {states}",
         {5, 1, 10},
         1s,
         "объяснение: без ограничения \"А x {states}\": 5 из 10 состояний, переправ: 1, 5/с, 0:01"},
        {"the wider boat",
         TPass::Explanation,
         "",
         {5, 1, 10},
         1s,
         "объяснение: с лодкой на одно место больше: 5 из 10 состояний, переправ: 1, 5/с, 0:01"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TProgressLine::Text(row.Pass, row.Rule, row.Progress, row.Elapsed), row.Line);
    }
}

// The line on a pipe standing in for the terminal, on a clock of the test's: each pass is drawn
// once it has lasted the delay, and erased as it ends; in the background nothing is drawn.
TEST(ProgressLine, DrawnPerPassAfterTheDelayAndErasedAtItsEnd) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    const auto drawn = [&ends] {
        std::string bytes;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(ends[0], buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, static_cast<size_t>(got));
        }
        return bytes;
    };
    std::chrono::steady_clock::time_point now{};
    bool foreground = true;
    {
        TProgressLine line(
            ends[1], true, [&foreground] { return foreground; }, [&now] { return now; }, 1s);
        const TSearchProgress figures{5, 1, 10};
        line.Begin(TPass::Search);
        now += 999ms;
        line.Show(figures);
        EXPECT_EQ(drawn(), "");
        now += 1ms;
        line.Show(figures);
        EXPECT_EQ(drawn(), "\rпоиск: 5 из 10 состояний, переправ: 1, 5/с, 0:01\x1b[K");
        line.End();
        EXPECT_EQ(drawn(), "\r\x1b[K");
        line.End();
        EXPECT_EQ(drawn(), "");  // nothing left to erase

        line.Begin(TPass::Count);  // its own delay
        line.Show(figures);
        EXPECT_EQ(drawn(), "");
        now += 2s;
        line.Show(figures);
        EXPECT_TRUE(drawn().starts_with("\rподсчёт решений: 5 из 10"));
        line.Begin(TPass::Explanation, "A x B");  // the last pass's line goes first
        EXPECT_EQ(drawn(), "\r\x1b[K");
        now += 2s;
        foreground = false;
        line.Show(figures);
        EXPECT_EQ(drawn(), "");
        foreground = true;
        line.Show(figures);
        EXPECT_TRUE(drawn().starts_with("\rобъяснение: без ограничения \"A x B\": 5 из 10"));
    }
    EXPECT_EQ(drawn(), "\r\x1b[K");  // erased when the line goes
    close(ends[0]);
    close(ends[1]);
}

// Every long pass of a run is announced with its name, and ended before the next begins and
// before the run's output: the search, the distances behind --all and --check, the counting (over
// the search's layers, or over the distances when --all needs them too), each search of an
// explanation in the order it runs.
class PassesOfARun : public TTempFolderTest {};

TEST_F(PassesOfARun, EachIsBegunAndEnded) {
    using TBegun = std::pair<TPass, std::string>;  // a pass and the rule it names
    class TRecorder final : public TPassProgress {
    public:
        std::vector<TBegun> Passes;
        bool Open = false;
        void Begin(TPass pass, std::string_view rule) override {
            EXPECT_FALSE(Open) << "a pass began inside another";
            Open = true;
            Passes.emplace_back(pass, rule);
        }
        void Show(const TSearchProgress&) override { EXPECT_TRUE(Open); }
        void End() override {
            EXPECT_TRUE(Open) << "a pass ended twice";
            Open = false;
        }
    };
    const std::string solvable =
        Put("wgc.tsk",
            "# список персонажей\nВолк\nКоза\nКапуста\n"
            "# кто может плыть в лодке\n(лодочник)\n(лодочник) *\n# список ограничений\n"
            "Волк x Коза\nКоза x Капуста\n");
    const std::string quarrel =
        Put("quarrel.tsk",
            "# список персонажей\nВолк\nКоза\nКапуста\n"
            "# кто может плыть в лодке\n(лодочник)\n(лодочник) *\n# список ограничений\n"
            "Волк x Коза\nКоза x Капуста\nВолк x Капуста\n");
    const std::string moves = Put("moves.txt", " > Коза\n");
    const TBegun search{TPass::Search, ""};
    const TBegun count{TPass::Count, ""};
    const auto without = [](const char* rule) { return TBegun{TPass::Explanation, rule}; };
    struct TRow {
        const char* Name;
        std::string Task;
        std::function<void(TConsoleOptions&)> Options;
        std::vector<TBegun> Passes;
    };
    const TRow rows[] = {
        {"default", solvable, [](TConsoleOptions&) {}, {search}},
        {"--count", solvable, [](TConsoleOptions& o) { o.Count = true; }, {search, count}},
        {"--count --all",
         solvable,
         [](TConsoleOptions& o) {
             o.Count = true;
             o.Alternatives = 2;
         },
         {search, count, count}},
        {"--all",
         solvable,
         [](TConsoleOptions& o) { o.Alternatives = 2; },
         {search, {TPass::Alternatives, ""}}},
        {"--check",
         solvable,
         [&](TConsoleOptions& o) { o.CheckPath = moves; },
         {search, {TPass::Check, ""}}},
        {"--explain",
         quarrel,
         [](TConsoleOptions& o) { o.Explain = true; },
         {search,
          without("Волк x Коза"),
          without("Коза x Капуста"),
          without("Волк x Капуста"),
          {TPass::Explanation, ""}}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TConsoleOptions options;
        options.Path = row.Task;
        row.Options(options);
        TRecorder recorder;
        const TReport report = BuildReport(options, &recorder);
        ASSERT_FALSE(report.Failure);
        if (report.Explain) (void)report.Explain();
        EXPECT_EQ(recorder.Passes, row.Passes);
        EXPECT_FALSE(recorder.Open);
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
