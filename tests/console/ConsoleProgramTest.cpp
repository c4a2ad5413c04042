// Runs ferrywise-con as a process and checks its bytes and exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "solver/CodePage.h"
#include "support/Examples.h"
#include "support/TestText.h"

namespace fs = std::filesystem;

namespace {

// Starts ferrywise-con through the shell for each case and compares exact standard output and exit
// status with what is expected. Run in the fixture builds the command, sends standard output to
// the file "out" in the test's folder, reads it back and returns both results in a TRun. The next
// Run overwrites that file, so a test keeps earlier output only through the returned value. Task
// files are written beforehand or taken from the examples, and reach the program as an argument or
// on standard input. Standard error is not captured here.
struct TRun {
    std::string Output;
    int Status = -1;
};

class ConsoleProgram : public TTempFolderTest {
protected:
    // Runs the program with a shell command tail (arguments and redirections).
    TRun Run(const std::string& tail) const {
        // Paths added here are in single quotes, but the tail is pasted as it stands, so callers
        // quote their own paths and can pass redirections such as "< file".
        const std::string out = PathOf("out");
        const std::string command =
            std::string("'") + FERRYWISE_CON + "' " + tail + " > '" + out + "'";
        TRun run;
        const int status = std::system(command.c_str());
        // system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512
        // and is unpacked to 2. If the shell did not exit normally, or system itself failed,
        // Status becomes -1, which matches no expected code.
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Output = Get("out");
        return run;
    }
};

const std::string NoSolution = Cp866("Решения нет") + "\r\n";

}  // namespace

TEST_F(ConsoleProgram, WolfGoatCabbageExamplePrintsSevenCrossings) {
    const TRun run = Run(std::string("'").append(ExamplePath("wolf-goat-cabbage.tsk")).append("'"));
    EXPECT_EQ(run.Status, 0);
    const std::string goat = W("Коза");
    const std::string expected = Cp866("Найдено решение из 7 ходов") + "\r\n > " + goat +
                                 "\r\n <\r\n > " + W("Волк") + "\r\n < " + goat + "\r\n > " +
                                 W("Капуста") + "\r\n <\r\n > " + goat + "\r\n";
    EXPECT_EQ(run.Output, expected);
}

TEST_F(ConsoleProgram, EmptyOrBoatlessInputHasNoSolution) {
    struct {
        const char* name;
        // The last row pins that CR alone does not end a line of a task: the whole text is then
        // the first line, which names no character. A lone character without boat rows cannot be
        // carried either.
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"first line only", "A\r\n"},
        {"characters without boat rows", "h\r\nA\r\n"},
        {"lines ending in CR alone are one line", "h\rA\r\r(x)\r"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Put("task.tsk", row.bytes);
        const TRun fromFile = Run("'" + path + "'");
        EXPECT_EQ(fromFile.Status, 0);
        EXPECT_EQ(fromFile.Output, NoSolution);
        // Without an argument the program reads the task from standard input, and must print the
        // same.
        const TRun fromInput = Run("< '" + path + "'");
        EXPECT_EQ(fromInput.Status, 0);
        EXPECT_EQ(fromInput.Output, NoSolution);
    }
}

TEST_F(ConsoleProgram, BoatmanAloneCrossesOnce) {
    const std::string path =
        Put("task.tsk", Crlf(W("# список персонажей\n# кто может плыть в лодке\n"
                               "(лодочник)\n")));
    // The tail is unquoted after the path, so the shell passes two further words, and neither may
    // alter the result.
    const TRun run = Run("'" + path + "' ignored arguments");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, Cp866("Найдено решение из 1 ходов") + "\r\n >\r\n");
}

TEST_F(ConsoleProgram, FileErrorsPrintOnlyTheRuntimeErrorLine) {
    fs::create_directory(Folder / "folder");
    struct {
        const char* name;
        std::string path;
        int code;
    } rows[] = {
        {"missing file", (Folder / "missing.tsk").string(), 2},
        {"missing folder", (Folder / "none/missing.tsk").string(), 3},
        {"folder", (Folder / "folder").string(), 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TRun run = Run("'" + row.path + "'");
        EXPECT_EQ(run.Status, row.code);
        // 13 characters of "Runtime error", the code right-aligned in 4 and " at " make the 21
        // compared below. CR LF takes 2 of the other 10, leaving 8 that are only required to
        // repeat between runs.
        ASSERT_EQ(run.Output.size(), 31u);
        EXPECT_EQ(run.Output.substr(0, 21),
                  "Runtime error" + std::string(4 - std::to_string(row.code).size(), ' ') +
                      std::to_string(row.code) + " at ");
        EXPECT_TRUE(run.Output.ends_with("\r\n"));
        EXPECT_EQ(Run("'" + row.path + "'").Output, run.Output);  // the same line every run
    }
}

TEST_F(ConsoleProgram, TooBigTaskIsRefusedOnOneLine) {
    const std::string path = Put("task.tsk", "h\r\nA 70000\r\nB 70000\r\n\r\n*\r\n");
    const TRun run = Run("'" + path + "'");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("9800280002"), std::string::npos);  // 2 * 70001 * 70001 states
    EXPECT_EQ(run.Output.find("\r\n"), run.Output.size() - 2);
}

TEST_F(ConsoleProgram, ClosedOutputEndsWithTheErrorCodeNotASignal) {
    // Run cannot be used here: it adds its own redirection to a file after the tail, which would
    // open standard output again.
    const std::string command =
        std::string("'") + FERRYWISE_CON + "' '" + ExamplePath("wolf-goat-cabbage.tsk") + "' >&-";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9);  // EBADF: standard output is closed
}

TEST_F(ConsoleProgram, HelpAndVersionExitZero) {
    for (const char* argument : {"--help", "-h", "--version"}) {
        SCOPED_TRACE(argument);
        const TRun run = Run(argument);
        EXPECT_EQ(run.Status, 0);
        EXPECT_FALSE(run.Output.empty());
    }
}

TEST_F(ConsoleProgram, EveryExamplePrintsItsRecordedDefaultBytes) {
    // data/NAME.out holds what ferrywise-con printed for examples/NAME.tsk before it had any
    // output options; without options it must print exactly that, from a file or a pipe.
    const fs::path data = fs::path(FERRYWISE_SOURCE_DIR) / "tests/console/data";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream recorded;
        recorded << in.rdbuf();
        const std::string task = ExamplePath(name + ".tsk");
        const TRun fromFile = Run("'" + task + "'");
        EXPECT_EQ(fromFile.Status, 0);
        EXPECT_EQ(fromFile.Output, recorded.str());
        EXPECT_EQ(Run("< '" + task + "'").Output, recorded.str());
        ++compared;
    }
    // Without this count the loop would pass on an empty folder. Adding or removing a recorded
    // output means changing the number too.
    EXPECT_EQ(compared, 5);
}

// The search's threads change nothing that is printed: tasks large enough to run on them, with
// and without a solution, and with the options that search more.
TEST_F(ConsoleProgram, EveryThreadCountPrintsTheSameBytes) {
    // By the product of each count plus one, doubled for the boat's side, the tasks have 722,402,
    // then 1,048,576, then 2,004,002 states.
    const struct {
        const char* Name;
        const char* Text;
    } tasks[] = {
        {"two kinds of 600, boat of 5",
         "# characters\nA 600\nB 600\n# boat\n*\n* *\n* * *\n* * * *\n* * * * *\n# rules\n"},
        {"three kinds, two apart without the third",
         "# characters\nA 255\nB 255\nC 7\n# boat\n*\n* *\n* * *\n# rules\nA x B : C\n"},
        {"no solution", "# characters\nM 1000\nC 1000\n# boat\n*\n* *\n* * *\n# rules\nM >= C\n"},
    };
    for (const auto& task : tasks) {
        SCOPED_TRACE(task.Name);
        const std::string path = Put("task.tsk", task.Text);
        // Each option text ends in a blank because it is pasted directly before the path or the
        // next option. Listing two solutions also compares which ones are chosen and in what
        // order.
        for (const char* options : {"", "--count --all=2 "}) {
            const TRun one = Run(std::string("--threads=1 ") + options + "'" + path + "'");
            // The single-threaded run is the reference, so it must have succeeded and printed
            // something: otherwise equal failures would pass as equal results.
            ASSERT_EQ(one.Status, 0);
            ASSERT_FALSE(one.Output.empty());
            for (const char* threads : {"--threads=2 ", "--threads=7 ", ""}) {
                SCOPED_TRACE(std::string(threads) + options);
                const TRun many = Run(threads + std::string(options) + "'" + path + "'");
                EXPECT_EQ(many.Status, 0);
                EXPECT_EQ(many.Output, one.Output);
            }
        }
    }
}
