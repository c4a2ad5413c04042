// ferrywise-con's JSON on arbitrary task bytes: the report with every analysis that goes with
// --json, printed for a pipe and for a terminal, must be one valid document whose solution has
// as many crossings as it says.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "console/ConsolePrint.h"
#include "console/ConsoleRun.h"
#include "console/ConsoleTask.h"
#include "solver/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TMemoryFile file(data, size);
    {
        TLineReader reader(file.Fd(), file.Path());
        TTaskTables tables;
        if (!ReadTask(reader, tables) || tables.StateCount() > FuzzSolveStates) return 0;
    }
    TConsoleOptions options;
    options.Path = file.Path();
    options.Json = true;
    options.Lint = true;
    options.Count = true;
    options.Explain = true;
    options.Alternatives = 3;
    const TReport report = BuildReport(options);
    for (const bool terminal : {false, true}) {
        std::string text;
        const int status =
            PrintJson(report, options, terminal, [&](std::string_view piece) { text += piece; });
        FuzzCheck(status == 0 || report.Failure, "a failing status without a failure");
        FuzzCheck(text.ends_with("}\n") && text.find('\n') == text.size() - 1,
                  "a document not on one line");
        const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        FuzzCheck(!document.is_discarded(), "a document that is not JSON");
        if (document.is_discarded() || document["status"] != "solved") continue;
        FuzzCheck(document["solution"].size() == document["crossings"].get<size_t>(),
                  "a solution of another length than it says");
        FuzzCheck(document["alternatives"][0] == document["solution"],
                  "a first alternative other than the solution");
    }
    return 0;
}
