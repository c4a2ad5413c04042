#pragma once

// The printers of a report (ConsoleRun.h): text, which without options is the default output,
// JSON and DOT. Each writes through `write`, whose failures throw std::system_error to the
// caller, and gives the run's exit status.
//
// Text goes out in the console's encoding, in this order: the warnings of --lint; the verdict of
// --check in place of the solution, else the solution ("Решения нет" when there is none), or
// with --all the solutions numbered; the number of shortest solutions of --count; the
// explanation of --explain when there is no solution. With --json all of it is one document.

#include <functional>
#include <string>
#include <string_view>

#include "console/ConsoleOptions.h"
#include "console/ConsoleRun.h"
#include "console/ConsoleTask.h"
#include "core/Words.h"

using TWrite = std::function<void(std::string_view)>;

/// The program's own words in `language`: ferrywise-con always writes Russian, the page asks for
/// its own language.
[[nodiscard]] int PrintText(const TReport& report, const TConsoleOptions& options,
                            TConsoleEncoding encoding, const TWrite& write,
                            TLanguage language = TLanguage::Russian);
/// `escapeControls` for a terminal: see JsonString.
[[nodiscard]] int PrintJson(const TReport& report, const TConsoleOptions& options,
                            bool escapeControls, const TWrite& write);
[[nodiscard]] int PrintDot(const TReport& report, TConsoleEncoding encoding, const TWrite& write);

/// The printer the options choose.
[[nodiscard]] int PrintReport(const TReport& report, const TConsoleOptions& options,
                              TConsoleEncoding encoding, const TWrite& write);

/// The whole document of a run refused as too big without a count of states, for the last word
/// when memory runs out, made while there is still memory.
[[nodiscard]] std::string JsonRefusal(TTooBig reason);
