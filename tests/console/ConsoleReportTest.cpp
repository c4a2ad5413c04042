// ferrywise-con with the options that add to its output, run as a process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ConsoleProcess.h"
#include "solver/CodePage.h"
#include "support/TestText.h"

namespace {

using nlohmann::json;

const std::string Examples = std::string(FERRYWISE_SOURCE_DIR) + "/examples/";
const std::string WolfGoatCabbage = Examples + "wolf-goat-cabbage.tsk";

TConsoleResult RunWith(std::vector<std::string> arguments, bool errorToOutput = false) {
    TConsoleRun run;
    run.Arguments = std::move(arguments);
    run.ErrorToOutput = errorToOutput;
    return RunConsole(run);
}

json Document(const TConsoleResult& result) {
    EXPECT_TRUE(result.Output.ends_with("}\n")) << result.Output;
    EXPECT_EQ(result.Output.find('\n'), result.Output.size() - 1) << "one line";
    return json::parse(result.Output);
}

class ConsoleReport : public TTempFolderTest {
protected:
    void SetUp() override {
        TTempFolderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
    }
};

}  // namespace

TEST_F(ConsoleReport, JsonGivesTheSolutionWithNamesInUtf8) {
    const TConsoleResult result = RunWith({"--json", WolfGoatCabbage});
    EXPECT_EQ(result.Status, 0);
    const json document = Document(result);
    EXPECT_EQ(document["status"], "solved");
    EXPECT_EQ(document["states"], 16);
    EXPECT_EQ(document["crossings"], 7);
    const json expected = json::parse(R"([
        {"direction": ">", "passengers": ["Коза"]}, {"direction": "<", "passengers": []},
        {"direction": ">", "passengers": ["Волк"]}, {"direction": "<", "passengers": ["Коза"]},
        {"direction": ">", "passengers": ["Капуста"]}, {"direction": "<", "passengers": []},
        {"direction": ">", "passengers": ["Коза"]}])");
    EXPECT_EQ(document["solution"], expected);
}

TEST_F(ConsoleReport, JsonKeepsNamesOfAUtf8TaskAndRepeatsPassengers) {
    // "ВЁ" in code page 1251 would be other letters: a UTF-8 task's names stay as they are.
    const std::string path = Put("task.tsk", "x\nМиссионер 2\nВЁ\n\n*\n* *\n");
    const json document = Document(RunWith({"--json", path}));
    EXPECT_EQ(document["status"], "solved");
    EXPECT_EQ(document["states"], 2 * 3 * 2);
    ASSERT_EQ(document["crossings"], 3);
    std::vector<json> loads;
    for (const json& crossing : document["solution"]) loads.push_back(crossing["passengers"]);
    EXPECT_NE(std::find(loads.begin(), loads.end(), json::parse(R"(["Миссионер", "Миссионер"])")),
              loads.end());
    EXPECT_NE(std::find(loads.begin(), loads.end(), json::parse(R"(["Миссионер", "ВЁ"])")),
              loads.end());
}

TEST_F(ConsoleReport, JsonStatusesOfTheOtherOutcomes) {
    const std::string unsolvable = Put("none.tsk", "h\r\nA\r\n");
    const std::string tooBig = Put("big.tsk", "h\r\nA 70000\r\nB 70000\r\n\r\n*\r\n");
    struct {
        const char* name;
        std::string path;
        int status;
        std::string kind;
        json states;
    } rows[] = {
        {"no solution", unsolvable, 0, "unsolvable", 4},
        {"too big", tooBig, 1, "too_big", 9800280002ull},
        {"missing task file", PathOf("missing.tsk"), 2, "error", nullptr},
        {"missing folder", PathOf("none/missing.tsk"), 3, "error", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleResult result = RunWith({"--json", row.path});
        EXPECT_EQ(result.Status, row.status);
        const json document = Document(result);
        EXPECT_EQ(document["status"], row.kind);
        EXPECT_EQ(document["states"], row.states);
        EXPECT_TRUE(document["crossings"].is_null());
        EXPECT_TRUE(document["solution"].is_null());
        if (row.kind == "error") {
            EXPECT_EQ(document["error"]["code"], row.status);
            EXPECT_EQ(document["error"]["file"], row.path);
        }
    }
}

TEST_F(ConsoleReport, CheckFileFailures) {
    const std::string unknownName = Put("unknown.txt", Crlf(W(" > Коза\n <\n > Вилк\n")));
    const std::string noBlank = Put("blank.txt", Crlf(W(" > Коза\n <Коза\n")));
    struct {
        const char* name;
        std::string path;
        int status;
        std::string output;
    } rows[] = {
        {"an unknown name", unknownName, 2,
         Cp866("Файл проверки, строка 3: ожидалось имя персонажа задачи, а стоит \"") + W("Вилк") +
             "\"\r\n"},
        {"no blank after the arrow", noBlank, 2,
         Cp866("Файл проверки, строка 2: после стрелки ожидался пробел и имена, а стоит \"") +
             W("Коза") + "\"\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleResult result = RunWith({"--check=" + row.path, WolfGoatCabbage});
        EXPECT_EQ(result.Status, row.status);
        EXPECT_EQ(result.Output, row.output);
    }

    const TConsoleResult missing = RunWith({"--check=" + PathOf("missing.txt"), WolfGoatCabbage});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_TRUE(IsErrorLine(missing.Output, 2)) << missing.Output;

    const json document = Document(RunWith({"--json", "--check=" + unknownName, WolfGoatCabbage}));
    EXPECT_EQ(document["status"], "error");
    EXPECT_EQ(document["error"]["code"], 2);
    EXPECT_EQ(document["error"]["line"], 3);
    EXPECT_EQ(document["error"]["message"],
              "Файл проверки, строка 3: ожидалось имя персонажа задачи, а стоит \"Вилк\"");
}

TEST_F(ConsoleReport, ATaskFileErrorComesBeforeTheCheckFile) {
    const TConsoleResult result =
        RunWith({"--check=" + PathOf("missing.txt"), PathOf("none/missing.tsk")});
    EXPECT_EQ(result.Status, 3);
    EXPECT_TRUE(IsErrorLine(result.Output, 3)) << result.Output;
}

TEST_F(ConsoleReport, UsageErrorsGoToStandardErrorWithStatusTwo) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--all=0", WolfGoatCabbage},
          {"--all=many", WolfGoatCabbage},
          {"--dot", "--json", WolfGoatCabbage},
          {"--check=x", "--all", WolfGoatCabbage}}) {
        SCOPED_TRACE(arguments[0]);
        TConsoleRun run;
        run.Arguments = arguments;
        const TConsoleResult quiet = RunConsole(run);
        EXPECT_EQ(quiet.Status, 2);
        EXPECT_EQ(quiet.Output, "");  // nothing on standard output
        const TConsoleResult told = RunWith(arguments, true);
        EXPECT_TRUE(told.Output.starts_with("ferrywise-con: параметр")) << told.Output;
    }
}

TEST_F(ConsoleReport, UsageErrorQuotingWhatCodePage866LacksIsNotACrash) {
    setenv("LC_ALL", "C", 1);
    const TConsoleResult result = RunWith({"--all=ü€", WolfGoatCabbage}, true);
    EXPECT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Output.find(Cp866("а не \"??\"") + "\r\n"), std::string::npos);
}
