#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/ConsoleOptions.h"

namespace {

TConsoleOptions Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "ferrywise-con");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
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
        std::optional<std::string> path;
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
    const TConsoleOptions options = Parse({name, "-v"});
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
    EXPECT_EQ(help.find('\r'), std::string::npos);
    EXPECT_TRUE(help.ends_with(".\n"));
}
