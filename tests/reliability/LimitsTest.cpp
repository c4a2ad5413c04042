// Tasks at and just beyond the limits the first Ferrywise had (10 characters, 8192 states, 100
// move values and rules, 1023 waiting states, 1024 crossings), which now simply work, and the
// one refusal left: a task whose state index does not fit 32 bits.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

#include "TaskRun.h"
#include "solver/CodePage.h"
#include "solver/SolveTask.h"
#include "solver/TaskFile.h"
#include "support/ConsoleProcess.h"
#include "support/ReferenceModel.h"
#include "support/Sanitizers.h"

namespace {

// "c" and the number; built by appending, which GCC 12's -Wrestrict does not misread.
std::string C(int k) {
    std::string name = "c";
    name += std::to_string(k);
    return name;
}

class TTaskBuilder {
public:
    TTaskBuilder& Character(const std::string& name, int64_t count) {
        Task.Names.push_back(name);
        Task.Check.Counts.push_back(count);
        Task.Sheet.Characters.push_back({name, std::to_string(count)});
        return *this;
    }
    TTaskBuilder& Characters(int n, int64_t count) {
        for (int k = 1; k <= n; ++k) Character(C(k), count);
        return *this;
    }
    /// Seats: "*", "(лодочник)" (UTF-8 here) or a name. Characters come first.
    TTaskBuilder& Row(const std::vector<std::string>& seats) {
        TTaskSheet::TBoatRow cells(std::max<size_t>(3, seats.size()));
        std::vector<int> indexes;
        for (size_t i = 0; i < seats.size(); ++i) {
            const bool boatman = seats[i] == "(лодочник)";
            cells[i] = boatman ? BoatmanSeat() : seats[i];
            indexes.push_back(seats[i] == "*" ? -1 : boatman ? 0 : Index(seats[i]));
        }
        Task.Sheet.Boat.push_back(cells);
        AddRowLoads(Task.Check.Counts, indexes, Task.Check.Loads);
        return *this;
    }
    TTaskBuilder& Rule(const std::string& first, const std::string& relation,
                       const std::string& second, const std::string& neutralizer = "") {
        Task.Sheet.Rules.push_back({first, relation, second, neutralizer});
        Task.Check.Rules.push_back({relation == ">=" ? 1 : 0, Index(first), Index(second),
                                    neutralizer.empty() ? 0 : Index(neutralizer)});
        return *this;
    }
    TTestTask Task;

private:
    int Index(const std::string& name) const {
        const auto found = std::find(Task.Names.begin(), Task.Names.end(), name);
        return static_cast<int>(found - Task.Names.begin()) + 1;
    }
};

TTaskBuilder Boatman(int characters) {
    TTaskBuilder task;
    task.Characters(characters, 1).Row({"(лодочник)"}).Row({"(лодочник)", "*"});
    return task;
}

// Boat rows giving `count` different loads of c1 to c10: the boat alone, then single, paired
// and tripled passengers in order.
TTaskBuilder ManyLoads(int count) {
    TTaskBuilder task;
    task.Characters(10, 1).Row({"(лодочник)"});
    std::vector<std::vector<std::string>> rows;
    for (int a = 1; a <= 10; ++a) rows.push_back({C(a)});
    for (int a = 1; a <= 10; ++a) {
        for (int b = a + 1; b <= 10; ++b) rows.push_back({C(a), C(b)});
    }
    for (int a = 1; a <= 10; ++a) {
        for (int b = a + 1; b <= 10; ++b) {
            for (int c = b + 1; c <= 10; ++c) {
                rows.push_back({C(a), C(b), C(c)});
            }
        }
    }
    for (int i = 0; i + 1 < count; ++i) task.Row(rows[static_cast<size_t>(i)]);
    return task;
}

// Four kinds of rule repeated: an exclusion the boat lifts, one a third character lifts, an
// outnumbering, and one that can never break.
TTaskBuilder ManyRules(int count) {
    TTaskBuilder task;
    task.Characters(5, 2).Row({"(лодочник)"}).Row({"*"}).Row({"*", "*"});
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
            case 0:
                task.Rule("c1", "x", "c2");
                break;
            case 1:
                task.Rule("c4", "x", "c5", "c3");
                break;
            case 2:
                task.Rule("c2", ">=", "c1");
                break;
            default:
                task.Rule("c3", ">=", "c3");
                break;
        }
    }
    return task;
}

struct TLimitCase {
    std::string Name;
    TTestTask Task;
    size_t Moves = 0;  ///< move values the solver must hold, when not 0
    size_t Rules = 0;  ///< rules the solver must hold, when not 0
    size_t MinWaiting = 0;
    int MinLength = 1;
};

}  // namespace

TEST(Limits, TasksAroundTheOldLimitsAreSolvedShortest) {
    const std::vector<TLimitCase> cases{
        {"10 characters", Boatman(10).Rule("c1", "x", "c2").Task},
        {"11 characters", Boatman(11).Rule("c1", "x", "c2").Task},
        {"8192 states", TTaskBuilder().Characters(12, 1).Row({"*"}).Row({"*", "*"}).Task},
        {"8194 states, path over 1024 crossings",
         TTaskBuilder().Character("c1", 4096).Row({"*"}).Row({"*", "*"}).Task, 0, 0, 0, 1025},
        {"100 move values", ManyLoads(100).Task, 100},
        {"101 move values", ManyLoads(101).Task, 101},
        {"100 rules", ManyRules(100).Task, 0, 100},
        {"101 rules", ManyRules(101).Task, 0, 101},
        {"over 1023 waiting states",
         TTaskBuilder().Characters(13, 1).Row({"*"}).Row({"*", "*", "*"}).Task, 0, 0, 1024},
    };
    TTempFolder folder;
    for (const TLimitCase& row : cases) {
        SCOPED_TRACE(row.Name);
        const TBfsResult shortest = ShortestSolution(row.Task.Check);
        // The case must really reach past the limit it is named after.
        EXPECT_GE(shortest.Length, row.MinLength);
        EXPECT_GE(shortest.MostWaiting, row.MinWaiting);

        const TSheetSolution solved = SolveSheet(row.Task.Sheet);
        const TSolveOutcome outcome = DescribeOutcome(solved.Result, solved.Task.get());
        ASSERT_TRUE(solved.Task);
        if (row.Moves) {
            EXPECT_EQ(solved.Task->Moves().size(), row.Moves);
        }
        if (row.Rules) {
            EXPECT_EQ(solved.Task->Rules().size(), row.Rules);
        }
        ExpectMatchesSearch(SheetCrossings(row.Task, outcome), row.Task.Check, shortest);

        const std::string file = folder.Path + "/limit.tsk";
        std::ofstream(file, std::ios::binary) << FormatTaskFile(row.Task.Sheet);
        TConsoleRun console;
        console.Arguments = {file};
        const TConsoleResult run = RunConsole(console);
        EXPECT_TRUE(run.Exited && run.Status == 0) << run.Status;
        ExpectMatchesSearch(ConsoleCrossings(row.Task, run.Output), row.Task.Check, shortest);
    }
}

TEST(Limits, TaskWhoseStatesExceed32BitsIsRefused) {
    const TSheetSolution solved =
        SolveSheet(TTaskBuilder().Characters(31, 1).Row({"*"}).Task.Sheet);
    EXPECT_EQ(solved.Result.Kind, TOutcomeKind::TooBig);
    EXPECT_EQ(solved.Result.States, uint64_t{1} << 32);
    EXPECT_EQ(WarningOf(solved.Result), TSolveWarning::TooManyStates);

    // In the console a count counts by its true value, however many digits it has.
    struct TRow {
        const char* Name;
        std::string Characters;
        const char* States;
    };
    const std::vector<TRow> rows{
        {"31 characters",
         [] {
             std::string lines;
             for (int k = 1; k <= 31; ++k) lines.append(C(k)).append("\r\n");
             return lines;
         }(),
         "4294967296"},
        {"2^31 - 1 of one character", "c 2147483647\r\n", "4294967296"},
        {"a count of 20 digits", "c 99999999999999999999\r\n", ""},
        {"a count beyond 64 bits in hex", "c $FFFFFFFFFFFFFFFFFFFF\r\n", ""},
    };
    TTempFolder folder;
    const std::string file = folder.Path + "/big.tsk";
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::ofstream(file, std::ios::binary) << "#\r\n" << row.Characters << "#\r\n*\r\n#\r\n";
        TConsoleRun console;
        console.Arguments = {file};
        const TConsoleResult run = RunConsole(console);
        EXPECT_TRUE(run.Exited);
        EXPECT_EQ(run.Status, 1);
        const std::string text = Utf8FromCodePage(run.Output, TCodePage::Cp866);
        EXPECT_TRUE(text.starts_with("Число состояний задачи ") && text.ends_with("\r\n") &&
                    text.find('\n') == text.size() - 1)
            << text;
        EXPECT_NE(text.find(row.States), std::string::npos) << text;
    }
}

TEST(Limits, NegativeCountBeyond64BitsIsZero) {
    TTempFolder folder;
    const std::string file = folder.Path + "/negative.tsk";
    std::ofstream(file, std::ios::binary) << "#\r\nc -99999999999999999999\r\nd\r\n#\r\n*\r\n#\r\n";
    TConsoleRun console;
    console.Arguments = {file};
    const TConsoleResult run = RunConsole(console);
    EXPECT_TRUE(run.Exited && run.Status == 0);
    // c never takes part, so d crosses alone.
    EXPECT_EQ(run.Output, Cp866("Найдено решение из 1 ходов") + "\r\n > d\r\n");
}

TEST(Limits, ConsoleRefusesTaskItHasNoMemoryFor) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    // 2^31 states is the largest task accepted: its tables need 16 GiB. A boat row of 13
    // wildcards over 26 characters expands into C(26, 13), ten million distinct move values,
    // more than 48 MiB hold. Under such address-space limits the console must say so instead of
    // crashing.
    struct TRow {
        const char* Name;
        int Characters;
        int Wildcards;
        rlim_t Limit;
        const char* Text;
    };
    const std::vector<TRow> rows{
        {"tables of 2^31 states", 30, 1, rlim_t{1} << 30,
         "Не хватает памяти для перебора 2147483648 состояний.\r\n"},
        {"boat row expanding past memory", 26, 13, rlim_t{48} << 20,
         "Не хватает памяти для перебора 134217728 состояний.\r\n"},
    };
    TTempFolder folder;
    const std::string file = folder.Path + "/huge.tsk";
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        {
            std::ofstream out(file, std::ios::binary);
            out << "#\r\n";
            for (int k = 1; k <= row.Characters; ++k) out << C(k) << "\r\n";
            out << "#\r\n*";
            for (int k = 2; k <= row.Wildcards; ++k) out << " *";
            out << "\r\n#\r\n";
        }
        TConsoleRun console;
        console.Arguments = {file};
        console.BeforeExec = [&] {
            const rlimit limit{row.Limit, row.Limit};
            setrlimit(RLIMIT_AS, &limit);
        };
        const TConsoleResult run = RunConsole(console);
        EXPECT_TRUE(run.Exited) << "ended by signal " << run.Status;
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(Utf8FromCodePage(run.Output, TCodePage::Cp866), row.Text);
    }
}

namespace {

// M and C, 32767 of each, boats of one to five wildcards and "M >= C": 2^31 states, of which the
// start reaches few; written to many.tsk in `folder`.
std::string WriteFewReachedTask(const TTempFolder& folder) {
    const std::string file = folder.Path + "/many.tsk";
    std::ofstream(file, std::ios::binary)
        << "#\r\nM 32767\r\nC 32767\r\n#\r\n*\r\n* *\r\n* * *\r\n* * * *\r\n* * * * *\r\n"
           "#\r\nM >= C\r\n";
    return file;
}

// ferrywise-con with `arguments` and then `file`, within 8 GB of address space.
TConsoleResult RunInEightGigabytes(std::vector<std::string> arguments, const std::string& file) {
    TConsoleRun console;
    console.Arguments = std::move(arguments);
    console.Arguments.push_back(file);
    console.BeforeExec = [] {
        const rlimit limit{rlim_t{8000000} << 10, rlim_t{8000000} << 10};
        setrlimit(RLIMIT_AS, &limit);
    };
    return RunConsole(console);
}

}  // namespace

// A task of 2^31 states that reaches few of them: the marks cost only the pages the search
// writes and the queue grows as it fills, so it runs within 8 GB of address space (2 GiB of it
// the marks' reservation), far less than the 10 GiB its tables would take whole.
TEST(Limits, TaskReachingFewOfItsStatesRunsInLittleMemory) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    TTempFolder folder;
    const std::string file = WriteFewReachedTask(folder);
    const TConsoleResult run = RunInEightGigabytes({}, file);
    EXPECT_TRUE(run.Exited && run.Status == 0) << run.Status;
    EXPECT_TRUE(run.Output.starts_with(Cp866("Найдено решение из 65527 ходов") + "\r\n > M C\r\n"))
        << run.Output.substr(0, 100);
}

// The analyses that need the distance of every state reached pay for the states they reach, as
// the solve does: on the same task, under the same limit, each of them runs.
TEST(Limits, AnalysesRunWhereverTheSolveRuns) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    TTempFolder folder;
    const std::string file = WriteFewReachedTask(folder);
    const auto run = [&](std::vector<std::string> arguments) {
        return RunInEightGigabytes(std::move(arguments), file);
    };
    const TConsoleResult plain = run({});
    ASSERT_TRUE(plain.Exited && plain.Status == 0) << plain.Status;
    const std::string header = plain.Output.substr(0, plain.Output.find("\r\n") + 2);
    const std::string moves = plain.Output.substr(header.size());
    const size_t length = static_cast<size_t>(std::count(moves.begin(), moves.end(), '\n'));
    ASSERT_GT(length, 2u);

    // The first half of the solution as a check file: no fault, and the rest of a shortest
    // solution still to go.
    const std::string half = folder.Path + "/half.txt";
    {
        size_t end = 0;
        for (size_t i = 0; i < length / 2; ++i) end = moves.find('\n', end) + 1;
        std::ofstream(half, std::ios::binary) << header << moves.substr(0, end);
    }
    struct TRow {
        std::vector<std::string> Arguments;
        std::string Starts;
        std::string Contains;
    };
    const std::vector<TRow> rows{
        {{"--count"}, plain.Output, Cp866("Кратчайших решений: ")},
        {{"--all=2"}, Cp866("Решение 1") + "\r\n" + plain.Output, Cp866("Решение 2") + "\r\n"},
        {{"--check=" + half},
         "",
         Cp866("до цели ещё как минимум " + std::to_string(length - length / 2) + " ход")},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Arguments.front());
        const TConsoleResult result = run(row.Arguments);
        EXPECT_TRUE(result.Exited && result.Status == 0) << result.Status;
        EXPECT_TRUE(result.Output.starts_with(row.Starts)) << result.Output.substr(0, 200);
        EXPECT_NE(result.Output.find(row.Contains), std::string::npos)
            << result.Output.substr(0, 200);
    }
}

TEST(Limits, LinesOfMillionsOfBytesAreRead) {
    // A 32 MiB name, a boat row of a million seats (a wildcard, then names not in the table) and
    // a rule of 8 MiB tokens: lines within the bound are read whole, and the seats are walked
    // without recursion.
    const std::string name(32 << 20, 'N');
    std::string seats = "*";
    for (int i = 0; i < 1000000; ++i) seats += " x";
    const std::string token(8 << 20, 'r');
    TTempFolder folder;
    const std::string file = folder.Path + "/long.tsk";
    std::ofstream(file, std::ios::binary) << "#\r\n"
                                          << name << "\r\n#\r\n"
                                          << seats << "\r\n#\r\n"
                                          << token << " x " << token << "\r\n";
    TConsoleRun console;
    console.Arguments = {file};
    const TConsoleResult run = RunConsole(console);
    EXPECT_TRUE(run.Exited && run.Status == 0) << run.Status;
    EXPECT_TRUE(run.Output == Cp866("Найдено решение из 1 ходов") + "\r\n > " + name + "\r\n")
        << run.Output.substr(0, 100);
}

namespace {

void LimitAddressSpace(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
}

}  // namespace

TEST(Limits, MemoryRunningOutIsRefusedWithItsCause) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    TTempFolder folder;
    // Two names of 2 MiB, 100 of each aboard: one line of the solution holds 400 MiB of names,
    // which must go out in pieces rather than be put together first.
    const std::string hugeLine = folder.Path + "/huge-line.tsk";
    {
        std::ofstream out(hugeLine, std::ios::binary);
        out << "#\r\n"
            << std::string(2 << 20, 'A') << " 100\r\n"
            << std::string(2 << 20, 'B') << " 100\r\n#\r\n*";
        for (int seat = 1; seat < 200; ++seat) out << " *";
        out << "\r\n#\r\n";
    }
    struct TRow {
        const char* Name;
        std::string Input;  ///< read as standard input
        std::string Argument;
        int Status;
        std::string Text;  ///< UTF-8; empty when the output goes to /dev/null
        rlim_t Limit;
    };
    const std::vector<TRow> rows{
        // Within less memory than the line's bound: the skipped first line is never held.
        {"an endless first line", "/dev/zero", "", 1,
         "Строка 1 текста задачи длиннее 67108864 байт.\r\n", rlim_t{48} << 20},
        {"a solution line of 400 MiB", "/dev/null", hugeLine, 0, "", rlim_t{128} << 20},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TConsoleRun console;
        console.Input = TConsoleRun::TInput::File;
        console.InputPath = row.Input;
        if (!row.Argument.empty()) console.Arguments = {row.Argument};
        if (row.Text.empty()) {
            console.Output = TConsoleRun::TOutput::File;
            console.OutputPath = "/dev/null";
        }
        console.BeforeExec = [limit = row.Limit] { LimitAddressSpace(limit); };
        const TConsoleResult run = RunConsole(console);
        EXPECT_TRUE(run.Exited) << "ended by signal " << run.Status;
        EXPECT_EQ(run.Status, row.Status);
        EXPECT_EQ(Utf8FromCodePage(run.Output, TCodePage::Cp866), row.Text);
    }
}

TEST(Limits, EndlessCharactersAreRefusedWithoutReadingThemAll) {
    // As `yes | ferrywise-con`: every line a character of count 1. Past 2^31 states the task is
    // refused; once its number of states passes 2^62 nothing more can change the refusal.
    std::signal(SIGPIPE, SIG_IGN);
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    size_t written = 0;
    std::thread writer([&] {
        std::string lines;
        for (int i = 0; i < 4096; ++i) lines += "y\n";
        ssize_t put;
        while ((put = ::write(pipeEnds[1], lines.data(), lines.size())) > 0) {
            written += static_cast<size_t>(put);
        }
        ::close(pipeEnds[1]);
    });
    TConsoleRun console;
    console.Input = TConsoleRun::TInput::Descriptor;
    console.InputFd = pipeEnds[0];
    // Only a safety net: a program that read on would run out of memory and say so. Under
    // AddressSanitizer, which reserves more address space than that, the test goes without.
    if (!UnderAddressSanitizer) console.BeforeExec = [] { LimitAddressSpace(rlim_t{256} << 20); };
    const TConsoleResult run = RunConsole(console);
    ::close(pipeEnds[0]);  // the writer's next write fails, and it ends
    writer.join();
    EXPECT_TRUE(run.Exited);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(Utf8FromCodePage(run.Output, TCodePage::Cp866),
              "Число состояний задачи больше 4611686018427387904, допустимо не более "
              "2147483648.\r\n");
    // The program reads 64 KiB at a time and the pipe holds as much again.
    EXPECT_LT(written, size_t{1} << 20);
}
