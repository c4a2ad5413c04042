// The progress line: its words for each pass, its drawing and erasing pass by pass, the passes a
// run announces, and ferrywise-con drawing it on a terminal's standard error only, erasing it
// before it ends, never touching standard output.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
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

// Twelve kinds of three and a boat of up to five: 33 million states, each with thousands of
// loads to try, so one thread searches for minutes in little memory. Each run ends by a signal
// once a drawn line has shown, so no run lasts longer than the line takes to appear.
TEST_F(ProgressOnTerminal, DrawnOnATerminalOnlyAndErasedByTheSignalThatEndsTheRun) {
    std::string text = "#\nA 3\nB 3\nC 3\nD 3\nE 3\nF 3\nG 3\nH 3\nI 3\nJ 3\nK 3\nL 3\n#\n";
    text += "*\n* *\n* * *\n* * * *\n* * * * *\n#\n";
    const std::string task = Put("long.tsk", text);
    TConsoleRun run;
    run.Arguments = {"--threads=1", task};
    // The line's words in Russian and UTF-8, whatever the test's environment.
    run.BeforeExec = [] {
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("LANGUAGE");
    };
    run.ErrorOnTerminal = true;
    // How often the line has been drawn whole so far.
    const auto drawings = [](const TConsoleResult& sofar) {
        const std::string_view figures = " из 33 554 432 состояний, переправ: ";
        size_t count = 0;
        for (size_t at = sofar.Error.find(figures); at != std::string::npos;
             at = sofar.Error.find(figures, at + 1)) {
            if (sofar.Error.find("\x1b[K", at) != std::string::npos) ++count;
        }
        return count;
    };
    struct TRow {
        const char* Name;
        int Signal;
    };
    for (const TRow& row :
         {TRow{"interrupt", SIGINT}, TRow{"terminate", SIGTERM}, TRow{"hang up", SIGHUP}}) {
        SCOPED_TRACE(row.Name);
        TConsoleProcess drawn(run);
        // Twins started beside it, which would have drawn by the time it has drawn three times.
        TConsoleRun quietRun = run;
        quietRun.Arguments.insert(quietRun.Arguments.begin(), "--quiet");
        TConsoleRun pipedRun = run;
        pipedRun.ErrorOnTerminal = false;
        pipedRun.ErrorToOutput = true;
        std::optional<TConsoleProcess> quiet, piped;
        if (row.Signal == SIGINT) {
            quiet.emplace(quietRun);
            piped.emplace(pipedRun);
        }
        const size_t enough = quiet ? 3 : 1;
        const bool shown = drawn.WaitFor(
            [&](const TConsoleResult& sofar) { return drawings(sofar) >= enough; }, 120s);
        if (!shown) drawn.Signal(SIGKILL);
        ASSERT_TRUE(shown) << drawn.Finish().Error;
        drawn.Signal(row.Signal);
        const TConsoleResult ended = drawn.Finish();
        EXPECT_FALSE(ended.Exited);
        EXPECT_EQ(ended.Status, row.Signal);
        EXPECT_EQ(ended.Output, "");
        // Each drawing returns to the line's start, writes the figures and clears the rest; the
        // signal's last bytes clear the whole line.
        EXPECT_TRUE(ended.Error.starts_with("\r")) << ended.Error;
        EXPECT_TRUE(ended.Error.ends_with("\x1b[K\r\x1b[K")) << ended.Error;
        EXPECT_NE(ended.Error.find("поиск: "), std::string::npos) << ended.Error;
        EXPECT_EQ(ended.Error.find('\n'), std::string::npos) << ended.Error;
        for (std::optional<TConsoleProcess>* twin : {&quiet, &piped}) {
            if (!*twin) continue;
            (*twin)->Signal(SIGTERM);
            const TConsoleResult silent = (*twin)->Finish();
            EXPECT_EQ(silent.Output, "");
            EXPECT_EQ(silent.Error, "");
        }
    }
}

}  // namespace
