#pragma once

// ferrywise-con's command line: options first, then the task file's path; later arguments are
// ignored, and "--" ends the options. Each option is one row of a table in ConsoleOptions.cpp,
// which gives getopt_long its spelling and --help its line.

#include <optional>
#include <string>
#include <string_view>

enum class TConsoleAction { Solve, Help, Version, UsageError };

struct TConsoleOptions {
    TConsoleAction Action = TConsoleAction::Solve;
    std::optional<std::string> Path;  ///< the task file; standard input when absent
    std::string Error;                ///< for UsageError: what was wrong, one line in UTF-8
};

/// Reads the arguments (argv[0] is the program). An argument that looks like an option but is
/// none is still the task file when a file of that name exists, as it always was.
[[nodiscard]] TConsoleOptions ParseOptions(int argc, char* const* argv);

/// The usage line, in UTF-8, without a line end.
[[nodiscard]] std::string_view UsageLine();

/// The --help text in UTF-8, lines ending in "\n": usage, options, the task file's form, the
/// exit statuses and the output's encodings.
[[nodiscard]] std::string HelpText();
