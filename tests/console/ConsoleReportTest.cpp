// ferrywise-con with the options that add to its output, run as a process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "console/ConsoleOptions.h"
#include "solver/CodePage.h"
#include "support/ConsoleProcess.h"
#include "support/Examples.h"
#include "support/Sanitizers.h"
#include "support/TestText.h"

namespace {

using nlohmann::json;

// Runs ferrywise-con with its reporting options and compares the result with exact text or with
// parsed JSON. Most tests write a task into the fixture's folder and call RunWith, which hands a
// TConsoleRun to RunConsole; those needing a memory limit, a terminal or a given descriptor use
// RunLimited or fill in the TConsoleRun themselves. JSON results go through Document, which checks
// the form before parsing. SetUp puts a UTF-8 locale into the environment before each test, so
// messages on standard error are expected in UTF-8, while plain text on a piped standard output is
// expected in code page 866.
const std::string WolfGoatCabbage = ExamplePath("wolf-goat-cabbage.tsk");

// With errorToOutput the two streams arrive in one string, so a test can compare messages and
// their place before the results. Without it Output holds standard output alone, and exact
// comparisons are not disturbed by warnings.
TConsoleResult RunWith(std::vector<std::string> arguments, bool errorToOutput = false) {
    TConsoleRun run;
    run.Arguments = std::move(arguments);
    run.ErrorToOutput = errorToOutput;
    return RunConsole(run);
}

// The first line feed must also be the last byte, which makes the document one line. These checks
// are EXPECT because ASSERT cannot be used in a function that returns a value; text that is not
// JSON makes parse throw, which fails the test.
json Document(const TConsoleResult& result) {
    EXPECT_TRUE(result.Output.ends_with("}\n")) << result.Output;
    EXPECT_EQ(result.Output.find('\n'), result.Output.size() - 1) << "one line";
    return json::parse(result.Output);
}

class ConsoleReport : public TTempFolderTest {
protected:
    void SetUp() override {
        TTempFolderTest::SetUp();
        // The environment is inherited by the program. Setting it before each test also undoes the
        // change of the one test that switches to the C locale.
        setenv("LC_ALL", "C.UTF-8", 1);
    }
};

}  // namespace

TEST_F(ConsoleReport, JsonGivesTheSolutionWithNamesInUtf8) {
    const TConsoleResult result = RunWith({"--json", WolfGoatCabbage});
    EXPECT_EQ(result.Status, 0);
    const json document = Document(result);
    EXPECT_EQ(document["status"], "solved");
    // Wolf, goat and cabbage are each on one of two banks, and so is the boat: 2 * 2 * 2 * 2 = 16.
    // The number counts all arrangements, including those the rules forbid.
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
    // Two of the first name give 3 possible counts on a bank, one of the second gives 2, and the
    // boat's side gives 2: 12 states.
    EXPECT_EQ(document["states"], 2 * 3 * 2);
    ASSERT_EQ(document["crossings"], 3);
    // A passenger is repeated in the list instead of being given a count. The loads are collected
    // and searched, because the test leaves open in which crossing each of them occurs.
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
    std::string endless = "h\r\n";
    // Seventy single characters and the boat's side make 2^71 states, more than 64 bits hold. The
    // row for this task expects the capped number 2^62, marked as a lower bound.
    for (int k = 0; k < 70; ++k) endless.append("C").append(std::to_string(k)).append("\r\n");
    struct {
        const char* name;
        std::string path;
        int status;
        std::string kind;
        // Held as json so that a row can expect either a number or null. The unsolvable row's 4 is
        // one character on two banks times two sides of the boat.
        json states;
        bool atLeast = false;  ///< the number of states only bounds the true one
    } rows[] = {
        {"no solution", unsolvable, 0, "unsolvable", 4},
        {"too big", tooBig, 1, "too_big", 9800280002ull},
        {"beyond the reading's cap", Put("endless.tsk", endless), 1, "too_big", uint64_t{1} << 62,
         true},
        {"a line without end: no number of states", "/dev/zero", 1, "too_big", nullptr},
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
        // A missing field counts as false here, so rows without a bound pass whether the program
        // omits the field or writes false.
        EXPECT_EQ(document.value("states_at_least", false), row.atLeast);
        EXPECT_TRUE(document["crossings"].is_null());
        EXPECT_TRUE(document["solution"].is_null());
        if (row.kind == "error") {
            // For file errors the code in the document is the exit status as well, 2 or 3 in these
            // rows.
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
        // A check file that cannot be read as crossings ends with status 2, unlike a readable one
        // with a wrong crossing, which gets a verdict and status 0.
        EXPECT_EQ(result.Status, row.status);
        EXPECT_EQ(result.Output, row.output);
    }

    const TConsoleResult missing = RunWith({"--check=" + PathOf("missing.txt"), WolfGoatCabbage});
    EXPECT_EQ(missing.Status, 2);
    // A check file that does not exist is reported with the same runtime error line as a missing
    // task file, on standard output.
    EXPECT_TRUE(IsErrorLine(missing.Output, 2)) << missing.Output;

    // In JSON the same message is UTF-8, has no line end, and is accompanied by the line as a
    // number.
    const json document = Document(RunWith({"--json", "--check=" + unknownName, WolfGoatCabbage}));
    EXPECT_EQ(document["status"], "error");
    EXPECT_EQ(document["error"]["code"], 2);
    EXPECT_EQ(document["error"]["line"], 3);
    EXPECT_EQ(document["error"]["message"],
              "Файл проверки, строка 3: ожидалось имя персонажа задачи, а стоит \"Вилк\"");
}

TEST_F(ConsoleReport, ATaskFileErrorComesBeforeTheCheckFile) {
    // Both files are missing, but with different codes: the check file alone would give 2, the
    // task's missing folder gives 3. Status 3 therefore shows which error wins.
    const TConsoleResult result =
        RunWith({"--check=" + PathOf("missing.txt"), PathOf("none/missing.tsk")});
    EXPECT_EQ(result.Status, 3);
    EXPECT_TRUE(IsErrorLine(result.Output, 3)) << result.Output;
}

// The first two cases have bad numbers, the other two combine options that exclude each other. The
// empty standard output matters as much as the status: a missing check file also exits with 2, but
// prints its error line there.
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
        // The same arguments run a second time with standard error merged in, because the first
        // run could only show that standard output stayed empty.
        const TConsoleResult told = RunWith(arguments, true);
        EXPECT_TRUE(told.Output.starts_with("ferrywise-con: параметр")) << told.Output;
    }
}

TEST_F(ConsoleReport, UsageErrorsSayWhatWasMeant) {
    // The first number is 2^64, one more than the largest allowed, so a reader that wrapped around
    // would see 0. In the second row "5" is taken as the task file, since --all has its number
    // only after "=", and the message offers the form that works. The last row's invisible
    // character must appear as an escape, or it would reorder the message on screen.
    struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string error;
    } rows[] = {
        {"a number beyond the range names the range",
         {"--all=18446744073709551616", WolfGoatCabbage},
         "параметру --all нужно целое число от 1 до 18446744073709551615, а не "
         "\"18446744073709551616\""},
        {"the number of --all written apart, before the task",
         {"--all", "5", WolfGoatCabbage},
         "число для --all пишется через \"=\": --all=5 (файла задачи с таким именем нет)"},
        {"an ambiguous prefix names every option it fits",
         {"--c", WolfGoatCabbage},
         "параметр --c неоднозначен: подходят --count, --check"},
        {"a direction override in a value is shown escaped",
         {"--threads=1\u202e2", WolfGoatCabbage},
         "параметру --threads нужно целое число от 1 до 1024, а не \"1\\u202e2\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleResult result = RunWith(row.arguments, true);
        EXPECT_EQ(result.Status, 2);
        // Only the first line is compared, up to its line feed; whatever follows it is left open
        // here.
        EXPECT_TRUE(result.Output.starts_with("ferrywise-con: " + row.error + "\n"))
            << result.Output;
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

const std::string MissionariesCannibals = ExamplePath("missionaries-cannibals.tsk");
// Serves both as expected output and, in the check tests, as input: what the program prints must
// be readable as a check file, its heading included.
const std::string WolfGoatCabbageSolution =
    Cp866("Найдено решение из 7 ходов") + "\r\n > " + W("Коза") + "\r\n <\r\n > " + W("Волк") +
    "\r\n < " + W("Коза") + "\r\n > " + W("Капуста") + "\r\n <\r\n > " + W("Коза") + "\r\n";

// For lines wholly in the program's own words. Expected lines that quote a Russian name are put
// together from pieces, with the name converted separately.
std::string Line(std::string_view utf8) { return Cp866(utf8) + "\r\n"; }

// The search resumes one byte after each match, so overlapping matches count: "aa" is found twice
// in "aaa". The texts searched for here do not overlap themselves.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The wolf, goat and cabbage where no two of them may stay together: no crossing is possible.
std::string Quarrelsome() {
    // The boat takes at most one passenger, so at least two are left behind, and each pair has a
    // rule against it. Dropping any one rule makes the task solvable in 7 crossings, on which the
    // explanation tests rely.
    return Crlf(
        W("# список персонажей\nВолк\nКоза\nКапуста\n# кто может плыть в лодке\n"
          "(лодочник)\n(лодочник) *\n# список ограничений\nВолк x Коза\nКоза x Капуста\n"
          "Волк x Капуста\n"));
}

}  // namespace

TEST_F(ConsoleReport, WordsAfterTheTaskFileAreToldOfAndChangeNothing) {
    const std::string warning = "ferrywise-con: слова после файла задачи не читаются: ";
    // Words after the task are not parsed at all: "--help" prints no help and the ambiguous "--c"
    // is no usage error.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"b.tsk"}, {"--help"}, {"--json", "--c"}}) {
        SCOPED_TRACE(extra.front());
        std::vector<std::string> arguments{WolfGoatCabbage};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const TConsoleResult quiet = RunWith(arguments);
        EXPECT_EQ(quiet.Status, 0);
        EXPECT_EQ(quiet.Output, WolfGoatCabbageSolution);
        const TConsoleResult told = RunWith(arguments, true);
        std::string words;
        for (const std::string& word : extra) words += (words.empty() ? "" : " ") + word;
        // The warning comes first, with the words joined by single blanks. It is UTF-8 while the
        // solution after it is in code page 866, so this string mixes two encodings.
        EXPECT_EQ(told.Output, warning + words + "\n" + WolfGoatCabbageSolution);
    }
}

TEST_F(ConsoleReport, CountFollowsTheSolution) {
    const TConsoleResult wolf = RunWith({"--count", WolfGoatCabbage});
    EXPECT_EQ(wolf.Status, 0);
    // The two solutions differ in whether the wolf or the cabbage is taken over first.
    EXPECT_EQ(wolf.Output, WolfGoatCabbageSolution + Line("Кратчайших решений: 2"));

    const TConsoleResult missionaries = RunWith({"--count", MissionariesCannibals});
    EXPECT_TRUE(missionaries.Output.starts_with(Line("Найдено решение из 11 ходов")));
    EXPECT_TRUE(missionaries.Output.ends_with(Line("Кратчайших решений: 4")));

    // Without a solution the count is 0, and said so.
    const TConsoleResult none = RunWith({"--count", Put("none.tsk", Quarrelsome())});
    EXPECT_EQ(none.Output, Line("Решения нет") + Line("Кратчайших решений: 0"));
}

TEST_F(ConsoleReport, AllListsTheShortestSolutionsNumberedTheFirstBeingTheSolution) {
    const TConsoleResult all = RunWith({"--all", WolfGoatCabbage});
    EXPECT_EQ(all.Status, 0);
    ASSERT_TRUE(all.Output.starts_with(Line("Решение 1") + WolfGoatCabbageSolution));
    // Cuts off the first heading and solution, whose exact text has just been asserted; the rest
    // must begin with the second heading.
    const std::string second =
        all.Output.substr(Line("Решение 1").size() + WolfGoatCabbageSolution.size());
    EXPECT_TRUE(second.starts_with(Line("Решение 2") + Line("Найдено решение из 7 ходов")));
    EXPECT_EQ(Occurrences(all.Output, Cp866("Решение ")), 2u);
    // The heading is removed before comparing, since the different numbers alone would make the
    // texts unequal.
    EXPECT_NE(second.substr(Line("Решение 2").size()), WolfGoatCabbageSolution);

    EXPECT_EQ(RunWith({"--all=1", WolfGoatCabbage}).Output,
              Line("Решение 1") + WolfGoatCabbageSolution);
    // The limit of --all holds for the listing only: three solutions are printed, yet the count
    // still gives all 4.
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
        // The verdict is the result asked for, so the status is 0 even when it reports an error in
        // the crossings.
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Output, row.output);
    }
}

TEST_F(ConsoleReport, CheckReadsANameOfSeveralCharactersAsAnyOfThem) {
    const std::string boatman = W("(лодочник)");
    // Two characters named A: the output carries one, then the other.
    const std::string twins =
        Put("twins.tsk", "# h\r\nA\r\nA\r\n# boat\r\n*\r\n" + boatman + "\r\n# rules\r\n");
    // B and C need the first A beside them, so the second A crosses first.
    const std::string guarded = Put("guarded.tsk", "# h\r\nA\r\nA\r\nB\r\nC\r\n# boat\r\n*\r\n" +
                                                       boatman + "\r\n# rules\r\nB x C : A\r\n");
    // After " > K", " < K", " > K M" either K may be across: one reading needs the boat back
    // empty, the other K back, and both reach the goal as soon.
    const std::string cabbage = W("Капуста");
    // The boat row with the name alone means the first character of that name. If that one is
    // across, it must come back to fetch its namesake, who cannot travel singly; if the namesake
    // is across, the boat returns empty for the first. The hint has to offer both moves.
    const std::string husband =
        Put("husband.tsk", "# h\r\n" + cabbage + "\r\n" + W("Муж") + "\r\n" + cabbage +
                               "\r\n# boat\r\n" + boatman + "\r\n" + cabbage +
                               "\r\n* *\r\n# rules\r\n" + W("Муж >= Капуста") + "\r\n");
    // In "no reading keeps the rule" both A have left after crossing 3, so B and C are without one
    // whichever A went first. In the next row one A remains on the bank and the line names two. CR
    // alone ends a line of a check file, though not of a task file.
    struct {
        const char* name;
        std::string task;
        std::string crossings;  ///< empty: the program's own output
        std::string output;
    } rows[] = {
        {"the program's own output", twins, "",
         Line("Верно: все на другом берегу за 3 хода, это кратчайшее решение.")},
        {"the program's own output, the second A first", guarded, "",
         Line("Верно: все на другом берегу за 7 ходов, это кратчайшее решение.")},
        {"no reading keeps the rule", guarded, " > A\r\n <\r\n > A\r\n",
         Cp866("Ошибка в переправе 3 (строка 3): после неё нарушено ограничение \"B x C : A\" на "
               "исходном берегу.") +
             "\r\n"},
        {"more of a name than stand on the bank", twins, " > A\r\n <\r\n > A A\r\n",
         Line("Ошибка в переправе 3 (строка 3): таких пассажиров нет на берегу, где стоит "
              "лодка.")},
        {"the hint gathers every reading", husband,
         " > " + cabbage + "\r\n < " + cabbage + "\r\n > " + cabbage + " " + W("Муж") + "\r\n",
         Line("Ошибок нет, но переправа не закончена: до цели ещё как минимум 2 хода.") +
             Line("Лучшие следующие ходы:") + " <\r\n < " + cabbage + "\r\n"},
        {"lines ended by CR alone", twins, " > A\r <\r > A\r",
         Line("Верно: все на другом берегу за 3 хода, это кратчайшее решение.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty text stands for what the program itself prints for the task, so these rows
        // check that its own output is accepted although it does not tell namesakes apart.
        const std::string crossings =
            row.crossings.empty() ? RunWith({row.task}).Output : row.crossings;
        const TConsoleResult result = RunWith({"--check=" + Put("mine.txt", crossings), row.task});
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Output, row.output);
    }
}

TEST_F(ConsoleReport, CheckOfALongerSolutionNamesTheShortest) {
    // Nine crossings: the goat goes back and forth once more before the end.
    const std::string goat = W("Коза");
    // The first seven crossings are already a solution. The goat's return and last crossing add
    // two, so all nine are legal and end at the goal.
    const std::string crossings = " > " + goat + "\r\n <\r\n > " + W("Волк") + "\r\n < " + goat +
                                  "\r\n > " + W("Капуста") + "\r\n <\r\n > " + goat + "\r\n < " +
                                  goat + "\r\n > " + goat + "\r\n";
    const TConsoleResult result =
        RunWith({"--check=" + Put("mine.txt", crossings), WolfGoatCabbage});
    // Verdicts inflect the noun after the number ("3 хода", "7 ходов"), whereas the solution's
    // heading has one fixed form, even "1 ходов".
    EXPECT_EQ(result.Output,
              Line("Верно: все на другом берегу за 9 ходов; кратчайшее решение - 7 ходов."));
}

TEST_F(ConsoleReport, ExplainFollowsNoSolution) {
    const std::string task = Put("task.tsk", Quarrelsome());
    const TConsoleResult result = RunWith({"--explain", task});
    EXPECT_EQ(result.Status, 0);
    // The start itself is the only reachable state, hence the count of 1, and nobody gets across.
    // Each rule is then left out in turn, in the order of the task. With two seats for passengers,
    // two go over, one comes back and two go again: 3 crossings.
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
    // A second character of a name is carried, and said so.
    const std::string twins = Put("twins.tsk", "# h\r\nA\r\nA\r\n# boat\r\n*\r\n");
    // The warning explains how namesakes work: only "*" seats carry the second one, since the name
    // in boat rows and rules means the first. What follows must be exactly the output without
    // --lint.
    EXPECT_EQ(RunWith({"--lint", twins}).Output,
              Line("Строка 3: персонаж \"A\" уже есть в списке: это ещё один персонаж с тем же "
                   "именем; в лодку его сажают только места \"*\", а это имя в строках лодки и "
                   "в ограничениях означает первого.") +
                  RunWith({twins}).Output);
}

TEST_F(ConsoleReport, JsonHoldsWhatWasAskedFor) {
    // The check file is UTF-8 with bare line feeds here, while other tests give this task's names
    // in the task's own encoding; both have to match.
    const std::string mine = Put("mine.txt", " > Коза\n");
    const json document = Document(
        RunWith({"--json", "--count", "--check=" + mine, "--lint", "--explain", WolfGoatCabbage}));
    EXPECT_EQ(document["status"], "solved");
    // The count is written as a string, not as a number, and a comparison with the number 2 would
    // fail.
    EXPECT_EQ(document["shortest_solutions"], "2");
    EXPECT_EQ(document["warnings"], json::array());
    EXPECT_TRUE(document["explain"].is_null());
    // "ok" is false though there is no fault, because the goal is not reached. One crossing of
    // seven is made, so 6 remain, beginning with an empty return.
    EXPECT_EQ(document["check"], json::parse(R"({"ok": false, "fault_at": null, "fault": null,
        "rule": null, "bank": null, "at_goal": false, "length": 1, "shortest": 7, "remaining": 6,
        "hint": [{"direction": "<", "passengers": []}]})"));
    // A field that was not asked for is absent, while --explain on a solvable task gives null:
    // readers can tell the two apart.
    EXPECT_FALSE(document.contains("alternatives"));

    const json all = Document(RunWith({"--json", "--all", MissionariesCannibals}));
    EXPECT_EQ(all["crossings"], 11);
    ASSERT_EQ(all["alternatives"].size(), 4u);
    EXPECT_EQ(all["alternatives"][0], all["solution"]);
    // The solution itself is the first alternative. Each entry is compared with its predecessor
    // only, so this loop does not rule out a repeat further apart.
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
    // "fault_at" counts crossings from 1, and "length" counts those made before the fault, here 0.
    // After a fault there is no position to continue from, so "remaining" is null and the hint
    // empty, but "shortest" is still given.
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
    // States and crossings both carry a label, but " -- " occurs only in crossings. Subtracting
    // one number from the other therefore leaves the states in the count below.
    const TConsoleResult dot = RunWith({"--dot", WolfGoatCabbage});
    EXPECT_EQ(dot.Status, 0);
    EXPECT_TRUE(dot.Output.starts_with("graph ferrywise {\n"));
    EXPECT_TRUE(dot.Output.ends_with("}\n"));
    // Ten legal states reach from the start; the solution's seven crossings are highlighted.
    EXPECT_EQ(Occurrences(dot.Output, " [label=\"") - Occurrences(dot.Output, " -- "), 10u);
    EXPECT_EQ(Occurrences(dot.Output, "penwidth=3"), 7u);
    // A label lists the starting bank, a bar and the other bank. The boat stands last on its side,
    // and an empty bank is shown as "-".
    EXPECT_NE(dot.Output.find("\"Волк, Коза, Капуста, лодка | -\""), std::string::npos);
    EXPECT_NE(dot.Output.find("\"- | Волк, Коза, Капуста, лодка\""), std::string::npos);

    // Two kinds of 100 give 2 * 101 * 101 = 20,402 states, well above the limit of 5,000 that the
    // refusal names.
    const std::string big = Put("big.tsk", "h\r\nA 100\r\nB 100\r\n\r\n*\r\n* *\r\n");
    const TConsoleResult refused = RunWith({"--dot", big});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Output, Line("Граф слишком велик для рисунка: состояний больше 5000."));
}

namespace {

TConsoleResult RunLimited(std::vector<std::string> arguments, rlim_t bytes) {
    TConsoleRun run;
    run.Arguments = std::move(arguments);
    // The limit is set in a hook for the run, not in the test process, which needs more memory
    // itself. RLIMIT_AS bounds the whole address space, and the hard limit is lowered as well, so
    // the program cannot raise it again.
    run.BeforeExec = [bytes] {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    };
    return RunConsole(run);
}

}  // namespace

TEST_F(ConsoleReport, JsonIsWrittenAsItGoesWithinAMemoryLimit) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    // 262,139 crossings and 50,000 characters of count 0 with the same name: as whole documents
    // in memory they need several times the 64 MiB the runs are given.
    const std::string longSolution = Put("long.tsk", "#\r\nA 131071\r\n#\r\n*\r\n* *\r\n#\r\n");
    std::string twins = "#\r\n";
    for (int k = 0; k < 50000; ++k) twins += "A 0\r\n";
    const std::string sameNames = Put("twins.tsk", twins + "#\r\n*\r\n#\r\n");
    // The plain runs, without a limit, tell how many crossings and warnings there are.
    const std::string plain = RunWith({longSolution}).Output;
    const std::string header = Cp866("Найдено решение из ");
    ASSERT_TRUE(plain.starts_with(header));
    // stoul stops at the blank after the digits. With a boat of two, each round trip moves one
    // character on balance, so 131,071 of them need 2 * 131,071 - 3 = 262,139 crossings.
    const size_t crossings = std::stoul(plain.substr(header.size()));
    EXPECT_EQ(Occurrences(plain, "\r\n"), crossings + 1);
    // Each warning is one line, and the one line subtracted is the ordinary result printed after
    // them.
    const size_t warnings = Occurrences(RunWith({"--lint", sameNames}).Output, "\r\n") - 1;
    EXPECT_GE(warnings, 99999u);
    struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string counted;  ///< appears once per crossing or warning
        size_t count;
    } rows[] = {
        {"a long solution", {"--json", longSolution}, "\"direction\"", crossings},
        {"the solution and an alternative",
         {"--json", "--all=1", longSolution},
         "\"direction\"",
         2 * crossings},
        {"warnings about 50,000 names", {"--json", "--lint", sameNames}, "\"kind\"", warnings},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleResult result = RunLimited(row.arguments, rlim_t{64} << 20);
        // When the program was ended by a signal, Status carries the signal's number instead of an
        // exit code, so Exited is checked first.
        EXPECT_TRUE(result.Exited) << "ended by signal " << result.Status;
        EXPECT_EQ(result.Status, 0);
        // accept only checks the syntax and builds no document, which is enough for texts of this
        // size.
        EXPECT_TRUE(json::accept(result.Output)) << result.Output.substr(0, 200);
        EXPECT_EQ(Occurrences(result.Output, row.counted), row.count);
    }
}

TEST_F(ConsoleReport, CheckReadsAsItJudgesInBoundedMemory) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    // 20,000 characters of count 0 beside the wolf, goat and cabbage, and a check file of
    // hundreds of thousands of lines whose second crossing is at fault.
    std::string task = Crlf(W("# список персонажей\nВолк\nКоза\nКапуста\n"));
    // A count of 0 multiplies the states by 1, so the task still has 16 of them. Only the names
    // grow, and with them whatever is kept for each character while checking.
    for (int k = 0; k < 20000; ++k) task.append("Z").append(std::to_string(k)).append(" 0\r\n");
    task +=
        Crlf(W("# кто может плыть в лодке\n(лодочник)\n(лодочник) *\n# список "
               "ограничений\nВолк x Коза\nКоза x Капуста\n"));
    const std::string crowded = Put("crowded.tsk", task);
    // The second crossing names two goats where there is one. The 400,000 lines after it are there
    // only to be left unread, or at least not kept in memory.
    std::string crossings = " > " + W("Коза") + "\r\n < " + W("Коза Коза") + "\r\n";
    for (int i = 0; i < 200000; ++i) crossings += " > " + W("Волк") + "\r\n <\r\n";
    const std::string faultAtTwo = Put("fault-at-two.txt", crossings);
    const std::string unreadLine = Put("unread.txt", " > " + W("Волк") + "\r\n > Вилк\r\n");
    struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string output;  ///< how the output begins
    } rows[] = {
        {"a fault early in a long file",
         {"--check=" + faultAtTwo, crowded},
         0,
         Line("Ошибка в переправе 2 (строка 2): таких пассажиров нет на берегу, где стоит "
              "лодка.")},
        {"a bad line after the first fault is never read",
         {"--check=" + unreadLine, WolfGoatCabbage},
         0,
         Cp866("Ошибка в переправе 1 (строка 1): после неё нарушено ограничение \"")},
        {"an endless line",
         {"--check=/dev/zero", WolfGoatCabbage},
         2,
         Cp866("Файл проверки, строка 1: строка длиннее ")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleResult result = RunLimited(row.arguments, rlim_t{64} << 20);
        EXPECT_EQ(result.Status, row.status);
        EXPECT_TRUE(result.Output.starts_with(row.output))
            << Utf8FromCodePage(result.Output.substr(0, 300), TCodePage::Cp866);
    }

    // A check file that never ends, fed through a pipe: " <" for ever.
    int pipeEnds[2];
    // O_CLOEXEC keeps the pipe's original descriptors out of the program. A write end left open
    // there would belong to nobody who uses it, and a spare read end could keep the writer going.
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The default action lets SIGPIPE end the writer once the last read end is closed. Until
        // then it blocks whenever the pipe is full, so it costs no memory.
        std::signal(SIGPIPE, SIG_DFL);
        ::close(pipeEnds[0]);
        while (::write(pipeEnds[1], " <\n", 3) == 3) {
        }
        // _exit skips the exit handlers and the flushing of buffers that the child has copied from
        // the test process.
        _exit(0);
    }
    ::close(pipeEnds[1]);
    TConsoleRun run;
    run.Arguments = {"--check=/dev/stdin", WolfGoatCabbage};
    run.Input = TConsoleRun::TInput::Descriptor;
    run.InputFd = pipeEnds[0];
    run.BeforeExec = [] {
        const rlimit limit{rlim_t{64} << 20, rlim_t{64} << 20};
        setrlimit(RLIMIT_AS, &limit);
    };
    const TConsoleResult endless = RunConsole(run);
    ::close(pipeEnds[0]);
    int writerStatus = 0;
    // The read end has to be closed before this wait: while it is open the writer just blocks on
    // the full pipe, and waitpid would not return.
    ASSERT_EQ(waitpid(writer, &writerStatus, 0), writer);
    EXPECT_EQ(endless.Status, 0);
    // The boat starts on the first bank, so a return as the first crossing is already wrong and
    // decides the verdict after one line.
    EXPECT_EQ(endless.Output, Line("Ошибка в переправе 1 (строка 1): лодка у другого берега."));
}

TEST_F(ConsoleReport, ARefusedExplanationLeavesTheVerdict) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    // 2^25 states: the search fits in 100 MB, the explanation's table of 4 bytes a state does not.
    const std::string task = Put("one-seat.tsk", "#\r\nM 4095\r\nC 4095\r\n#\r\n*\r\n#\r\n");
    // The states are 2 * 4096 * 4096 = 33,554,432. Four bytes for each make 128 MiB, more than the
    // whole limit of 100 MiB. With a single seat, whoever crosses has to bring the boat back, so
    // there is no solution.
    const TConsoleResult text = RunLimited({"--explain", task}, rlim_t{100} << 20);
    EXPECT_EQ(text.Status, 1);
    EXPECT_EQ(text.Output, Line("Решения нет") + Line("Для объяснения не хватает памяти."));
    const TConsoleResult document = RunLimited({"--json", "--explain", task}, rlim_t{100} << 20);
    EXPECT_EQ(document.Status, 1);
    const json parsed = Document(document);
    // The finished answer stays in the top-level status, and the refusal appears only inside
    // "explain". The exit status 1 still tells that something asked for was not delivered.
    EXPECT_EQ(parsed["status"], "unsolvable");
    EXPECT_EQ(parsed["explain"]["status"], "too_big");
}

TEST_F(ConsoleReport, ExplanationsSayWhatTheTaskLacks) {
    struct {
        const char* name;
        std::string task;
        std::string line;  ///< a line the explanation holds
    } rows[] = {
        {"no characters and no boat row", "h\r\n",
         "Переправлять некого, но лодка не может отплыть: ни одна строка лодки не даёт "
         "переправы."},
        {"no rules", "h\r\nA\r\nB\r\n\r\nA\r\n", "Ограничений нет, так что дело не в них."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TConsoleResult result = RunWith({"--explain", Put("task.tsk", row.task)});
        EXPECT_EQ(result.Status, 0);
        EXPECT_TRUE(result.Output.starts_with(Line("Решения нет"))) << result.Output;
        EXPECT_NE(result.Output.find(Line(row.line)), std::string::npos)
            << Utf8FromCodePage(result.Output, TCodePage::Cp866);
        // Neither sentence fits these tasks. The first has no characters and the second has B, for
        // whom there is no seat, so "each can" would be empty or untrue; and neither has a rule
        // that could be left out.
        EXPECT_EQ(result.Output.find(Cp866("Каждый может")), std::string::npos);
        EXPECT_EQ(result.Output.find(Cp866("Без любого одного")), std::string::npos);
    }
}

TEST_F(ConsoleReport, RuleTextsAreDecodedAsTheNamesAre) {
    // Code page 1251 throughout ("(лодочник)" says so), though "ВЁ" is also the UTF-8 of "¨".
    const std::string yo = "\xC2\xA8";
    const std::string boatman = W("(лодочник)");
    const std::string task =
        Put("yo.tsk", "# h\r\n" + yo + "\r\nB\r\nC\r\n# boat\r\n" + boatman + "\r\n" + boatman +
                          " *\r\n# rules\r\n" + yo + " x B\r\nB x C\r\n" + yo + " x C\r\n");
    const json explain = Document(RunWith({"--json", "--explain", task}))["explain"];
    EXPECT_EQ(explain["stuck_characters"], json::parse(R"(["ВЁ", "B", "C"])"));
    ASSERT_FALSE(explain["rules_blocking"].empty());
    EXPECT_EQ(explain["rules_blocking"][0]["rule"], "ВЁ x B");

    // A rule that sets a name against itself brings exactly one warning. Its text must be decoded
    // like the names, both in the "rule" field and inside the message.
    const std::string self = Put("self.tsk", "# h\r\n" + yo + "\r\n# boat\r\n" + boatman +
                                                 " *\r\n# rules\r\n" + yo + " x " + yo + "\r\n");
    const json warnings = Document(RunWith({"--json", "--lint", self}))["warnings"];
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0]["rule"], "ВЁ x ВЁ");
    EXPECT_NE(warnings[0]["message"].get<std::string>().find("\"ВЁ x ВЁ\""), std::string::npos);

    TConsoleRun terminal;
    terminal.Arguments = {"--lint", self};
    // On a terminal in this locale the text is expected in UTF-8, so it is compared with the plain
    // literal and not converted to code page 866.
    terminal.Output = TConsoleRun::TOutput::Terminal;
    const TConsoleResult shown = RunConsole(terminal);
    EXPECT_NE(shown.Output.find("\"ВЁ x ВЁ\""), std::string::npos) << shown.Output;
}

TEST_F(ConsoleReport, ControlCharactersReachNoTerminal) {
    // A name holding DEL and CSI (U+009B), the C1 control that starts a terminal's command.
    const std::string task = Put("controls.tsk",
                                 "h\nA\x7f\xC2\x9B"
                                 "2J\n\n*\n");
    struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string shown;  ///< how the name appears
    } rows[] = {
        {"json", {"--json", task}, "A\\u007f\\u009b2J"},
        {"dot", {"--dot", task}, "A\\\\x7f\\\\x9b2J"},
        {"a usage error", {"--all=\x1b]0;PWN\x07", task}, "\\x1b]0;PWN\\x07"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TConsoleRun run;
        run.Arguments = row.arguments;
        run.Output = TConsoleRun::TOutput::Terminal;
        run.ErrorToOutput = true;
        const TConsoleResult result = RunConsole(run);
        EXPECT_NE(result.Output.find(row.shown), std::string::npos) << result.Output;
        // Finding the escaped form is not enough, since the raw character could be printed
        // elsewhere too. The C1 control is searched for as its two UTF-8 bytes.
        EXPECT_EQ(result.Output.find('\x7f'), std::string::npos);
        EXPECT_EQ(result.Output.find('\x1b'), std::string::npos);
        EXPECT_EQ(result.Output.find("\xC2\x9B"), std::string::npos);
    }
    // To a pipe the document stays as JSON has it: valid, the name whole.
    const json document = Document(RunWith({"--json", task}));
    // The literal is split after \x9B because a hexadecimal escape takes every hexadecimal digit
    // that follows, and the 2 would become part of it.
    EXPECT_EQ(document["solution"][0]["passengers"][0],
              "A\x7f\xC2\x9B"
              "2J");
}

TEST_F(ConsoleReport, DotShowsAnEmptyNameAndRefusesHugeGraphsBeforeDrawing) {
    // The second line has a blank and a count but no name. The empty name is shown as a pair of
    // quotes, escaped inside the label, so that it can be told from an empty bank's "-".
    const TConsoleResult empty = RunWith({"--dot", Put("empty.tsk", "h\r\n 1\r\n\r\n*\r\n")});
    EXPECT_EQ(empty.Status, 0);
    EXPECT_NE(empty.Output.find("[label=\"\\\"\\\", лодка | -\""), std::string::npos)
        << empty.Output;
    EXPECT_NE(empty.Output.find("-- s0 [label=\"\\\"\\\"\""), std::string::npos) << empty.Output;

    // 2^11 states of eleven names of 2,000 letters: a graph of hundreds of megabytes, which a
    // file limit of 1 MiB keeps off the disk should the refusal fail.
    std::string task = "h\r\n";
    // Eleven letters, a to k, give at most 2 * 2^11 = 4,096 states counting the boat's side. That
    // is below the limit of 5,000, so it is the length of the names that must cause the refusal.
    for (char c = 'a'; c < 'a' + 11; ++c) task += std::string(2000, c) + "\r\n";
    TConsoleRun run;
    run.Arguments = {"--dot", Put("huge.tsk", task + "\r\n*\r\n* *\r\n")};
    run.Output = TConsoleRun::TOutput::File;
    run.OutputPath = Put("huge.dot", "");
    run.BeforeExec = [] {
        // An ignored signal stays ignored across exec, so exceeding the file limit makes a write
        // fail instead of killing the program.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t{1} << 20, rlim_t{1} << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    const TConsoleResult refused = RunConsole(run);
    // Standard output went to a file, so the text is read back from there and joined with the
    // status of the run.
    TConsoleResult huge;
    huge.Status = refused.Status;
    huge.Output = Get("huge.dot");
    EXPECT_EQ(huge.Status, 1);
    EXPECT_TRUE(huge.Output.starts_with(Cp866("Граф слишком велик для рисунка: из-за длины имён")))
        << Utf8FromCodePage(huge.Output.substr(0, 200), TCodePage::Cp866);
    EXPECT_EQ(huge.Output.find("\r\n"), huge.Output.size() - 2);
}

TEST_F(ConsoleReport, ATaskThatWouldComeFromATerminalIsToldOf) {
    // Without "=" --check takes the next word as its file, which leaves no task on the command
    // line. With a terminal as input that is refused with status 2, whereas --count alone only
    // announces that the task is read from there and goes on.
    struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string told;  ///< UTF-8, on standard error
        std::string output;
    } rows[] = {
        {"--check taking the task as its file",
         {"--check", WolfGoatCabbage},
         2,
         "ferrywise-con: параметр --check взял \"" + WolfGoatCabbage +
             "\" как файл проверки, и задачу пришлось бы вводить с терминала; пишите "
             "--check=ФАЙЛ ЗАДАЧА.tsk\n",
         ""},
        {"an option with the task typed",
         {"--count"},
         0,
         "ferrywise-con: задача читается с терминала, конец ввода - Ctrl+D\n",
         Line("Найдено решение из 1 ходов") + " > A\r\n" + Line("Кратчайших решений: 1")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A terminal whose user has typed a task and the end of the input.
        const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        // grantpt and unlockpt have to come before the other side of the terminal is opened.
        ASSERT_EQ(grantpt(terminal), 0);
        ASSERT_EQ(unlockpt(terminal), 0);
        // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test process.
        const int side = ::open(ptsname(terminal), O_RDWR | O_NOCTTY);
        ASSERT_GE(side, 0);
        // The last byte is Ctrl+D. Directly after a line end it gives the reader an end of input;
        // in the middle of a line it would only hand over what had been typed so far.
        const std::string typed = "h\nA\n\n*\n\x04";
        // The input is typed before the program starts and waits in the terminal until it is read.
        // Both ends stay open until the run is over, since closing this one earlier would hang up
        // the terminal.
        ASSERT_EQ(::write(terminal, typed.data(), typed.size()),
                  static_cast<ssize_t>(typed.size()));
        TConsoleRun run;
        run.Arguments = row.arguments;
        run.Input = TConsoleRun::TInput::Descriptor;
        run.InputFd = side;
        run.ErrorToOutput = true;
        const TConsoleResult result = RunConsole(run);
        ::close(side);
        ::close(terminal);
        EXPECT_EQ(result.Status, row.status);
        EXPECT_TRUE(result.Output.starts_with(row.told)) << result.Output;
        // Guards the substr below, which throws when the output is shorter than the message. The
        // failure itself has already been recorded by the check above.
        if (result.Output.starts_with(row.told)) {
            // After the refusal only the usage line may follow. In the other case the message is
            // followed by the ordinary result from standard output.
            EXPECT_EQ(result.Output.substr(row.told.size()),
                      row.status == 2 ? std::string(UsageLine()) + "\n" : row.output);
        }
    }
}
