// What ferrywise-con writes where: every write it makes ends the process with the error code of
// its failure, never with a signal or an abort; and names that reach a terminal cannot drive it.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "support/ConsoleProcess.h"
#include "TaskRun.h"
#include "solver/CodePage.h"

namespace {

// FERRYWISE_EXAMPLES has to be a macro that gives the examples folder without a trailing slash,
// since the slash is added here.
const std::string Example = std::string(FERRYWISE_EXAMPLES) + "/wolf-goat-cabbage.tsk";

// One place for standard output to fail, with the exit code expected there. Path matters only for
// the File kind; the other two rows leave it empty.
struct TSink {
    const char* Name;
    TConsoleRun::TOutput Output;
    std::string Path;
    int Code;
};

// LC_ALL outranks LANG and the other LC_ variables, and the 1 makes setenv replace an inherited
// value, so the caller's own locale cannot change the result. LANGUAGE is dropped because it can
// pick a message language on its own.
void SetLocale(const char* locale) {
    setenv("LC_ALL", locale, 1);
    unsetenv("LANGUAGE");
}

}  // namespace

TEST(ConsoleOutput, EveryWriteFailureEndsWithItsCode) {
    TTempFolder folder;
    const std::string noSolution = folder.Path + "/none.tsk";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the console opens it. Nothing follows the second # line, where the other tasks
    // here have their * line.
    std::ofstream(noSolution, std::ios::binary) << "#\r\nA\r\n#\r\n";
    const std::string tooBig = folder.Path + "/big.tsk";
    std::ofstream(tooBig, std::ios::binary) << "#\r\nA 70000\r\nB 70000\r\n#\r\n*\r\n";
    struct TAction {
        const char* Name;
        std::vector<std::string> Arguments;
        bool ErrorToOutput = false;
    };
    // Seven actions against three sinks give 21 runs. The last action speaks on standard error, so
    // ErrorToOutput sends that stream to the failing sink; otherwise its write would not meet the
    // fault.
    const std::vector<TAction> actions{
        {"help", {"--help"}},
        {"short help", {"-h"}},
        {"version", {"--version"}},
        {"solution", {Example}},
        {"no solution", {noSolution}},
        {"refusal", {tooBig}},
        {"unknown option, told on standard error", {"-v"}, true},
    };
    // EPIPE and EBADF come out as they are, but a write to /dev/full fails with ENOSPC, which is
    // 28 on Linux, and 101 is expected. That row therefore checks the mapping, not the raw errno.
    const std::vector<TSink> sinks{
        {"closed pipe", TConsoleRun::TOutput::ClosedPipe, "", EPIPE},
        {"closed descriptor", TConsoleRun::TOutput::Closed, "", EBADF},
        {"full disk", TConsoleRun::TOutput::File, "/dev/full", 101},
    };
    for (const TAction& action : actions) {
        for (const TSink& sink : sinks) {
            SCOPED_TRACE(std::string(action.Name) + " to a " + sink.Name);
            TConsoleRun console;
            console.Arguments = action.Arguments;
            console.Output = sink.Output;
            console.OutputPath = sink.Path;
            console.ErrorToOutput = action.ErrorToOutput;
            const TConsoleResult run = RunConsole(console);
            // Status is a signal number when Exited is false. By default a write to a closed pipe
            // raises SIGPIPE and kills the writer, so exiting with EPIPE requires that signal to
            // be ignored or handled.
            EXPECT_TRUE(run.Exited) << "ended by signal " << run.Status;
            EXPECT_EQ(run.Status, sink.Code);
        }
    }
}

TEST(ConsoleOutput, TerminalSeesControlCharactersOfNamesEscaped) {
    // A name that would set the terminal's title and clear the screen, one with DEL, and one
    // with byte 98, which code page 1251 leaves unassigned and which decodes to the C1 control
    // U+0098.
    TTempFolder folder;
    const std::string cp1251 = folder.Path + "/cp1251.tsk";
    // The * * * line lets all three names cross together, which keeps the expected output to one
    // heading and one move that shows every name.
    std::ofstream(cp1251, std::ios::binary)
        << "#\r\n" + Cp1251("Коза") +
               "\x1b]0;pwned\x07\x1b[2J\r\nDel\x7f\r\nC1\x98\r\n#\r\n* * *\r\n";
    // In a UTF-8 file a C1 control is the two bytes C2 9B (CSI).
    const std::string utf8 = folder.Path + "/utf8.tsk";
    // The literal is split after \x9b because a hex escape takes every hex digit that follows:
    // unsplit, the 2 would join it as \x9b2, too big for a char.
    std::ofstream(utf8, std::ios::binary) << "#\r\nКоза\xc2\x9b"
                                             "2J\r\n#\r\n*\r\n";
    struct TRow {
        const char* Name;
        std::string Path;
        const char* Locale;
        std::string Expected;
    };
    // Only the control characters turn into \x and two digits: byte 1B becomes \x1b while the
    // ]0;pwned after it stays. The bytes C2 9B give a single \x9b, so the escape is made from the
    // decoded character, not from each byte. In the C locale the heading is in code page 866 but
    // the names keep their 1251 bytes.
    const std::vector<TRow> rows{
        {"UTF-8 terminal, code page 1251 file", cp1251, "C.UTF-8",
         "Найдено решение из 1 ходов\r\n > Коза\\x1b]0;pwned\\x07\\x1b[2J Del\\x7f C1\\x98\r\n"},
        {"UTF-8 terminal, UTF-8 file", utf8, "C.UTF-8",
         "Найдено решение из 1 ходов\r\n > Коза\\x9b2J\r\n"},
        {"terminal of another code page", cp1251, "C",
         Cp866("Найдено решение из 1 ходов") + "\r\n > " + Cp1251("Коза") +
             "\\x1b]0;pwned\\x07\\x1b[2J Del\\x7f C1\\x98\r\n"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TConsoleRun console;
        console.Arguments = {row.Path};
        console.Output = TConsoleRun::TOutput::Terminal;
        const char* locale = row.Locale;
        console.BeforeExec = [locale] { SetLocale(locale); };
        const TConsoleResult run = RunConsole(console);
        EXPECT_TRUE(run.Exited && run.Status == 0) << run.Status;
        EXPECT_EQ(run.Output, row.Expected);
    }

    // A pipe keeps the bytes exactly as they stand in the file.
    TConsoleRun piped;
    piped.Arguments = {cp1251};
    // Even with a UTF-8 locale the piped heading is expected in code page 866, so for a solution
    // the locale counts only at a terminal.
    piped.BeforeExec = [] { SetLocale("C.UTF-8"); };
    EXPECT_EQ(RunConsole(piped).Output, Cp866("Найдено решение из 1 ходов") + "\r\n > " +
                                            Cp1251("Коза") +
                                            "\x1b]0;pwned\x07\x1b[2J Del\x7f C1\x98\r\n");
}

TEST(ConsoleOutput, HelpFollowsTheLocaleWhereverItGoes) {
    struct TRow {
        const char* Name;
        const char* Locale;
        TConsoleRun::TOutput Output;
        std::string FirstLine;
    };
    // Unlike a solution, help is UTF-8 in a pipe too when the locale says so. The line end changes
    // with the encoding: \n with UTF-8, \r\n with code page 866.
    const std::vector<TRow> rows{
        {"UTF-8 locale, pipe", "C.UTF-8", TConsoleRun::TOutput::Captured,
         "Использование: ferrywise-con [ПАРАМЕТР]... [--] [ФАЙЛ.tsk]\n"},
        {"UTF-8 locale, terminal", "C.UTF-8", TConsoleRun::TOutput::Terminal,
         "Использование: ferrywise-con [ПАРАМЕТР]... [--] [ФАЙЛ.tsk]\n"},
        {"other locale, pipe", "C", TConsoleRun::TOutput::Captured,
         Cp866("Использование: ferrywise-con [ПАРАМЕТР]... [--] [ФАЙЛ.tsk]") + "\r\n"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TConsoleRun console;
        console.Arguments = {"--help"};
        console.Output = row.Output;
        const char* locale = row.Locale;
        console.BeforeExec = [locale] { SetLocale(locale); };
        const TConsoleResult run = RunConsole(console);
        EXPECT_TRUE(run.Exited && run.Status == 0) << run.Status;
        EXPECT_TRUE(run.Output.starts_with(row.FirstLine)) << run.Output.substr(0, 80);
        // The prefix check would pass if help stopped after its first line, which is far shorter
        // than 1000 bytes; the size shows that the rest came out.
        EXPECT_GT(run.Output.size(), 1000u);
    }
}

TEST(ConsoleOutput, UnknownOptionIsNamedWithTheUsageOnStandardError) {
    // -v must not pass for --version, and --HELP shows that case counts in option names.
    for (const char* option : {"-v", "--HELP"}) {
        SCOPED_TRACE(option);
        TConsoleRun console;
        console.Arguments = {option, Example};
        console.ErrorToOutput = true;
        console.BeforeExec = [] { SetLocale("C.UTF-8"); };
        const TConsoleResult run = RunConsole(console);
        EXPECT_TRUE(run.Exited);
        // A missing file also ends with 2, so the status alone does not tell the two apart; the
        // text below does. Being compared whole, it also proves that the valid task after the
        // option was not solved.
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Output, std::string("ferrywise-con: неизвестный параметр ") + option +
                                  "\nИспользование: ferrywise-con [ПАРАМЕТР]... [--] [ФАЙЛ.tsk]\n");
    }
}
