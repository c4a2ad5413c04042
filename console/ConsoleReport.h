#pragma once

// ferrywise-con's run when options add to the classic output (--count, --all, --check,
// --explain, --lint, --json, --dot). The classic run keeps its own, unchanged road.
//
// Text goes out in the console's encoding, in this order: the warnings of --lint; the verdict of
// --check in place of the solution, else the solution ("Решения нет" when there is none), or
// with --all the solutions numbered; the number of shortest solutions of --count; the
// explanation of --explain when there is no solution. With --json all of it is one document.

#include <functional>
#include <string_view>

#include "console/ConsoleOptions.h"
#include "console/ConsoleTask.h"

/// Runs the task of `options` and writes through `write`; gives the exit status. Failures of
/// `write` throw std::system_error to the caller, as file failures do; everything else (a
/// missing task or check file, a bad line in the check file, a task too big) is reported here.
[[nodiscard]] int RunReport(const TConsoleOptions& options, TConsoleEncoding encoding,
                            const std::function<void(std::string_view)>& write);
