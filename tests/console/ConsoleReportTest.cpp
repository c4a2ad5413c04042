// ferrywise-con with the options that add to its output, run as a process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "solver/CodePage.h"
#include "support/ConsoleProcess.h"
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

namespace {

const std::string MissionariesCannibals = Examples + "missionaries-cannibals.tsk";
const std::string WolfGoatCabbageSolution =
    Cp866("Найдено решение из 7 ходов") + "\r\n > " + W("Коза") + "\r\n <\r\n > " + W("Волк") +
    "\r\n < " + W("Коза") + "\r\n > " + W("Капуста") + "\r\n <\r\n > " + W("Коза") + "\r\n";

std::string Line(std::string_view utf8) { return Cp866(utf8) + "\r\n"; }

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The wolf, goat and cabbage where no two of them may stay together: no crossing is possible.
std::string Quarrelsome() {
    return Crlf(
        W("# список персонажей\nВолк\nКоза\nКапуста\n# кто может плыть в лодке\n"
          "(лодочник)\n(лодочник) *\n# список ограничений\nВолк x Коза\nКоза x Капуста\n"
          "Волк x Капуста\n"));
}

}  // namespace

TEST_F(ConsoleReport, CountFollowsTheSolution) {
    const TConsoleResult wolf = RunWith({"--count", WolfGoatCabbage});
    EXPECT_EQ(wolf.Status, 0);
    EXPECT_EQ(wolf.Output, WolfGoatCabbageSolution + Line("Кратчайших решений: 2"));

    const TConsoleResult missionaries = RunWith({"--count", MissionariesCannibals});
    EXPECT_TRUE(missionaries.Output.starts_with(Line("Найдено решение из 11 ходов")));
    EXPECT_TRUE(missionaries.Output.ends_with(Line("Кратчайших решений: 4")));

    const TConsoleResult none = RunWith({"--count", Put("none.tsk", Quarrelsome())});
    EXPECT_EQ(none.Output, Line("Решения нет"));
}

TEST_F(ConsoleReport, AllListsTheShortestSolutionsNumberedTheFirstBeingTheSolution) {
    const TConsoleResult all = RunWith({"--all", WolfGoatCabbage});
    EXPECT_EQ(all.Status, 0);
    ASSERT_TRUE(all.Output.starts_with(Line("Решение 1") + WolfGoatCabbageSolution));
    const std::string second =
        all.Output.substr(Line("Решение 1").size() + WolfGoatCabbageSolution.size());
    EXPECT_TRUE(second.starts_with(Line("Решение 2") + Line("Найдено решение из 7 ходов")));
    EXPECT_EQ(Occurrences(all.Output, Cp866("Решение ")), 2u);
    EXPECT_NE(second.substr(Line("Решение 2").size()), WolfGoatCabbageSolution);

    EXPECT_EQ(RunWith({"--all=1", WolfGoatCabbage}).Output,
              Line("Решение 1") + WolfGoatCabbageSolution);
    const TConsoleResult missionaries = RunWith({"--all=3", "--count", MissionariesCannibals});
    EXPECT_EQ(Occurrences(missionaries.Output, Cp866("Найдено решение из 11 ходов")), 3u);
    EXPECT_TRUE(missionaries.Output.ends_with(Line("Кратчайших решений: 4")));
    EXPECT_EQ(RunWith({"--all", Put("none.tsk", Quarrelsome())}).Output, Line("Решения нет"));
}

TEST_F(ConsoleReport, CheckGivesTheVerdict) {
    const std::string goat = W("Коза");
    struct {
        const char* name;
        std::string crossings;
        std::string output;
    } rows[] = {
        {"the program's own solution", WolfGoatCabbageSolution,
         Line("Верно: все на другом берегу за 7 ходов, это кратчайшее решение.")},
        {"a crossing from the wrong bank", "x\r\n > " + goat + "\r\n > " + goat + "\r\n",
         Line("Ошибка в переправе 2 (строка 3): лодка у другого берега.")},
        {"a passenger from the other bank", " > " + goat + "\r\n < " + W("Волк") + "\r\n",
         Line("Ошибка в переправе 2 (строка 2): таких пассажиров нет на берегу, где стоит лодка.")},
        {"too many aboard", " > " + W("Волк") + " " + goat + "\r\n",
         Line("Ошибка в переправе 1 (строка 1): лодка не возит такой состав пассажиров.")},
        {"a rule broken", " > " + W("Волк") + "\r\n",
         Cp866("Ошибка в переправе 1 (строка 1): после неё нарушено ограничение \"") +
             W("Коза x Капуста") + Cp866("\" на исходном берегу.") + "\r\n"},
        {"short of the goal", " > " + goat + "\r\n",
         Line("Ошибок нет, но переправа не закончена: до цели ещё как минимум 6 ходов.") +
             Line("Лучший следующий ход:") + " <\r\n"},
        {"nothing crossed yet", "",
         Line("Ошибок нет, но переправа не закончена: до цели ещё как минимум 7 ходов.") +
             Line("Лучший следующий ход:") + " > " + goat + "\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleResult result =
            RunWith({"--check=" + Put("mine.txt", row.crossings), WolfGoatCabbage});
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Output, row.output);
    }
}

TEST_F(ConsoleReport, CheckOfALongerSolutionNamesTheShortest) {
    // Nine crossings: the goat goes back and forth once more before the end.
    const std::string goat = W("Коза");
    const std::string crossings = " > " + goat + "\r\n <\r\n > " + W("Волк") + "\r\n < " + goat +
                                  "\r\n > " + W("Капуста") + "\r\n <\r\n > " + goat + "\r\n < " +
                                  goat + "\r\n > " + goat + "\r\n";
    const TConsoleResult result =
        RunWith({"--check=" + Put("mine.txt", crossings), WolfGoatCabbage});
    EXPECT_EQ(result.Output,
              Line("Верно: все на другом берегу за 9 ходов; кратчайшее решение - 7 ходов."));
}

TEST_F(ConsoleReport, ExplainFollowsNoSolution) {
    const std::string task = Put("task.tsk", Quarrelsome());
    const TConsoleResult result = RunWith({"--explain", task});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Output,
              Line("Решения нет") +
                  Line("Из начального положения достижимо состояний (вместе с ним): 1.") +
                  Cp866("Никогда не попадают на другой берег: ") + W("Волк") + ", " + W("Коза") +
                  ", " + W("Капуста") + ".\r\n" + Cp866("Без ограничения \"") + W("Волк x Коза") +
                  Cp866("\" решение есть: 7 ходов.") + "\r\n" + Cp866("Без ограничения \"") +
                  W("Коза x Капуста") + Cp866("\" решение есть: 7 ходов.") + "\r\n" +
                  Cp866("Без ограничения \"") + W("Волк x Капуста") +
                  Cp866("\" решение есть: 7 ходов.") + "\r\n" +
                  Line("С лодкой на одно место больше решение есть: 3 хода."));
    // A task with a solution has nothing to explain.
    EXPECT_EQ(RunWith({"--explain", WolfGoatCabbage}).Output, WolfGoatCabbageSolution);
}

TEST_F(ConsoleReport, LintWarnsBeforeTheUsualOutput) {
    EXPECT_EQ(RunWith({"--lint", WolfGoatCabbage}).Output,
              Line("Замечаний нет") + WolfGoatCabbageSolution);
    const std::string task =
        Put("task.tsk", Crlf(W("# список персонажей\nВолк\nКоза\nКапуста\n# кто может плыть в "
                               "лодке\n(лодочник)\n(лодочник) *\n# список ограничений\nволк x "
                               "Коза\nКоза x Капуста\n")));
    const TConsoleResult result = RunWith({"--lint", task});
    EXPECT_EQ(result.Status, 0);
    EXPECT_TRUE(result.Output.starts_with(
        Cp866("Строка 9: имени \"") + W("волк") +
        Cp866("\" нет среди персонажей, возможно, имелся в виду \"") + W("Волк") + "\".\r\n"))
        << result.Output;
}

TEST_F(ConsoleReport, JsonHoldsWhatWasAskedFor) {
    const std::string mine = Put("mine.txt", " > Коза\n");
    const json document = Document(
        RunWith({"--json", "--count", "--check=" + mine, "--lint", "--explain", WolfGoatCabbage}));
    EXPECT_EQ(document["status"], "solved");
    EXPECT_EQ(document["shortest_solutions"], "2");
    EXPECT_EQ(document["warnings"], json::array());
    EXPECT_TRUE(document["explain"].is_null());
    EXPECT_EQ(document["check"], json::parse(R"({"ok": false, "fault_at": null, "fault": null,
        "rule": null, "bank": null, "at_goal": false, "length": 1, "shortest": 7, "remaining": 6,
        "hint": [{"direction": "<", "passengers": []}]})"));
    EXPECT_FALSE(document.contains("alternatives"));

    const json all = Document(RunWith({"--json", "--all", MissionariesCannibals}));
    EXPECT_EQ(all["crossings"], 11);
    ASSERT_EQ(all["alternatives"].size(), 4u);
    EXPECT_EQ(all["alternatives"][0], all["solution"]);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(all["alternatives"][i].size(), 11u);
        EXPECT_NE(all["alternatives"][i], all["alternatives"][i - 1]);
    }
    EXPECT_EQ(
        Document(RunWith({"--json", "--all=1", MissionariesCannibals}))["alternatives"].size(), 1u);
}

TEST_F(ConsoleReport, JsonOfACheckFaultAndOfAnExplanation) {
    const std::string mine = Put("mine.txt", " > Волк\n");
    const json check = Document(RunWith({"--json", "--check=" + mine, WolfGoatCabbage}))["check"];
    EXPECT_EQ(check, json::parse(R"({"ok": false, "fault_at": 1, "fault": "rule",
        "rule": "Коза x Капуста", "bank": "start", "at_goal": false, "length": 0, "shortest": 7,
        "remaining": null, "hint": []})"));

    const json explain = Document(RunWith({"--json", "--explain", Put("t.tsk", Quarrelsome())}));
    EXPECT_EQ(explain["status"], "unsolvable");
    EXPECT_EQ(explain["explain"], json::parse(R"({"reachable_states": 1,
        "stuck_characters": ["Волк", "Коза", "Капуста"],
        "rules_blocking": [{"rule": "Волк x Коза", "crossings": 7},
                           {"rule": "Коза x Капуста", "crossings": 7},
                           {"rule": "Волк x Капуста", "crossings": 7}],
        "wider_boat_crossings": 3})"));
}

TEST_F(ConsoleReport, DotDrawsTheReachableStatesAndRefusesLargeGraphs) {
    const TConsoleResult dot = RunWith({"--dot", WolfGoatCabbage});
    EXPECT_EQ(dot.Status, 0);
    EXPECT_TRUE(dot.Output.starts_with("graph ferrywise {\n"));
    EXPECT_TRUE(dot.Output.ends_with("}\n"));
    // Ten legal states reach from the start; the solution's seven crossings are highlighted.
    EXPECT_EQ(Occurrences(dot.Output, " [label=\"") - Occurrences(dot.Output, " -- "), 10u);
    EXPECT_EQ(Occurrences(dot.Output, "penwidth=3"), 7u);
    EXPECT_NE(dot.Output.find("\"Волк, Коза, Капуста, лодка | -\""), std::string::npos);
    EXPECT_NE(dot.Output.find("\"- | Волк, Коза, Капуста, лодка\""), std::string::npos);

    const std::string big = Put("big.tsk", "h\r\nA 100\r\nB 100\r\n\r\n*\r\n* *\r\n");
    const TConsoleResult refused = RunWith({"--dot", big});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Output, Line("Граф слишком велик для рисунка: состояний больше 5000."));
}
