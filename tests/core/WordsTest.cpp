/*
 * Pins down the exact Russian and English wording that the program shows for numbers, warnings,
 * refusals, explanations and hints, and the timing of an animated crossing. Most tests are tables:
 * a row holds an input and the text expected in each language, and a loop runs both through the
 * same function under SCOPED_TRACE, so that a failure names its row. Values are put into patterns
 * by FillIn, and many inputs hold "%1" or "%3" to show that a value is not expanded again. Texts
 * meant for the console are also checked to fit code page 866, which limits the signs their
 * patterns may use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CrossingPace.h"
#include "core/Words.h"
#include "solver/CodePage.h"
#include "solver/TaskTables.h"

namespace {

// Short names, since nearly every row is checked in both languages.
constexpr TLanguage Ru = TLanguage::Russian;
constexpr TLanguage En = TLanguage::English;

// A converter that changes nothing, for functions that want one to bring their words into the
// output's code page. With it the expected strings can be written as plain UTF-8.
std::string Identity(std::string_view text) { return std::string(text); }
// Marks each run of text that goes through a face's code page.
std::string Bracketed(std::string_view text) {
    std::string marked = "[";
    marked += text;
    return marked += "]";
}

TEST(Words, NumbersAreGroupedAsTheLanguageWritesThem) {
    struct TRow {
        uint64_t Number;
        std::string Russian;
        std::string English;
    };
    const std::vector<TRow> rows{
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1\u00A0000", "1,000"},
        {2147483648, "2\u00A0147\u00A0483\u00A0648", "2,147,483,648"},
        {uint64_t{1} << 62, "4\u00A0611\u00A0686\u00A0018\u00A0427\u00A0387\u00A0904",
         "4,611,686,018,427,387,904"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Number);
        EXPECT_EQ(GroupedNumber(row.Number, Ru), row.Russian);
        EXPECT_EQ(GroupedNumber(row.Number, En), row.English);
    }
}

TEST(Words, CrossingsTakeTheFormTheNumberAsks) {
    struct TRow {
        int N;
        const char* Russian;
        const char* English;
    };
    // The Russian form goes by the last digit, 1 or 2 to 4 or the rest, except that numbers ending
    // in 11 to 14 take the last form: 21 is like 1, but 11 and 111 are like 5. English uses the
    // singular for 1 alone, so 21 is plural there. Both 11 and 21 are needed to tell a rule on the
    // last digit from one on the last two.
    const std::vector<TRow> rows{
        {1, "переправа", "crossing"},   {2, "переправы", "crossings"},
        {4, "переправы", "crossings"},  {5, "переправ", "crossings"},
        {11, "переправ", "crossings"},  {14, "переправ", "crossings"},
        {21, "переправа", "crossings"}, {22, "переправы", "crossings"},
        {111, "переправ", "crossings"}, {0, "переправ", "crossings"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.N);
        EXPECT_EQ(CrossingsWord(row.N, Ru), row.Russian);
        EXPECT_EQ(CrossingsWord(row.N, En), row.English);
    }
    EXPECT_EQ(SolvedText(21, 7, Ru),
              "Решено за 21 переправа. Самое короткое решение — 7 переправ.");
    EXPECT_EQ(SolvedText(1, 1, En),
              "Solved in 1 crossing. The shortest solution takes 1 crossing.");
    // A shortest length of -1 means that it is not known, and the second sentence is then left out
    // instead of showing the number.
    EXPECT_EQ(SolvedText(21, -1, Ru), "Решено за 21 переправа.");
    EXPECT_EQ(SolvedText(5, -1, En), "Solved in 5 crossings.");
}

TEST(Words, WarningsNameTheStatesInGroupedDigits) {
    struct TRow {
        const char* Name;
        TOutcomeKind Kind;
        uint64_t States;
        // Picks between two texts of the same kind TooBig. When it is set, the text speaks of
        // memory and not of the limit: the row with 1000000 states is far below the 2147483648
        // allowed and is still refused.
        bool OutOfMemory;
        std::string Title;
        std::string Text;
    };
    // 2^33 states are given as an exact number, but at 2^62 the wording changes to "more than", so
    // that value stands for a count too large to state. A solution and a cancelled solve are no
    // warnings: both title and text are empty, and a caller can tell from this that there is
    // nothing to show.
    const std::vector<TRow> rows{
        {"no solution", TOutcomeKind::NoSolution, 8, false, "Решение не найдено",
         "Задача решения не имеет\nили условие составлено некорректно."},
        {"too many states", TOutcomeKind::TooBig, uint64_t{1} << 33, false, "Задача слишком велика",
         "Число состояний задачи 8\u00A0589\u00A0934\u00A0592 больше допустимого "
         "2\u00A0147\u00A0483\u00A0648."},
        {"beyond 2^62", TOutcomeKind::TooBig, uint64_t{1} << 62, false, "Задача слишком велика",
         "Число состояний задачи больше 4\u00A0611\u00A0686\u00A0018\u00A0427\u00A0387\u00A0904, "
         "допустимо не более 2\u00A0147\u00A0483\u00A0648."},
        {"no memory", TOutcomeKind::TooBig, 1000000, true, "Задача слишком велика",
         "Не хватает памяти для перебора 1\u00A0000\u00A0000 состояний."},
        {"a solution", TOutcomeKind::Solution, 8, false, "", ""},
        {"cancelled", TOutcomeKind::Cancelled, 8, false, "", ""},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TSolveResult result;
        result.Kind = row.Kind;
        result.States = row.States;
        result.OutOfMemory = row.OutOfMemory;
        EXPECT_EQ(WarningTitle(result, Ru), row.Title);
        EXPECT_EQ(WarningText(result, Ru), row.Text);
        // English says the same with its own digits, and never in Cyrillic.
        const std::string english = WarningTitle(result, En) + WarningText(result, En);
        // Compares only whether there is a text at all: a warning present in one language has to
        // be present in the other.
        EXPECT_EQ(english.empty(), row.Title.empty());
        // 0xD0 is the first UTF-8 byte of the Russian capitals and of the small letters up to "п",
        // so a sentence left untranslated would be found by it.
        EXPECT_EQ(english.find("\xD0"), std::string::npos) << english;
    }
    // Without a digits argument the numbers are grouped, as in the rows above; TDigits::Plain has
    // to be asked for.
    EXPECT_EQ(WarningText({TOutcomeKind::TooBig, uint64_t{1} << 33, false, {}}, En),
              "The task has 8,589,934,592 states, more than the 2,147,483,648 allowed.");
    EXPECT_EQ(MovesText(7, Ru), "Количество ходов = 7");
    EXPECT_EQ(MovesText(7, En), "Number of crossings = 7");
}

TEST(Words, FillingInLeavesTheValuesAsTheyAre) {
    // The values are "a%2" for %1 and "b" for %2. The "%2" that arrives inside the first value
    // stays as it is, so the pattern is filled in one pass and not by replacing one number after
    // another. %3 has no value and stays in the text.
    EXPECT_EQ(FillIn("%2 и %1, %3", {"a%2", "b"}), "b и a%2, %3");
    // The pattern's own text goes through the converter in whole runs, the values untouched.
    const auto bracketed = [](std::string_view text) {
        std::string marked = "[";
        marked += text;
        return marked += "]";
    };
    // Three runs of the pattern's own text are bracketed, "Строка ", the colon with its quote, and
    // the closing quote with its full stop. The values 7 and %1 stand outside the brackets,
    // because they are expected to be in the output's form already.
    EXPECT_EQ(FillIn("Строка %1: \"%2\".", {"7", "%1"}, bracketed), "[Строка ]7[: \"]%1[\".]");
    // No text stands before, between or after the two marks, and the converter is not called for
    // empty runs; otherwise "[]" would show up around the values.
    EXPECT_EQ(FillIn("%1%2", {"x", "y"}, bracketed), "xy");
    // A percent sign with no digit after it is ordinary text and stays in one run with what
    // precedes it.
    EXPECT_EQ(FillIn("100%", {"x"}, bracketed), "[100%]");
}

TEST(Words, RefusalsOfALineGiveTheirNumbersInPlainDigits) {
    // The same three refusals as above, exact count, beyond 2^62 and out of memory, with the
    // digits run together. Only the numbers differ from the grouped form, so a change of wording
    // has to be made in both tests.
    EXPECT_EQ(WarningText({TOutcomeKind::TooBig, uint64_t{1} << 33, false, {}}, Ru, TDigits::Plain),
              "Число состояний задачи 8589934592 больше допустимого 2147483648.");
    EXPECT_EQ(WarningText({TOutcomeKind::TooBig, uint64_t{1} << 62, false, {}}, En, TDigits::Plain),
              "The task has more than 4611686018427387904 states; at most 2147483648 are allowed.");
    EXPECT_EQ(WarningText({TOutcomeKind::TooBig, 1000000, true, {}}, Ru, TDigits::Plain),
              "Не хватает памяти для перебора 1000000 состояний.");
}

// A name holding "%3" and a rule holding "%1" show that a value is never filled in again.
TEST(Words, TaskWarningsOnACellAndAsALine) {
    struct TRow {
        const char* Name;
        // The warning is given as its kind, the line number, the name, the nearest known name and
        // a last number that shows up in none of the texts. The line number appears only in the
        // Line texts; the Cell texts leave it out.
        TWarning Warning;
        std::string CellRussian;
        std::string CellEnglish;
        std::string LineRussian;
        std::string LineEnglish;
    };
    // The two forms differ in more than the line number. Cell texts use angle or curly quotes and
    // long dashes and call a free seat "(любой)" or "(any)"; line texts keep to straight quotes
    // and a hyphen and write the seat as "*". Code page 866 has neither those quotes nor the long
    // dash, so copying a cell's wording into a line pattern would break the conversion checked in
    // the loop below.
    const std::vector<TRow> rows{
        {"an unknown name",
         {TWarningKind::UnknownName, 7, "Козa%3", "", -1},
         "«Козa%3» нет в таблице персонажей.",
         "“Козa%3” is not in the characters table.",
         "Строка 7: имени \"Козa%3\" нет среди персонажей.",
         "Line 7: the name \"Козa%3\" is not among the characters."},
        {"an unknown name like a known one",
         {TWarningKind::UnknownName, 12, "Козa%3", "Коза", 0},
         "«Козa%3» нет в таблице персонажей; может быть, «Коза»?",
         "“Козa%3” is not in the characters table; did you mean “Коза”?",
         "Строка 12: имени \"Козa%3\" нет среди персонажей, возможно, имелся в виду \"Коза\".",
         "Line 12: the name \"Козa%3\" is not among the characters; perhaps \"Коза\" was meant."},
        {"a second character of a name",
         {TWarningKind::DuplicateName, 3, "Волк", "", -1},
         "«Волк» уже есть выше: это ещё один персонаж с тем же именем; в лодку его сажают только "
         "места «(любой)», а это имя в лодке и в правилах означает первого.",
         "“Волк” is already listed above: this is another character of the same name; only "
         "“(any)” seats take it aboard, and the name in boat rows and rules means the first one.",
         "Строка 3: персонаж \"Волк\" уже есть в списке: это ещё один персонаж с тем же именем; в "
         "лодку его сажают только места \"*\", а это имя в строках лодки и в ограничениях "
         "означает первого.",
         "Line 3: the character \"Волк\" is already listed: this is another character of the "
         "same name; only \"*\" seats take it aboard, and the name in boat rows and rules means "
         "the first one."},
        {"a count of 0",
         {TWarningKind::ZeroCount, 2, "Коза", "", -1},
         "Количество 0: «Коза» не участвует в переправе.",
         "Count 0: “Коза” takes no part in the crossing.",
         "Строка 2: число персонажей \"Коза\" - 0, они не участвуют в переправе.",
         "Line 2: the count of \"Коза\" is 0: they take no part in the crossing."},
        {"a rule that never applies",
         {TWarningKind::RuleNeverApplies, 20, "", "", 1},
         "Это правило никогда не действует.",
         "This rule never applies.",
         "Строка 20: ограничение \"a%1 >= a%1\" никогда не действует.",
         "Line 20: the rule \"a%1 >= a%1\" never applies."},
        {"a rule against itself",
         {TWarningKind::RuleAgainstItself, 21, "", "", 2},
         "Персонаж в паре с самим собой: он может быть на берегу только вместе с "
         "нейтрализатором (если его нет — с лодкой).",
         "A character paired with itself: it may stand on a bank only together with the "
         "neutralizer (or, when there is none, with the boat).",
         "Строка 21: ограничение \"a%1 >= a%1\" ставит персонажа в пару с самим собой: он может "
         "быть на берегу только вместе с нейтрализатором (если его нет - с лодкой).",
         "Line 21: the rule \"a%1 >= a%1\" pairs a character with itself: it may stand on a "
         "bank only together with the neutralizer (or, when there is none, with the boat)."},
        {"a boat row without a load",
         {TWarningKind::RowGivesNoLoad, 9, "", "", -1},
         "Эта строка не даёт лодке ни одного состава.",
         "This row gives the boat no load at all.",
         "Строка 9: эта строка лодки не даёт ни одной переправы.",
         "Line 9: this boat row gives no crossing at all."},
        {"a start that breaks a rule",
         {TWarningKind::StartBreaksRule, 22, "", "", 0},
         "Уже в начале все стоят на одном берегу вопреки этому правилу. Так можно: правила "
         "проверяются только после каждой переправы.",
         "At the start everyone stands on one bank against this rule. That is allowed: the rules "
         "are checked only after each crossing.",
         "Строка 22: начальное положение уже нарушает ограничение \"a%1 >= a%1\" (от ограничений "
         "начало освобождено).",
         "Line 22: the starting arrangement already breaks the rule \"a%1 >= a%1\" (the start is "
         "exempt from the rules)."},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TWarning& warning = row.Warning;
        EXPECT_EQ(CellWarningText(warning, warning.Name, warning.Nearest, Ru), row.CellRussian);
        EXPECT_EQ(CellWarningText(warning, warning.Name, warning.Nearest, En), row.CellEnglish);
        // The same rule text is handed in for each row, though only the warnings about a rule
        // quote it; the others ignore it. Its "%1" must come out unchanged, even though the
        // pattern has marks of its own.
        EXPECT_EQ(WarningLineText(warning, warning.Name, warning.Nearest, "a%1 >= a%1", Ru),
                  row.LineRussian);
        EXPECT_EQ(WarningLineText(warning, warning.Name, warning.Nearest, "a%1 >= a%1", En),
                  row.LineEnglish);
        // The console writes the lines in code page 866, a character each.
        for (const TLanguage language : {Ru, En}) {
            // Only the pattern is converted, without its values, so the check is about the
            // program's own wording and does not depend on the names a task happens to use.
            const std::string_view pattern = WarningLinePattern(warning, language);
            EXPECT_TRUE(CodePageFromUtf8(pattern, TCodePage::Cp866).has_value()) << pattern;
        }
    }
}

TEST(Words, ExplanationNamesTheStuckAndTheRepairs) {
    TExplanation explanation;
    explanation.Status = TAnalysisStatus::Done;
    explanation.Solvable = false;
    // Indices into names, where entry 0 is empty and the characters start at 1; so 1 and 3 give
    // "Волк" and "Капуста".
    explanation.StuckCharacters = {1, 3};
    // Each pair is a rule's index and the crossings needed without that rule. Index 1 finds its
    // text in rules, but 5 lies beyond the two texts given, so the line falls back on the number
    // counted from 1, which is 6, instead of reading past the end.
    explanation.RuleRepairs = {{1, 9}, {5, 11}};
    explanation.WiderBoatCrossings = 5;
    const std::vector<std::string> names{"", "Волк", "Коза", "Капуста"};
    const std::vector<std::string> rules{"Волк x Коза", "Коза x Капуста"};
    EXPECT_EQ(ExplanationLines(explanation, names, rules, Ru),
              (std::vector<std::string>{"Никогда не попадут на другой берег: Волк, Капуста.",
                                        "Без правила «Коза x Капуста» решение есть, ходов: 9.",
                                        "Без правила «6» решение есть, ходов: 11.",
                                        "С ещё одним местом в лодке решение есть, ходов: 5."}));
    EXPECT_EQ(ExplanationLines(explanation, names, rules, En)[1],
              "Without the rule “Коза x Капуста” there is a solution of 9 crossings.");
    // The lists above are still filled, and yet no line comes out: the Solvable flag alone
    // silences the explanation, so old reasons left in the object are not shown.
    explanation.Solvable = true;
    EXPECT_TRUE(ExplanationLines(explanation, names, rules, Ru).empty());
}

TEST(Words, AnalysesSayTheirLinesInEitherLanguage) {
    struct TRow {
        const char* Name;
        // Wraps functions with different arguments so that one loop can call them all. Functions
        // that need only a language, such as NoSolutionText, are stored directly; the others get a
        // lambda that fixes their numbers and names.
        std::function<std::string(TLanguage)> Say;
        std::string Russian;
        std::string English;
    };
    // MovesCount follows the same number rule as the crossings above: 11 and 112 take the last
    // form, 21 the first. The count of shortest solutions comes as a string of digits because it
    // may outgrow the integer types: 18446744073709551616 is 2^64, one more than uint64_t holds.
    // In "Коза%1" the mark is part of the name read from the file and has to survive.
    const std::vector<TRow> rows{
        {"one crossing", [](TLanguage l) { return MovesCount(1, l); }, "1 ход", "1 crossing"},
        {"two", [](TLanguage l) { return MovesCount(2, l); }, "2 хода", "2 crossings"},
        {"five", [](TLanguage l) { return MovesCount(5, l); }, "5 ходов", "5 crossings"},
        {"eleven", [](TLanguage l) { return MovesCount(11, l); }, "11 ходов", "11 crossings"},
        {"twenty-one", [](TLanguage l) { return MovesCount(21, l); }, "21 ход", "21 crossings"},
        {"a hundred and twelve", [](TLanguage l) { return MovesCount(112, l); }, "112 ходов",
         "112 crossings"},
        {"a solution's header", [](TLanguage l) { return SolutionHeader(7, l); },
         "Найдено решение из 7 ходов", "Found a solution of 7 crossings"},
        {"a header of one crossing", [](TLanguage l) { return SolutionHeader(1, l); },
         "Найдено решение из 1 ходов", "Found a solution of 1 crossing"},
        {"a solution listed", [](TLanguage l) { return SolutionTitle(12, l); }, "Решение 12",
         "Solution 12"},
        {"no solution", NoSolutionText, "Решения нет", "No solution"},
        {"no warnings", NoWarningsText, "Замечаний нет", "No warnings"},
        {"the count", [](TLanguage l) { return CountText("18446744073709551616", l); },
         "Кратчайших решений: 18446744073709551616", "Shortest solutions: 18446744073709551616"},
        {"a check given up", [](TLanguage l) { return CheckTooBigText(4, 9, l); },
         "Проверка остановлена на переправе 4 (строка 9): у персонажей с одинаковыми именами "
         "больше 16384 возможных положений.",
         "The check stopped at crossing 4 (line 9): the characters that share a name have more "
         "than 16384 possible places."},
        {"an arrow without a blank",
         [](TLanguage l) { return NoBlankAfterArrowText(3, "Коза%1", l, Identity); },
         "Файл проверки, строка 3: после стрелки ожидался пробел и имена, а стоит \"Коза%1\"",
         "Check file, line 3: a blank and names were expected after the arrow, but there is "
         "\"Коза%1\""},
        {"an unknown name in a check file",
         [](TLanguage l) { return UnknownCheckedNameText(5, "Коз", l, Identity); },
         "Файл проверки, строка 5: ожидалось имя персонажа задачи, а стоит \"Коз\"",
         "Check file, line 5: a name of the task's characters was expected, but there is "
         "\"Коз\""},
        {"a check file's line too long",
         [](TLanguage l) { return CheckLineTooLongText(2, 1000, l); },
         "Файл проверки, строка 2: строка длиннее 1000 байт, а переправа этой задачи так длинна "
         "быть не может; дальше файл не читается.",
         "Check file, line 2: the line is longer than 1000 bytes, which no crossing of this task "
         "can be; the file is not read any further."},
        {"no memory for the reasons", ExplanationTooBigText, "Для объяснения не хватает памяти.",
         "There is not enough memory for the explanation."},
        {"no memory for the text", TextTooBigText, "Текст задачи слишком велик для памяти.",
         "The task's text is too big for memory."},
        {"a task's line too long", [](TLanguage l) { return TaskLineTooLongText(8, 4096, l); },
         "Строка 8 текста задачи длиннее 4096 байт.",
         "Line 8 of the task's text is longer than 4096 bytes."},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Say(Ru), row.Russian);
        EXPECT_EQ(row.Say(En), row.English);
        // The console writes the Russian in code page 866.
        EXPECT_TRUE(CodePageFromUtf8(row.Russian, TCodePage::Cp866).has_value());
    }
}

// The converter is applied to the words in runs and to the numbers on their own, while the rule's
// text goes in untouched. The last check shows this with Bracketed: 3 and 8 each stand in their
// own brackets and "a%1 x b" in none.
TEST(Words, VerdictsOnCheckedCrossings) {
    struct TRow {
        const char* Name;
        TSequenceVerdict Verdict;
        std::vector<std::string> Russian;
        std::vector<std::string> English;
    };
    // Starts each verdict from defaults plus a shortest solution of 7, so that a row sets only the
    // fields its text depends on.
    const auto verdict = [](std::function<void(TSequenceVerdict&)> set) {
        TSequenceVerdict made;
        made.Shortest = 7;
        set(made);
        return made;
    };
    // A verdict with an error at crossing 3. The breach is given only for a broken rule; it
    // supplies the bank, while the rule's text is handed to VerdictLines separately, so rules 0
    // and 1 are both quoted as the same "a%1 x b".
    const auto fault = [&](TCrossingFault kind, std::optional<TBreach> breach = std::nullopt) {
        return verdict([=](TSequenceVerdict& v) {
            v.Fault = kind;
            v.FaultAt = 3;
            v.Breach = breach;
        });
    };
    // Without an error the text depends on the other fields. At the goal, Length against Shortest
    // decides between "a shortest solution" (7 and 7) and a longer one (21 and 7). Short of the
    // goal, Remaining gives the crossings left; left at its default it means that the goal can no
    // longer be reached. If Shortest itself is Unreachable, the whole task has no solution. Status
    // TooBig reports FaultAt as the crossing where the check stopped.
    const std::vector<TRow> rows{
        {"the wrong bank",
         fault(TCrossingFault::Direction),
         {"Ошибка в переправе 3 (строка 8): лодка у другого берега."},
         {"Error in crossing 3 (line 8): the boat is at the other bank."}},
        {"passengers not there",
         fault(TCrossingFault::NotOnBank),
         {"Ошибка в переправе 3 (строка 8): таких пассажиров нет на берегу, где стоит лодка."},
         {"Error in crossing 3 (line 8): these passengers are not on the bank where the boat is."}},
        {"a load the boat does not carry",
         fault(TCrossingFault::Load),
         {"Ошибка в переправе 3 (строка 8): лодка не возит такой состав пассажиров."},
         {"Error in crossing 3 (line 8): the boat does not carry this load."}},
        {"a rule broken on the far bank",
         fault(TCrossingFault::Rule, TBreach{1, TBank::Far}),
         {"Ошибка в переправе 3 (строка 8): после неё нарушено ограничение \"a%1 x b\" на другом "
          "берегу."},
         {"Error in crossing 3 (line 8): after it the rule \"a%1 x b\" is broken on the far "
          "bank."}},
        {"a rule broken on the start",
         fault(TCrossingFault::Rule, TBreach{0, TBank::Start}),
         {"Ошибка в переправе 3 (строка 8): после неё нарушено ограничение \"a%1 x b\" на "
          "исходном берегу."},
         {"Error in crossing 3 (line 8): after it the rule \"a%1 x b\" is broken on the starting "
          "bank."}},
        {"a shortest solution",
         verdict([](TSequenceVerdict& v) {
             v.AtGoal = true;
             v.Length = 7;
         }),
         {"Верно: все на другом берегу за 7 ходов, это кратчайшее решение."},
         {"Correct: everyone is on the far bank in 7 crossings, a shortest solution."}},
        {"a longer solution",
         verdict([](TSequenceVerdict& v) {
             v.AtGoal = true;
             v.Length = 21;
         }),
         {"Верно: все на другом берегу за 21 ход; кратчайшее решение - 7 ходов."},
         {"Correct: everyone is on the far bank in 21 crossings; a shortest solution takes 7 "
          "crossings."}},
        {"half way with one best crossing",
         verdict([](TSequenceVerdict& v) {
             v.Length = 3;
             v.Remaining = 4;
             // An empty crossing is enough, because the lines do not describe the crossings. Only
             // their number matters: one gives the singular heading, two the plural.
             v.Hint = {TCrossing{}};
         }),
         {"Ошибок нет, но переправа не закончена: до цели ещё как минимум 4 хода.",
          "Лучший следующий ход:"},
         {"No errors, but the crossing is not over: the goal is still at least 4 crossings away.",
          "The best next crossing:"}},
        {"half way with two",
         verdict([](TSequenceVerdict& v) {
             v.Length = 1;
             v.Remaining = 1;
             v.Hint = {TCrossing{}, TCrossing{}};
         }),
         {"Ошибок нет, но переправа не закончена: до цели ещё как минимум 1 ход.",
          "Лучшие следующие ходы:"},
         {"No errors, but the crossing is not over: the goal is still at least 1 crossing away.",
          "The best next crossings:"}},
        {"no way on from here",
         verdict([](TSequenceVerdict& v) { v.Length = 2; }),
         {"Ошибок нет, но отсюда всех уже не переправить (из начала задача решается за 7 "
          "ходов)."},
         {"No errors, but from here not everyone can be taken across any more (from the start "
          "the task is solved in 7 crossings)."}},
        {"no solution at all",
         verdict([](TSequenceVerdict& v) { v.Shortest = TDistances::Unreachable; }),
         {"Ошибок нет, но у задачи нет решения."},
         {"No errors, but the task has no solution."}},
        {"given up",
         verdict([](TSequenceVerdict& v) {
             v.Status = TAnalysisStatus::TooBig;
             v.FaultAt = 5;
         }),
         {"Проверка остановлена на переправе 5 (строка 8): у персонажей с одинаковыми именами "
          "больше 16384 возможных положений."},
         {"The check stopped at crossing 5 (line 8): the characters that share a name have more "
          "than 16384 possible places."}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(VerdictLines(row.Verdict, 8, "a%1 x b", Ru, Identity), row.Russian);
        EXPECT_EQ(VerdictLines(row.Verdict, 8, "a%1 x b", En, Identity), row.English);
    }
    // The words go through the output's code page in runs; the rule goes in as it is.
    EXPECT_EQ(VerdictLines(fault(TCrossingFault::Rule, TBreach{1, TBank::Far}), 8, "a%1 x b", Ru,
                           Bracketed),
              std::vector<std::string>{"[Ошибка в переправе ][3][ (строка ][8][): после неё "
                                       "нарушено ограничение \"]a%1 x b[\" на другом берегу.]"});
}

TEST(Words, ReasonsOfAMissingSolution) {
    // Builds just enough of a task for the words: three characters with the same count and, if
    // asked, one rule between characters 1 and 2. No boat rows are added, since the reasons come
    // from the explanation and not from a solve.
    const auto model = [](int64_t count, bool rule) {
        TTaskTables tables;
        tables.AddCharacter("Wolf", count);
        tables.AddCharacter("Goat", count);
        tables.AddCharacter("Cabbage", count);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
        // do not compile in a lambda that returns a model.
        EXPECT_TRUE(tables.EndCharacters());
        if (rule) tables.AddRule({TRuleKind::Exclusion, 1, 2, 0});
        return TTaskModel(std::move(tables));
    };
    const TTaskModel farm = model(1, true);
    const TTaskModel free = model(1, false);
    const TTaskModel empty = model(0, false);
    struct TRow {
        const char* Name;
        // A reference, so the models have to be named locals that live as long as the rows; a
        // temporary from model() would be gone before the loop runs.
        const TTaskModel& Model;
        TExplanation Explanation;
        std::vector<std::string> Russian;
        std::vector<std::string> English;
    };
    // The explanation gives the findings and the model decides how an empty one is worded. With no
    // stuck characters, the farm says that each can cross but not all together, while a task with
    // counts of 0 says that there is nobody to take across. With no rule repairs, the farm says
    // that dropping any one rule does not help, while a model without rules says that rules are
    // not the cause. When the status is TooBig, the other fields are ignored and a single line
    // remains.
    const std::vector<TRow> rows{
        {"stuck characters and the changes that help",
         farm,
         {TAnalysisStatus::Done, false, 16, {1, 3}, {{0, 9}}, 5, 2},
         {"Из начального положения достижимо состояний (вместе с ним): 16.",
          "Никогда не попадают на другой берег: W%1, C.",
          "Без ограничения \"R%1\" решение есть: 9 ходов.",
          "С лодкой на одно место больше решение есть: 5 ходов."},
         {"States reachable from the start, the start included: 16.",
          "Never reach the far bank: W%1, C.",
          "Without the rule \"R%1\" there is a solution: 9 "
          "crossings.",
          "With one more seat in the boat there is a solution: 5 crossings."}},
        {"all can cross, never together, and nothing helps",
         farm,
         {TAnalysisStatus::Done, false, 3, {}, {}, std::nullopt, 2},
         {"Из начального положения достижимо состояний (вместе с ним): 3.",
          "Каждый может попасть на другой берег, но не все вместе.",
          "Без любого одного ограничения решения тоже нет.",
          "Лодка на одно место больше не помогает."},
         {"States reachable from the start, the start included: 3.",
          "Each can reach the far bank, but not all together.",
          "Without any one of the rules there is no solution either.",
          "One more seat in the boat does not help."}},
        {"no rules",
         free,
         {TAnalysisStatus::Done, false, 2, {2}, {}, 1, 1},
         {"Из начального положения достижимо состояний (вместе с ним): 2.",
          "Никогда не попадают на другой берег: G.", "Ограничений нет, так что дело не в них.",
          "С лодкой на одно место больше решение есть: 1 ход."},
         {"States reachable from the start, the start included: 2.", "Never reach the far bank: G.",
          "There are no rules, so they are not the cause.",
          "With one more seat in the boat there is a solution: 1 crossing."}},
        {"nobody to take across",
         empty,
         {TAnalysisStatus::Done, false, 1, {}, {}, std::nullopt, 1},
         {"Из начального положения достижимо состояний (вместе с ним): 1.",
          "Переправлять некого, но лодка не может отплыть: ни одна строка лодки не даёт "
          "переправы.",
          "Ограничений нет, так что дело не в них.", "Лодка на одно место больше не помогает."},
         {"States reachable from the start, the start included: 1.",
          "There is nobody to take across, but the boat cannot leave: no boat row gives a "
          "crossing.",
          "There are no rules, so they are not the cause.",
          "One more seat in the boat does not help."}},
        {"out of memory",
         farm,
         {TAnalysisStatus::TooBig, false, 0, {}, {}, std::nullopt, 0},
         {"Для объяснения не хватает памяти."},
         {"There is not enough memory for the explanation."}},
    };
    // Names and rules come in the output's form already, so "%1" in them stays.
    const std::vector<std::string> names{"", "W%1", "G", "C"};
    // Rule texts are asked for by index. Just index 0 has one, which is the only rule the farm's
    // model holds.
    const auto rule = [](int32_t k) { return k == 0 ? std::string("R%1") : std::string(); };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ReasonLines(row.Explanation, row.Model, names, rule, Ru, Identity), row.Russian);
        EXPECT_EQ(ReasonLines(row.Explanation, row.Model, names, rule, En, Identity), row.English);
        for (const std::string& line : row.Russian) {
            EXPECT_TRUE(CodePageFromUtf8(line, TCodePage::Cp866).has_value()) << line;
        }
    }
    // The names' separator is the words' own text, so it goes through the code page too.
    EXPECT_EQ(ReasonLines(rows[0].Explanation, farm, names, rule, En, Bracketed)[1],
              "[Never reach the far bank: ]W%1[, ]C[.]");
}

TEST(Words, RefusalsSayWhyInEitherLanguage) {
    struct TRow {
        const char* Name;
        TPlayVerdict Verdict;
        // Tells the two refusals for a load apart: the verdict is the same {Load} in both rows,
        // and only this flag changes "this load" into "an empty boat".
        bool Empty;
        std::string Russian;
        std::string English;
    };
    const TBreach far{1, TBank::Far};
    const TBreach start{0, TBank::Start};
    // Here the banks are named by side, the starting one left and the far one right, unlike the
    // verdicts of a checked file, which say "starting" and "far". A refusal at the goal and an
    // accepted crossing have no text, so an empty string means that there is nothing to tell the
    // player.
    const std::vector<TRow> rows{
        {"not on the bank",
         {TRefusal::NotOnBank, 0, {}},
         false,
         "Нельзя: в лодке тот, кого нет на этом берегу.",
         "Not allowed: someone in the boat is not on this bank."},
        {"an empty boat",
         {TRefusal::Load, 0, {}},
         true,
         "Нельзя: ни одна строка таблицы «Кто может управлять лодкой» не позволяет плыть пустой "
         "лодке.",
         "Not allowed: no row of the table “Who may take the boat” lets an empty boat cross."},
        {"a load",
         {TRefusal::Load, 0, {}},
         false,
         "Нельзя: ни одна строка таблицы «Кто может управлять лодкой» не позволяет плыть в таком "
         "составе.",
         "Not allowed: no row of the table “Who may take the boat” lets this load cross."},
        {"a rule on the far bank",
         {TRefusal::Rule, 0, far},
         false,
         "Нельзя: на правом берегу нарушится правило «a%2 x b».",
         "Not allowed: the rule “a%2 x b” would be broken on the right bank."},
        {"a rule on the start",
         {TRefusal::Rule, 0, start},
         false,
         "Нельзя: на левом берегу нарушится правило «a%2 x b».",
         "Not allowed: the rule “a%2 x b” would be broken on the left bank."},
        {"at the goal", {TRefusal::AtGoal, 0, {}}, false, "", ""},
        {"crossed", {TRefusal::None, 5, {}}, false, "", ""},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(RefusalText(row.Verdict, row.Empty, "a%2 x b", Ru), row.Russian);
        EXPECT_EQ(RefusalText(row.Verdict, row.Empty, "a%2 x b", En), row.English);
    }
    // Boarding works the same way: a reason when the character could not get in, an empty text
    // when it did.
    EXPECT_EQ(BoardingText(TBoarding::OtherBank, Ru), "Лодка у другого берега.");
    EXPECT_EQ(BoardingText(TBoarding::Boarded, Ru), "");
}

TEST(Words, HintsNameTheLoadAndTheCrossingsLeft) {
    // The first flag says whether the goal can be reached and the number after it how many
    // crossings are left; the third number is not shown. An empty load text is worded as crossing
    // without passengers, and 1 crossing takes the singular. The "%1" in the first load has to
    // stay.
    EXPECT_EQ(HintText({true, 3, 5}, "Коза %1", Ru),
              "Подсказка: в лодке — Коза %1. До цели самое меньшее 3 переправы. Лодка уже "
              "загружена: нажмите Enter.");
    EXPECT_EQ(HintText({true, 1, 1}, "", En),
              "Hint: cross without passengers. The goal is at least 1 crossing away. The boat is "
              "loaded: press Enter.");
    EXPECT_EQ(HintText({false, 0, 0}, "", Ru),
              "Отсюда до цели не добраться: у задачи нет решения.");
    // Reachable with 0 crossings left means that the goal is already reached, so no hint is given.
    // The case before it has the same zeros, and only the flag turns it into the message that
    // there is no way.
    EXPECT_EQ(HintText({true, 0, 0}, "", Ru), "");
}

TEST(CrossingPace, SpeedsFramesAndEasing) {
    struct TRow {
        int Speed;
        const char* Russian;
        const char* English;
        int Milliseconds;
        int Frames;
    };
    // Speeds run from 0 to 6, and -1 and 7 are held to the nearest end. Each step halves the time,
    // with fractions dropped: 1000 / 16 = 62.5 gives 62 ms. A frame takes 20 ms and the count is
    // rounded to the nearest: 62 / 20 = 3.1 gives 3 and 31 / 20 = 1.55 gives 2, so neither always
    // rounding down nor always rounding up would pass.
    const std::vector<TRow> rows{
        {-1, "×0,5", "×0.5", 2000, 100}, {0, "×0,5", "×0.5", 2000, 100}, {1, "×1", "×1", 1000, 50},
        {2, "×2", "×2", 500, 25},        {5, "×16", "×16", 62, 3},       {6, "×32", "×32", 31, 2},
        {7, "×32", "×32", 31, 2},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Speed);
        EXPECT_EQ(SpeedName(row.Speed, Ru), row.Russian);
        EXPECT_EQ(SpeedName(row.Speed, En), row.English);
        EXPECT_EQ(CrossingMilliseconds(row.Speed), row.Milliseconds);
        EXPECT_EQ(CrossingFrames(row.Milliseconds), row.Frames);
    }
    // Even a crossing of no length gets one frame, so a caller may divide by the number of frames.
    EXPECT_EQ(CrossingFrames(0), 1);
    EXPECT_EQ(StepText(3, 7, Ru), "Ход 3 из 7");
    EXPECT_EQ(StepText(3, 7, En), "Crossing 3 of 7");
    // The boat leaves slowly, is half way at half time, lands slowly, and never turns back.
    EXPECT_DOUBLE_EQ(EasedProgress(0), 0);
    EXPECT_DOUBLE_EQ(EasedProgress(1), 1);
    EXPECT_NEAR(EasedProgress(0.5), 0.5, 1e-12);
    EXPECT_LT(EasedProgress(0.1), 0.1);
    EXPECT_GT(EasedProgress(0.9), 0.9);
    double last = 0;
    // Walks through 50 steps, as many as the frames of a crossing at ×1. Each step must lie
    // strictly beyond the last, so the boat neither stops nor goes back, and the progress at t and
    // at 1 - t must add up to 1, which makes the landing the mirror image of the departure.
    for (int step = 1; step <= 50; ++step) {
        const double at = EasedProgress(step / 50.0);
        EXPECT_GT(at, last) << "step " << step;
        EXPECT_NEAR(at + EasedProgress(1 - step / 50.0), 1, 1e-12) << "step " << step;
        last = at;
    }
}

}  // namespace
