#pragma once

// ferrywise-con's command line: options first, then the task file's path; later arguments are
// ignored, and "--" ends the options. Each option is one row of a table in ConsoleOptions.cpp,
// which gives getopt_long its spelling and --help its line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TConsoleAction { Solve, Help, Version, UsageError };

/// The most threads --threads takes.
inline constexpr unsigned MaxThreads = 1024;

/// How many solutions --all lists when it is given no number.
inline constexpr uint64_t DefaultAlternatives = 10;

struct TConsoleOptions {
    TConsoleAction Action = TConsoleAction::Solve;
    std::optional<std::string> Path;  ///< the task file; standard input when absent
    std::string Error;                ///< for UsageError: what was wrong, one line in UTF-8

    // What to tell besides the solution; none of them given is the default output.
    bool Count = false;                    ///< --count: the number of shortest solutions
    std::optional<uint64_t> Alternatives;  ///< --all[=K]: the first K shortest solutions
    std::optional<std::string> CheckPath;  ///< --check=FILE: the crossings to check
    bool Explain = false;                  ///< --explain: why there is no solution
    bool Json = false;                     ///< --json: one JSON document instead of text
    bool Lint = false;                     ///< --lint: warnings about the task
    bool Dot = false;                      ///< --dot: the graph of states in Graphviz DOT
    bool Quiet = false;                    ///< --quiet: no progress line on a terminal
    unsigned Threads = 0;                  ///< --threads=N: the search's threads; 0 for all cores
    /// Whether --check's file came as the next argument rather than after "=": then a task
    /// file forgotten behind it leaves the task to come from standard input.
    bool CheckPathApart = false;
    /// The words after the task file, which are not read.
    std::vector<std::string> Ignored;

    /// Whether the run gives the default output: no option that changes it.
    [[nodiscard]] bool DefaultOutput() const noexcept {
        return !Count && !Alternatives && !CheckPath && !Explain && !Json && !Lint && !Dot;
    }
};

/// Reads the arguments (argv[0] is the program). An argument that looks like an option but is
/// none is still the task file when a file of that name exists. Options that cannot go together
/// (--dot with any other output option, --check with --all) are a UsageError naming both, and
/// so is "--all 5 TASK" when no file "5" exists: the number was meant for --all. A message that
/// quotes an argument shows its control characters as "\x1b", so it cannot drive a terminal.
[[nodiscard]] TConsoleOptions ParseOptions(int argc, char* const* argv);

/// The warning that the words after the task file are not read, one line in UTF-8; empty when
/// there are none, or the run ends in a usage error anyway.
[[nodiscard]] std::string IgnoredWarning(const TConsoleOptions& options);

/// The usage error of a run whose task would come from a terminal because --check took the next
/// argument as its file; empty when that is not the case.
[[nodiscard]] std::string TerminalTrap(const TConsoleOptions& options, bool inputIsTerminal);

/// The usage line, in UTF-8, without a line end.
[[nodiscard]] std::string_view UsageLine();

/// The --help text in UTF-8, lines ending in "\n": usage, options, the task file's form, the
/// exit statuses and the output's encodings.
[[nodiscard]] std::string HelpText();
