// The printers of a report, in this process: what they have written by the time the explanation
// starts, which may take long.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/ConsolePrint.h"
#include "console/ConsoleRun.h"
#include "support/TestText.h"

namespace {

class ConsolePrint : public TTempFolderTest {};

}  // namespace

TEST_F(ConsolePrint, TheVerdictIsOutBeforeTheExplanationStarts) {
    // The wolf, goat and cabbage, none of whom may stay with another: no crossing is possible.
    const std::string task = Put(
        "quarrel.tsk",
        Crlf(W(
            "# список персонажей\nВолк\nКоза\nКапуста\n# кто может плыть в лодке\n(лодочник)\n"
            "(лодочник) *\n# список ограничений\nВолк x Коза\nКоза x Капуста\nВолк x Капуста\n")));
    struct {
        const char* name;
        bool json;
        std::string before;  ///< all that is written when the explanation starts
    } rows[] = {
        {"text", false, Cp866("Решения нет") + "\r\n"},
        {"json", true,
         R"({"status":"unsolvable","states":16,"crossings":null,"solution":null,"explain":)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TConsoleOptions options;
        options.Path = task;
        options.Explain = true;
        options.Json = row.json;
        TReport report = BuildReport(options);
        ASSERT_FALSE(report.Failure);
        ASSERT_TRUE(report.Explain);
        std::string written;
        std::string before;
        report.Explain = [&, explain = report.Explain] {
            before = written;
            return explain();
        };
        const TWrite write = [&](std::string_view piece) { written += piece; };
        EXPECT_EQ(PrintReport(report, options, TConsoleEncoding::Oem866, write), 0);
        EXPECT_EQ(before, row.before);
        EXPECT_GT(written.size(), before.size() + 100) << "the explanation follows";
    }
}
