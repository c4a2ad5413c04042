/*
 * Passes argument lists to ParseOptions and compares the resulting options, or the Russian error
 * text, with tables of expected values. Parse turns each list into the argc and argv that a main
 * function would get. The tables go from actions and file names to output options, bad values and
 * conflicts, and then to options that affect only how the search runs. Two more tests look for the
 * options in the help text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/ConsoleOptions.h"

namespace {

// Takes the list by value because argv needs writable strings that stay in place during the call.
TConsoleOptions Parse(std::vector<std::string> arguments) {
    // The program's name has to come first, as in a real argv. It is inserted before any pointer
    // is taken, since the insertion may move the strings.
    arguments.insert(arguments.begin(), "ferrywise-con");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // The standard ends argv with a null pointer that argc does not count; a parser may rely on
    // it.
    argv.push_back(nullptr);
    return ParseOptions(static_cast<int>(arguments.size()), argv.data());
}

}  // namespace

TEST(ConsoleOptions, ArgumentsGiveActionPathOrError) {
    using enum TConsoleAction;
    struct {
        const char* name;
        std::vector<std::string> arguments;
        TConsoleAction action;
        // Filled for Help too when a word follows it: "--help extra" gives the path "extra". It
        // stays empty for a usage error, even with a file after the bad option.
        std::optional<std::string> path;
        // Only the message itself; the program's name and the usage line are not part of it.
        std::string error;
    } rows[] = {
        {"nothing reads standard input", {}, Solve, std::nullopt, ""},
        {"a file", {"task.tsk"}, Solve, "task.tsk", ""},
        {"arguments after the file are ignored",
         {"task.tsk", "-v", "--help"},
         Solve,
         "task.tsk",
         ""},
        {"short help", {"-h"}, Help, std::nullopt, ""},
        {"long help", {"--help"}, Help, std::nullopt, ""},
        {"an unambiguous abbreviation", {"--vers"}, Version, std::nullopt, ""},
        {"help with an argument after it", {"--help", "extra"}, Help, "extra", ""},
        {"version", {"--version"}, Version, std::nullopt, ""},
        {"unknown letter", {"-v"}, UsageError, std::nullopt, "неизвестный параметр -v"},
        {"unknown letter after a known one",
         {"-hv"},
         UsageError,
         std::nullopt,
         "неизвестный параметр -v"},
        {"options are case-sensitive",
         {"--HELP"},
         UsageError,
         std::nullopt,
         "неизвестный параметр --HELP"},
        {"unknown long option with a value",
         {"--colour=always"},
         UsageError,
         std::nullopt,
         "неизвестный параметр --colour"},
        {"value for an option that takes none",
         {"--help=yes"},
         UsageError,
         std::nullopt,
         "параметр --help не принимает значения"},
        {"unknown option before the file",
         {"-q", "task.tsk"},
         UsageError,
         std::nullopt,
         "неизвестный параметр -q"},
        {"double dash ends the options", {"--", "-v"}, Solve, "-v", ""},
        {"a lone dash is a file name", {"-"}, Solve, "-", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleOptions options = Parse(row.arguments);
        // An error outweighs an action already recognised: "-hv" accepts the "h" but ends as a
        // usage error because of the "v".
        EXPECT_EQ(options.Action, row.action);
        EXPECT_EQ(options.Path, row.path);
        EXPECT_EQ(options.Error, row.error);
    }
}

TEST(ConsoleOptions, UnknownOptionNamingAnExistingFileIsThatFile) {
    // An absolute path cannot start with "-", so the test makes the file in the current folder
    // under a name no test run shares.
    const std::string name = "-ferrywise-options-test-" + std::to_string(::getpid()) + ".tsk";
    { std::ofstream(name) << "#\r\n"; }
    // The name starts with "-" and would be an unknown option if no such file existed. As after
    // any file name, the "-v" behind it is ignored.
    const TConsoleOptions options = Parse({name, "-v"});
    // Removed before the checks, so nothing is left behind if they fail, and so that the last one
    // can parse the same name without a file.
    std::remove(name.c_str());
    EXPECT_EQ(options.Action, TConsoleAction::Solve);
    EXPECT_EQ(options.Path, name);
    EXPECT_EQ(Parse({name}).Action, TConsoleAction::UsageError);  // once it is gone
}

TEST(ConsoleOptions, HelpNamesEveryOptionAndTheUsage) {
    const std::string help = HelpText();
    EXPECT_TRUE(help.starts_with(std::string(UsageLine()) + "\n"));
    for (const char* spelling : {"  -h, --help ", "      --version "}) {
        EXPECT_NE(help.find(spelling), std::string::npos) << spelling;
    }
    // Line ends are plain LF here; whoever needs CR LF has to convert the text.
    EXPECT_EQ(help.find('\r'), std::string::npos);
    EXPECT_TRUE(help.ends_with(".\n"));
}

TEST(ConsoleOptions, OutputOptionsAreTakenWithTheirValues) {
    // The defaults describe a run without output options, so a row names just the fields its
    // arguments change, and an option that also set some other field would fail the comparison.
    struct TExpected {
        bool Count = false;
        // Empty without --all and 10 when it has no number. The number counts only after "=": in
        // "--all 5" the 5 is the file, so the value stays 10.
        std::optional<uint64_t> Alternatives = {};
        // Unlike the number of --all, this value may also be the next word: "--check mine.txt t"
        // takes "mine.txt" here.
        std::optional<std::string> CheckPath = {};
        bool Explain = false;
        bool Json = false;
        bool Lint = false;
        bool Dot = false;
    };
    struct {
        const char* name;
        std::vector<std::string> arguments;
        TExpected expected;
    } rows[] = {
        {"none is the default run", {"task.tsk"}, {}},
        {"count", {"--count", "task.tsk"}, {.Count = true}},
        {"all without a number lists ten", {"--all", "task.tsk"}, {.Alternatives = 10}},
        {"all with a number", {"--all=3", "task.tsk"}, {.Alternatives = 3}},
        {"all with a large number", {"--all=1000000", "t"}, {.Alternatives = 1000000}},
        {"the number of all goes after =, a separate word is the file",
         {"--all", "5"},
         {.Alternatives = 10}},
        {"check", {"--check=mine.txt", "task.tsk"}, {.CheckPath = "mine.txt"}},
        {"check with its file as the next word",
         {"--check", "mine.txt", "t"},
         {.CheckPath = "mine.txt"}},
        {"explain", {"--explain", "t"}, {.Explain = true}},
        {"json", {"--json", "t"}, {.Json = true}},
        {"lint", {"--lint", "t"}, {.Lint = true}},
        {"dot", {"--dot", "t"}, {.Dot = true}},
        {"several together",
         {"--lint", "--count", "--all=2", "--explain", "--json", "t"},
         {.Count = true, .Alternatives = 2, .Explain = true, .Json = true, .Lint = true}},
        {"check with count, lint and json",
         {"--check=c", "--count", "--lint", "--json", "t"},
         {.Count = true, .CheckPath = "c", .Json = true, .Lint = true}},
        {"an abbreviation", {"--exp", "t"}, {.Explain = true}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleOptions options = Parse(row.arguments);
        EXPECT_EQ(options.Action, TConsoleAction::Solve);
        EXPECT_EQ(options.Error, "");
        EXPECT_EQ(options.Count, row.expected.Count);
        EXPECT_EQ(options.Alternatives, row.expected.Alternatives);
        EXPECT_EQ(options.CheckPath, row.expected.CheckPath);
        EXPECT_EQ(options.Explain, row.expected.Explain);
        EXPECT_EQ(options.Json, row.expected.Json);
        EXPECT_EQ(options.Lint, row.expected.Lint);
        EXPECT_EQ(options.Dot, row.expected.Dot);
        // Holds because each row with more than one argument has an option that changes the
        // output. An option that does not, such as --quiet, would break this rule and belongs in
        // the table for run options.
        EXPECT_EQ(options.DefaultOutput(), row.arguments.size() == 1);
    }
}

// Numbers must be plain digits within the range: a sign, trailing text or an empty value is
// refused, and 18446744073709551616, one more than 64 bits hold, must be an error rather than wrap
// to 0. For conflicts the message has a fixed order whatever the order of the arguments: "--count
// --dot" is still reported as --dot against --count.
TEST(ConsoleOptions, BadValuesAndConflictsAreUsageErrors) {
    struct {
        const char* name;
        std::vector<std::string> arguments;
        // The two ways of leaving out the file of --check differ: a bare "--check" at the end
        // lacks a value, while "--check=" has an empty one and is asked for a file name.
        std::string error;
    } rows[] = {
        {"no solutions",
         {"--all=0", "t"},
         "параметру --all нужно целое число от 1 до 18446744073709551615, а не \"0\""},
        {"not a number",
         {"--all=abc", "t"},
         "параметру --all нужно целое число от 1 до 18446744073709551615, а не \"abc\""},
        {"empty number",
         {"--all=", "t"},
         "параметру --all нужно целое число от 1 до 18446744073709551615, а не \"\""},
        {"negative",
         {"--all=-1", "t"},
         "параметру --all нужно целое число от 1 до 18446744073709551615, а не \"-1\""},
        {"signed",
         {"--all=+1", "t"},
         "параметру --all нужно целое число от 1 до 18446744073709551615, а не \"+1\""},
        {"trailing text",
         {"--all=5x", "t"},
         "параметру --all нужно целое число от 1 до 18446744073709551615, а не \"5x\""},
        {"beyond 64 bits",
         {"--all=18446744073709551616", "t"},
         "параметру --all нужно целое число от 1 до 18446744073709551615, а не "
         "\"18446744073709551616\""},
        {"check without a file", {"--check"}, "параметру --check нужно значение"},
        {"check with an empty name", {"--check=", "t"}, "параметру --check нужно имя файла"},
        {"a flag with a value", {"--count=2", "t"}, "параметр --count не принимает значения"},
        {"dot with json", {"--dot", "--json", "t"}, "параметр --dot не сочетается с --json"},
        {"dot with count", {"--count", "--dot", "t"}, "параметр --dot не сочетается с --count"},
        {"dot with all", {"--dot", "--all", "t"}, "параметр --dot не сочетается с --all"},
        {"dot with check", {"--dot", "--check=c", "t"}, "параметр --dot не сочетается с --check"},
        {"dot with explain",
         {"--dot", "--explain", "t"},
         "параметр --dot не сочетается с --explain"},
        {"dot with lint", {"--dot", "--lint", "t"}, "параметр --dot не сочетается с --lint"},
        {"check with all", {"--all=2", "--check=c", "t"}, "параметр --check не сочетается с --all"},
        {"no threads",
         {"--threads=0", "t"},
         "параметру --threads нужно целое число от 1 до 1024, а не \"0\""},
        {"too many threads",
         {"--threads=1025", "t"},
         "параметру --threads нужно целое число от 1 до 1024, а не \"1025\""},
        {"threads in words",
         {"--threads=two", "t"},
         "параметру --threads нужно целое число от 1 до 1024, а не \"two\""},
        {"threads without a number", {"--threads"}, "параметру --threads нужно значение"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleOptions options = Parse(row.arguments);
        // Each row has to fail as a whole, even where a valid file name follows the bad option.
        EXPECT_EQ(options.Action, TConsoleAction::UsageError);
        EXPECT_EQ(options.Error, row.error);
    }
}

// How the search runs changes nothing of what is printed: still the default output.
TEST(ConsoleOptions, RunOptionsKeepTheDefaultOutput) {
    struct {
        const char* name;
        std::vector<std::string> arguments;
        // 0 stands for the option not being given. It cannot be confused with a request, because
        // "--threads=0" is refused as out of range.
        unsigned threads;
        bool quiet;
    } rows[] = {
        {"every core by default", {"t"}, 0, false},
        {"one thread", {"--threads=1", "t"}, 1, false},
        {"the most threads", {"--threads=1024", "t"}, 1024, false},
        {"threads as the next word", {"--threads", "7", "t"}, 7, false},
        {"quiet", {"--quiet", "t"}, 0, true},
        {"both", {"--quiet", "--threads=2", "t"}, 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleOptions options = Parse(row.arguments);
        EXPECT_EQ(options.Action, TConsoleAction::Solve);
        // Also shows that "--threads 7 t" takes the 7 as its value: otherwise 7 would be the file.
        EXPECT_EQ(options.Path, "t");
        EXPECT_EQ(options.Threads, row.threads);
        EXPECT_EQ(options.Quiet, row.quiet);
        // Stays true with several arguments, unlike in the table of output options, so the number
        // of arguments alone does not decide it.
        EXPECT_TRUE(options.DefaultOutput());
    }
}

TEST(ConsoleOptions, HelpListsTheOutputOptions) {
    const std::string help = HelpText();
    // The leading blanks fix the column and the trailing one the end of each spelling. A change to
    // how the help is laid out has to be repeated here.
    for (const char* spelling :
         {"      --count ", "      --all[=K] ", "      --check=ФАЙЛ ", "      --explain ",
          "      --lint ", "      --json ", "      --dot "}) {
        EXPECT_NE(help.find(spelling), std::string::npos) << spelling;
    }
    // The help has to mention that --dot excludes other options, the rule the conflict rows above
    // enforce.
    EXPECT_NE(help.find("--dot не сочетается"), std::string::npos);
}
