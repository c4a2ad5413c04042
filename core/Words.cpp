/*
 * Chooses the Russian or English wording for solver results, task warnings, checks of crossings,
 * hand play and replays, and fills the numbered placeholders with values. A typical call takes a
 * TText from a table or writes one in place, selects the language with In, and passes the pattern
 * to FillIn with its values. Functions that take a TLiteral convert their own text while
 * assembling it and expect the caller's names and rules to be converted already. The others return
 * UTF-8, which must be converted as a whole, and once, if the output needs another encoding.
 * Nothing is kept between calls: the tables are constant, and their order must match the enums
 * that index them.
 */
#include "core/Words.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/CrossingPace.h"
#include "solver/TaskTypes.h"

namespace {

// Holds views, not copies, so whatever a TText points at must outlive it. Here these are string
// literals, which last as long as the program; a view of a temporary string would dangle.
struct TText {
    std::string_view Russian;
    std::string_view English;
    // Falls back to Russian for any value other than English, so a third language would show
    // Russian text until this test is extended.
    [[nodiscard]] std::string_view In(TLanguage language) const noexcept {
        return language == TLanguage::English ? English : Russian;
    }
};

// The solve's warnings, by TSolveWarning; %1 stands for the task's states, %2 for the most a
// task may have.
struct TWarningTexts {
    // Title is used as it stands, without FillIn, so a placeholder written into it would be shown
    // literally.
    TText Title;
    TText Text;
};
// Indexed by the numeric value of the warning, so entries must stay in the enum's order. The blank
// first entry makes both the title and the text come out empty for warning value 0. An entry may
// use one placeholder, both or neither, because WarningText passes the same two values whichever
// entry is chosen.
constexpr std::array<TWarningTexts, 5> Warnings{{
    {{}, {}},
    {{"Решение не найдено", "No solution found"},
     {"Задача решения не имеет\nили условие составлено некорректно.",
      "The task has no solution\nor is stated wrongly."}},
    {{"Задача слишком велика", "The task is too big"},
     {"Число состояний задачи %1 больше допустимого %2.",
      "The task has %1 states, more than the %2 allowed."}},
    {{"Задача слишком велика", "The task is too big"},
     {"Число состояний задачи больше %1, допустимо не более %2.",
      "The task has more than %1 states; at most %2 are allowed."}},
    {{"Задача слишком велика", "The task is too big"},
     {"Не хватает памяти для перебора %1 состояний.",
      "There is not enough memory to search %1 states."}},
}};
// Catches a warning added after NoMemory's place without its texts, or a text without its warning.
// It compares counts only, so two swapped entries would still compile and show the wrong message.
static_assert(Warnings.size() == static_cast<size_t>(TSolveWarning::NoMemory) + 1);

// The warnings about a task as written, by TWarningKind, an unknown name with a likely one last:
// on a cell, %2 standing for the name and %3 for the likely one; as a line of a list, %1 for the
// line and %4 for the rule besides.
struct TTaskWarningTexts {
    // Cell wording can use typographic quotes and dashes. Line wording uses straight quotes and a
    // plain hyphen instead, since it must also fit a console code page; keep that difference when
    // editing either one.
    TText Cell;
    TText Line;
};
// The first seven entries follow the numeric order of TWarningKind. The eighth belongs to no kind
// of its own: TaskWarningTexts reaches it through back(), so a new kind's texts must go before it,
// never after it.
constexpr std::array<TTaskWarningTexts, 8> TaskWarnings{{
    {{"«%2» нет в таблице персонажей.", "“%2” is not in the characters table."},
     {"Строка %1: имени \"%2\" нет среди персонажей.",
      "Line %1: the name \"%2\" is not among the characters."}},
    {{"«%2» уже есть выше: это ещё один персонаж с тем же именем; в лодку его сажают только "
      "места «(любой)», а это имя в лодке и в правилах означает первого.",
      "“%2” is already listed above: this is another character of the same name; only “(any)” "
      "seats take it aboard, and the name in boat rows and rules means the first one."},
     {"Строка %1: персонаж \"%2\" уже есть в списке: это ещё один персонаж с тем же именем; в "
      "лодку его сажают только места \"*\", а это имя в строках лодки и в ограничениях означает "
      "первого.",
      "Line %1: the character \"%2\" is already listed: this is another character of the same "
      "name; only \"*\" seats take it aboard, and the name in boat rows and rules means the first "
      "one."}},
    {{"Количество 0: «%2» не участвует в переправе.",
      "Count 0: “%2” takes no part in the crossing."},
     {"Строка %1: число персонажей \"%2\" - 0, они не участвуют в переправе.",
      "Line %1: the count of \"%2\" is 0: they take no part in the crossing."}},
    {{"Это правило никогда не действует.", "This rule never applies."},
     {"Строка %1: ограничение \"%4\" никогда не действует.",
      "Line %1: the rule \"%4\" never applies."}},
    {{"Персонаж в паре с самим собой: он может быть на берегу только вместе с нейтрализатором "
      "(если его нет — с лодкой).",
      "A character paired with itself: it may stand on a bank only together with the neutralizer "
      "(or, when there is none, with the boat)."},
     {"Строка %1: ограничение \"%4\" ставит персонажа в пару с самим собой: он может быть на "
      "берегу только вместе с нейтрализатором (если его нет - с лодкой).",
      "Line %1: the rule \"%4\" pairs a character with itself: it may stand on a bank only "
      "together with the neutralizer (or, when there is none, with the boat)."}},
    {{"Эта строка не даёт лодке ни одного состава.", "This row gives the boat no load at all."},
     {"Строка %1: эта строка лодки не даёт ни одной переправы.",
      "Line %1: this boat row gives no crossing at all."}},
    {{"Уже в начале все стоят на одном берегу вопреки этому правилу. Так можно: правила "
      "проверяются только после каждой переправы.",
      "At the start everyone stands on one bank against this rule. That is allowed: the rules "
      "are checked only after each crossing."},
     {"Строка %1: начальное положение уже нарушает ограничение \"%4\" (от ограничений начало "
      "освобождено).",
      "Line %1: the starting arrangement already breaks the rule \"%4\" (the start is exempt "
      "from the rules)."}},
    {{"«%2» нет в таблице персонажей; может быть, «%3»?",
      "“%2” is not in the characters table; did you mean “%3”?"},
     {"Строка %1: имени \"%2\" нет среди персонажей, возможно, имелся в виду \"%3\".",
      "Line %1: the name \"%2\" is not among the characters; perhaps \"%3\" was meant."}},
}};
// The 2 is one for counting from zero and one for the extra entry at the end. With StartBreaksRule
// as the last kind at value 6, the table needs 6 + 2 = 8 entries.
static_assert(TaskWarnings.size() == static_cast<size_t>(TWarningKind::StartBreaksRule) + 2);

// The reference returned points into the constant table and not into the warning, so views taken
// from it stay valid after the warning is gone.
const TTaskWarningTexts& TaskWarningTexts(const TWarning& warning) {
    // Only an unknown name that comes with a suggestion gets the last entry. Without a suggestion
    // the ordinary entry is used, whose wording has no %3 that would be filled with nothing.
    if (warning.Kind == TWarningKind::UnknownName && !warning.Nearest.empty()) {
        return TaskWarnings.back();
    }
    return TaskWarnings[static_cast<size_t>(warning.Kind)];
}

// Takes a signed 64-bit value, so the int counts and rule numbers here convert without loss. The
// uint64_t values go to std::to_string directly instead.
std::string Number(int64_t n) { return std::to_string(n); }

// Adds the separator before each element but the first, so one element gets none and an empty span
// gives an empty string.
std::string Join(std::span<const std::string> texts, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += texts[i];
    }
    return joined;
}

}  // namespace

// Runs the converting overload with a literal that merely copies, so both forms share one set of
// placeholder rules.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return FillIn(pattern, values, [](std::string_view text) { return std::string(text); });
}

// The pattern's text goes to `literal` in runs between the values, so a face's code page sees
// whole characters.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values,
                   const TLiteral& literal) {
    // With the pattern "Number of crossings = %1" and the value "7", the % stands at index 22. The
    // 22 bytes before it go to `literal`, "7" is appended, and `run` becomes 24, the pattern's
    // length, so no tail is left.
    std::string filled;
    // Start of the pattern text not yet written out. It moves only when a placeholder is replaced,
    // so everything between two values reaches `literal` in one piece.
    size_t run = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A single digit is read, so "%12" means %1 followed by the character 2, while "%0" and a
        // % at the very end remain ordinary text. Scanning bytes is enough for UTF-8, because the
        // bytes of a multibyte character are never equal to an ASCII % or digit.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<size_t>(pattern[i + 1] - '1');
            // A placeholder with no matching value is left in the text: `run` does not move, so
            // "%3" with two values goes out with the surrounding run.
            if (index < values.size()) {
                if (i > run) filled += literal(pattern.substr(run, i - run));
                // The value goes straight to the result, neither converted nor scanned again. A
                // name that contains "%1" therefore cannot trigger another replacement, and a
                // value in the wrong encoding would stay wrong.
                filled += values.begin()[index];
                ++i;
                // The increment above steps over the digit, so the next run starts just after it.
                // Setting `run` before that increment would leave the digit in the output.
                run = i + 1;
            }
        }
    }
    if (pattern.size() > run) filled += literal(pattern.substr(run));
    return filled;
}

// Groups from the right by counting the digits still to come. For 4611686 a separator goes in
// before index 1, with 6 digits left, and before index 4, with 3 left, giving 4,611,686.
std::string GroupedNumber(uint64_t number, TLanguage language) {
    const std::string digits = std::to_string(number);
    // The Russian separator is a no-break space, which keeps a number from being split across
    // lines. It takes two bytes in UTF-8, so the result's byte length is not its character count.
    const std::string_view separator = language == TLanguage::English ? "," : "\u00A0";
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // The test for i > 0 keeps a separator from leading the number when its digit count is a
        // multiple of three, as in 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// The Russian forms follow the last digits; English tells one crossing from several.
std::string CrossingsWord(int n, TLanguage language) {
    if (language == TLanguage::English) return n == 1 ? "crossing" : "crossings";
    const int tens = n % 100;
    const int ones = n % 10;
    // Must come before the tests on the last digit, since 11 to 14 break their pattern: 11 gives
    // "переправ" although it ends in 1, while 21 gives "переправа". Taking the remainder by 100
    // makes 111 behave like 11.
    if (tens >= 11 && tens <= 14) return "переправ";
    if (ones == 1) return "переправа";
    if (ones >= 2 && ones <= 4) return "переправы";
    return "переправ";
}

// With the number after the noun, the Russian wording needs no choice of word form. The temporary
// string behind the value lives until the full expression ends, and FillIn has copied it by then.
std::string MovesText(int crossings, TLanguage language) {
    return FillIn(TText{"Количество ходов = %1", "Number of crossings = %1"}.In(language),
                  {Number(crossings)});
}

std::string WarningTitle(const TSolveResult& result, TLanguage language) {
    return std::string(Warnings[static_cast<size_t>(WarningOf(result))].Title.In(language));
}

// Passes the state count and the limit for any warning; which of them appears depends on the
// placeholders in the chosen text. English grouping shows 1234567 as 1,234,567, and Plain leaves
// the digits unbroken.
std::string WarningText(const TSolveResult& result, TLanguage language, TDigits digits) {
    const auto number = [&](uint64_t n) {
        return digits == TDigits::Plain ? std::to_string(n) : GroupedNumber(n, language);
    };
    return FillIn(Warnings[static_cast<size_t>(WarningOf(result))].Text.In(language),
                  {number(result.States), number(MaxStates)});
}

// The blank first value holds the place of the line number, which a cell has no use for. Cell and
// Line texts thus share one numbering, with %2 for the name and %3 for the suggestion; dropping
// the blank would shift both.
std::string CellWarningText(const TWarning& warning, std::string_view name,
                            std::string_view nearest, TLanguage language) {
    return FillIn(TaskWarningTexts(warning).Cell.In(language), {{}, name, nearest});
}

// Hands out the pattern with its placeholders unfilled, for a caller that does its own filling.
// The view refers to the constant table, so it does not depend on the lifetime of `warning`.
std::string_view WarningLinePattern(const TWarning& warning, TLanguage language) {
    return TaskWarningTexts(warning).Line.In(language);
}

// The order of these four values is what gives the placeholders in the Line texts their meaning.
// Reordering them would alter the messages without a compile error.
std::string WarningLineText(const TWarning& warning, std::string_view name,
                            std::string_view nearest, std::string_view rule, TLanguage language) {
    return FillIn(WarningLinePattern(warning, language),
                  {Number(warning.Line), name, nearest, rule});
}

// The two negative cases return first, so the code below can treat `rule` as an index and cast it
// to an unsigned type.
std::string ExplainingText(int32_t rule, std::span<const std::string> rules, TLanguage language) {
    if (rule < -1) {
        return std::string(
            TText{"Решения нет. Поиск причин…", "No solution. Looking for the reasons…"}.In(
                language));
    }
    if (rule == -1) {
        return std::string(TText{"Решения нет. Поиск решения с ещё одним местом в лодке…",
                                 "No solution. Looking for one with one more seat in the boat…"}
                               .In(language));
    }
    // Falls back to a number counted from one when the list has no such entry: rule 2 with an
    // empty list is shown as "3".
    const std::string text = static_cast<size_t>(rule) < rules.size()
                                 ? rules[static_cast<size_t>(rule)]
                                 : Number(rule + 1);
    return FillIn(TText{"Решения нет. Поиск решения без правила «%1»…",
                        "No solution. Looking for one without the rule “%1”…"}
                      .In(language),
                  {text});
}

// Lists only findings that exist, in a fixed order: stuck characters, then single rules whose
// removal helps, then the wider boat. ReasonLines also reports what does not help.
std::vector<std::string> ExplanationLines(const TExplanation& explanation,
                                          std::span<const std::string> names,
                                          std::span<const std::string> rules, TLanguage language) {
    std::vector<std::string> lines;
    // An unfinished analysis and a solvable task both give an empty list, so a caller cannot tell
    // the two apart from the result alone.
    if (explanation.Status != TAnalysisStatus::Done || explanation.Solvable) return lines;
    if (!explanation.StuckCharacters.empty()) {
        std::vector<std::string> stuck;
        for (const int32_t k : explanation.StuckCharacters) {
            // Characters are numbered from 1, and `names` is indexed by that same number, so its
            // element 0 is never shown. Numbers beyond the list are skipped, not read.
            if (k >= 1 && static_cast<size_t>(k) < names.size()) {
                stuck.push_back(names[static_cast<size_t>(k)]);
            }
        }
        lines.push_back(FillIn(
            TText{"Никогда не попадут на другой берег: %1.", "Can never reach the far bank: %1."}
                .In(language),
            {Join(stuck, ", ")}));
    }
    for (const TRuleRepair& repair : explanation.RuleRepairs) {
        // Negative numbers must be ruled out before the cast, because -1 as a size_t would be a
        // huge value. Unlike in ExplainingText, no earlier return has done this.
        const std::string rule = repair.Rule >= 0 && static_cast<size_t>(repair.Rule) < rules.size()
                                     ? rules[static_cast<size_t>(repair.Rule)]
                                     : Number(repair.Rule + 1);
        lines.push_back(FillIn(TText{"Без правила «%1» решение есть, ходов: %2.",
                                     "Without the rule “%1” there is a solution of %2 crossings."}
                                   .In(language),
                               {rule, Number(repair.Crossings)}));
    }
    // Tests whether a value is present, not whether it is nonzero; absence means there is no such
    // solution to report.
    if (explanation.WiderBoatCrossings) {
        lines.push_back(
            FillIn(TText{"С ещё одним местом в лодке решение есть, ходов: %1.",
                         "With one more seat in the boat there is a solution of %1 crossings."}
                       .In(language),
                   {Number(*explanation.WiderBoatCrossings)}));
    }
    return lines;
}

// The Russian forms follow the last digits, as CrossingsWord's do.
std::string MovesCount(uint64_t n, TLanguage language) {
    if (language == TLanguage::English)
        return std::to_string(n) + (n == 1 ? " crossing" : " crossings");
    const uint64_t tens = n % 100;
    const uint64_t ones = n % 10;
    // The conditions are tried from the top, so the one for 11 to 14 has to stay first; otherwise
    // 11 would take the form of 1, and 12 that of 2.
    const char* word = tens >= 11 && tens <= 14 ? "ходов"
                       : ones == 1              ? "ход"
                       : ones >= 2 && ones <= 4 ? "хода"
                                                : "ходов";
    return std::to_string(n) + " " + word;
}

// Russian does not go through MovesCount because the noun after "из" takes another case: 2 is "2
// хода" there but "из 2 ходов" here.
std::string SolutionHeader(uint64_t crossings, TLanguage language) {
    if (language == TLanguage::English)
        return "Found a solution of " + MovesCount(crossings, language);
    return "Найдено решение из " + std::to_string(crossings) + " ходов";
}

std::string SolutionTitle(uint64_t number, TLanguage language) {
    return FillIn(TText{"Решение %1", "Solution %1"}.In(language), {std::to_string(number)});
}

std::string NoSolutionText(TLanguage language) {
    return std::string(TText{"Решения нет", "No solution"}.In(language));
}

std::string NoWarningsText(TLanguage language) {
    return std::string(TText{"Замечаний нет", "No warnings"}.In(language));
}

// Takes the count as text, so this function sets no limit on its size and the caller decides how
// the digits are written.
std::string CountText(std::string_view solutions, TLanguage language) {
    return FillIn(TText{"Кратчайших решений: %1", "Shortest solutions: %1"}.In(language),
                  {solutions});
}

// Tries the outcomes in order of precedence: a check that was given up, then a faulty crossing,
// then the state after crossings without a fault. Either of the first two gives a single line and
// returns, so the distances are read only for a finished check with no fault.
std::vector<std::string> VerdictLines(const TSequenceVerdict& verdict, uint64_t line,
                                      std::string_view rule, TLanguage language,
                                      const TLiteral& literal) {
    // FillIn does not convert values, so a count that contains words must pass through `literal`
    // before it is handed over.
    const auto moves = [&](uint64_t n) { return literal(MovesCount(n, language)); };
    const auto says = [&](const TText& text) { return literal(text.In(language)); };
    std::vector<std::string> lines;
    if (verdict.Status != TAnalysisStatus::Done) {
        // CheckTooBigText returns plain UTF-8 made only of this program's words and numbers, so
        // the finished sentence can be converted in one go.
        lines.push_back(literal(CheckTooBigText(verdict.FaultAt, line, language)));
        return lines;
    }
    if (verdict.Fault != TCrossingFault::None) {
        // Without a recorded breach this is false. That matters only to the Rule case, the one
        // fault whose wording depends on the bank.
        const bool far = verdict.Breach && verdict.Breach->Bank == TBank::Far;
        TText fault;
        // None cannot get here because of the test above; it shares the Rule label so that the
        // switch names it too. Each case sets a pattern only, and the filling is done once below.
        switch (verdict.Fault) {
            case TCrossingFault::Direction:
                fault = {"Ошибка в переправе %1 (строка %2): лодка у другого берега.",
                         "Error in crossing %1 (line %2): the boat is at the other bank."};
                break;
            case TCrossingFault::NotOnBank:
                fault = {
                    "Ошибка в переправе %1 (строка %2): таких пассажиров нет на берегу, где "
                    "стоит лодка.",
                    "Error in crossing %1 (line %2): these passengers are not on the bank "
                    "where the boat is."};
                break;
            case TCrossingFault::Load:
                fault = {
                    "Ошибка в переправе %1 (строка %2): лодка не возит такой состав "
                    "пассажиров.",
                    "Error in crossing %1 (line %2): the boat does not carry this load."};
                break;
            case TCrossingFault::Rule:
            case TCrossingFault::None:
                fault = far ? TText{"Ошибка в переправе %1 (строка %2): после неё нарушено "
                                    "ограничение \"%3\" на другом берегу.",
                                    "Error in crossing %1 (line %2): after it the rule \"%3\" is "
                                    "broken on the far bank."}
                            : TText{"Ошибка в переправе %1 (строка %2): после неё нарушено "
                                    "ограничение \"%3\" на исходном берегу.",
                                    "Error in crossing %1 (line %2): after it the rule \"%3\" is "
                                    "broken on the starting bank."};
                break;
        }
        // The same three values serve all the faults, although only the Rule texts use %3. The
        // numbers are converted here, while `rule` arrives in the output's form and must not be
        // converted a second time.
        lines.push_back(FillIn(fault.In(language),
                               {literal(Number(static_cast<int64_t>(verdict.FaultAt))),
                                literal(std::to_string(line)), rule},
                               literal));
        return lines;
    }
    const bool shortestKnown = verdict.Shortest != TDistances::Unreachable;
    if (verdict.AtGoal) {
        // Reaching the goal is judged correct whatever the length; only an equal length is called
        // a shortest solution. With 9 crossings made and 7 possible, the other branch names both
        // counts.
        if (shortestKnown && verdict.Length == verdict.Shortest) {
            lines.push_back(
                FillIn(TText{"Верно: все на другом берегу за %1, это кратчайшее решение.",
                             "Correct: everyone is on the far bank in %1, a shortest "
                             "solution."}
                           .In(language),
                       {moves(verdict.Length)}, literal));
        } else {
            lines.push_back(
                FillIn(TText{"Верно: все на другом берегу за %1; кратчайшее решение - %2.",
                             "Correct: everyone is on the far bank in %1; a shortest "
                             "solution takes %2."}
                           .In(language),
                       {moves(verdict.Length), moves(verdict.Shortest)}, literal));
        }
    } else if (verdict.Remaining != TDistances::Unreachable) {
        // The goal is still within reach from the position arrived at, so the remaining distance
        // is a real count and not the Unreachable marker.
        lines.push_back(
            FillIn(TText{"Ошибок нет, но переправа не закончена: до цели ещё как минимум %1.",
                         "No errors, but the crossing is not over: the goal is still at "
                         "least %1 away."}
                       .In(language),
                   {moves(verdict.Remaining)}, literal));
        // This line ends in a colon and must stay last, because the caller appends the hinted
        // crossings after it. The singular is used for exactly one hint.
        lines.push_back(verdict.Hint.size() == 1
                            ? says({"Лучший следующий ход:", "The best next crossing:"})
                            : says({"Лучшие следующие ходы:", "The best next crossings:"}));
    } else if (shortestKnown) {
        // The start can reach the goal but the present position cannot, so the distance quoted is
        // the one from the start. In the last branch neither distance exists, and no number can be
        // given.
        lines.push_back(
            FillIn(TText{"Ошибок нет, но отсюда всех уже не переправить (из начала задача "
                         "решается за %1).",
                         "No errors, but from here not everyone can be taken across any "
                         "more (from the start the task is solved in %1)."}
                       .In(language),
                   {moves(verdict.Shortest)}, literal));
    } else {
        lines.push_back(says(
            {"Ошибок нет, но у задачи нет решения.", "No errors, but the task has no solution."}));
    }
    return lines;
}

// Returns unconverted UTF-8, and VerdictLines depends on that when it converts the whole sentence.
// The limit shown is the sequence check's own MaxStates, not the unqualified one WarningText uses.
std::string CheckTooBigText(size_t crossing, uint64_t line, TLanguage language) {
    return FillIn(TText{"Проверка остановлена на переправе %1 (строка %2): у персонажей с "
                        "одинаковыми именами больше %3 возможных положений.",
                        "The check stopped at crossing %1 (line %2): the characters that share a "
                        "name have more than %3 possible places."}
                      .In(language),
                  {std::to_string(crossing), std::to_string(line),
                   std::to_string(TSequenceCheck::MaxStates)});
}

// `shown` is inserted exactly as given, so it must be in the output's form already; converting the
// finished message instead would run that token through the conversion twice.
std::string NoBlankAfterArrowText(uint64_t line, std::string_view shown, TLanguage language,
                                  const TLiteral& literal) {
    return FillIn(TText{"Файл проверки, строка %1: после стрелки ожидался пробел и имена, а стоит "
                        "\"%2\"",
                        "Check file, line %1: a blank and names were expected after the arrow, but "
                        "there is \"%2\""}
                      .In(language),
                  {literal(std::to_string(line)), shown}, literal);
}

std::string UnknownCheckedNameText(uint64_t line, std::string_view shown, TLanguage language,
                                   const TLiteral& literal) {
    return FillIn(TText{"Файл проверки, строка %1: ожидалось имя персонажа задачи, а стоит \"%2\"",
                        "Check file, line %1: a name of the task's characters was expected, but "
                        "there is \"%2\""}
                      .In(language),
                  {literal(std::to_string(line)), shown}, literal);
}

// Needs no TLiteral because it quotes nothing from the check file: the result is this module's own
// text, which the caller can convert whole.
std::string CheckLineTooLongText(uint64_t line, uint64_t maxBytes, TLanguage language) {
    return FillIn(TText{"Файл проверки, строка %1: строка длиннее %2 байт, а переправа этой задачи "
                        "так длинна быть не может; дальше файл не читается.",
                        "Check file, line %1: the line is longer than %2 bytes, which no crossing "
                        "of this task can be; the file is not read any further."}
                      .In(language),
                  {std::to_string(line), std::to_string(maxBytes)});
}

std::string ExplanationTooBigText(TLanguage language) {
    return std::string(TText{"Для объяснения не хватает памяти.",
                             "There is not enough memory for the explanation."}
                           .In(language));
}

// Reports each possible cause even when the answer is negative, so a finished analysis yields at
// least four lines: the state count, the characters, the rules and the boat. It does not test
// Solvable, so it should be called only for a task without a solution.
std::vector<std::string> ReasonLines(const TExplanation& explanation, const TTaskModel& model,
                                     std::span<const std::string> names,
                                     const std::function<std::string(int32_t)>& rule,
                                     TLanguage language, const TLiteral& literal) {
    const auto moves = [&](uint64_t n) { return literal(MovesCount(n, language)); };
    const auto says = [&](const TText& text) { return literal(text.In(language)); };
    std::vector<std::string> lines;
    if (explanation.Status != TAnalysisStatus::Done) {
        lines.push_back(literal(ExplanationTooBigText(language)));
        return lines;
    }
    lines.push_back(FillIn(TText{"Из начального положения достижимо состояний (вместе с ним): %1.",
                                 "States reachable from the start, the start included: %1."}
                               .In(language),
                           {literal(std::to_string(explanation.ReachableStates))}, literal));
    // Becomes true as soon as one character has a positive count. Characters with count 0 stay in
    // the model but have nobody to carry, so their presence alone must not lead to the lines about
    // passengers.
    bool anybody = false;
    for (int32_t k = 1; k <= model.CharacterCount(); ++k) anybody |= model.Character(k).Count > 0;
    if (!anybody) {
        lines.push_back(
            says({"Переправлять некого, но лодка не может отплыть: ни одна строка "
                  "лодки не даёт переправы.",
                  "There is nobody to take across, but the boat cannot leave: no boat "
                  "row gives a crossing."}));
    } else if (explanation.StuckCharacters.empty()) {
        // An empty list means that no character is stuck for good, so the obstacle lies in getting
        // them across together.
        lines.push_back(says({"Каждый может попасть на другой берег, но не все вместе.",
                              "Each can reach the far bank, but not all together."}));
    } else {
        // Built by hand and not with Join because the separator needs conversion while the names
        // already have it.
        std::string stuck;
        for (size_t i = 0; i < explanation.StuckCharacters.size(); ++i) {
            if (i > 0) stuck += literal(", ");
            // No range check is made here, unlike in ExplanationLines, so `names` must have an
            // element at each index listed in StuckCharacters.
            stuck += names[static_cast<size_t>(explanation.StuckCharacters[i])];
        }
        lines.push_back(FillIn(
            TText{"Никогда не попадают на другой берег: %1.", "Never reach the far bank: %1."}.In(
                language),
            {stuck}, literal));
    }
    // Having no rules is kept apart from having rules of which none helps when removed: in the
    // first case there was nothing to try.
    if (model.Rules().empty()) {
        lines.push_back(says({"Ограничений нет, так что дело не в них.",
                              "There are no rules, so they are not the cause."}));
    } else if (explanation.RuleRepairs.empty()) {
        // Speaks of removing one rule at a time; it does not say that removing several together
        // would fail.
        lines.push_back(says({"Без любого одного ограничения решения тоже нет.",
                              "Without any one of the rules there is no solution either."}));
    }
    for (const TRuleRepair& repair : explanation.RuleRepairs) {
        // `rule` is called with the index from the repair and must accept any index found there.
        // Its text is inserted unconverted, whereas `moves` converts the count.
        lines.push_back(FillIn(TText{"Без ограничения \"%1\" решение есть: %2.",
                                     "Without the rule \"%1\" there is a solution: %2."}
                                   .In(language),
                               {rule(repair.Rule), moves(repair.Crossings)}, literal));
    }
    // Adds a line in either case, so the reader also learns when a wider boat was no help.
    lines.push_back(explanation.WiderBoatCrossings
                        ? FillIn(TText{"С лодкой на одно место больше решение есть: %1.",
                                       "With one more seat in the boat there is a solution: %1."}
                                     .In(language),
                                 {moves(*explanation.WiderBoatCrossings)}, literal)
                        : says({"Лодка на одно место больше не помогает.",
                                "One more seat in the boat does not help."}));
    return lines;
}

std::string TextTooBigText(TLanguage language) {
    return std::string(
        TText{"Текст задачи слишком велик для памяти.", "The task's text is too big for memory."}
            .In(language));
}

std::string TaskLineTooLongText(uint64_t line, uint64_t maxBytes, TLanguage language) {
    return FillIn(TText{"Строка %1 текста задачи длиннее %2 байт.",
                        "Line %1 of the task's text is longer than %2 bytes."}
                      .In(language),
                  {std::to_string(line), std::to_string(maxBytes)});
}

// The other boarding results give an empty string, which the caller should take as nothing to say.
std::string BoardingText(TBoarding boarding, TLanguage language) {
    if (boarding != TBoarding::OtherBank) return {};
    return std::string(
        TText{"Лодка у другого берега.", "The boat is at the other bank."}.In(language));
}

// An empty result means there is nothing to show. `ruleText` is used only by the Rule case and
// `emptyBoat` only by the Load case, so other refusals ignore them.
std::string RefusalText(const TPlayVerdict& verdict, bool emptyBoat, std::string_view ruleText,
                        TLanguage language) {
    switch (verdict.Refusal) {
        // These leave the switch for the empty return below. There is no default label, so a new
        // refusal not listed here would also end in an empty message.
        case TRefusal::None:
        case TRefusal::AtGoal:
        case TRefusal::Watching:
            break;
        case TRefusal::NotOnBank:
            return std::string(TText{"Нельзя: в лодке тот, кого нет на этом берегу.",
                                     "Not allowed: someone in the boat is not on this bank."}
                                   .In(language));
        case TRefusal::Load:
            // The inserted phrase depends on the language as well, so it must be chosen with the
            // same `language` as the sentence around it.
            return FillIn(
                TText{"Нельзя: ни одна строка таблицы «Кто может управлять лодкой» не позволяет "
                      "плыть %1.",
                      "Not allowed: no row of the table “Who may take the boat” lets %1 cross."}
                    .In(language),
                {emptyBoat ? TText{"пустой лодке", "an empty boat"}.In(language)
                           : TText{"в таком составе", "this load"}.In(language)});
        case TRefusal::Rule: {
            const bool far = verdict.Breach && verdict.Breach->Bank == TBank::Far;
            // The English text names the rule before the bank and the Russian one after it.
            // Placeholders are matched by number, so one order of values suits both. The far bank
            // is called the right one here and the starting bank the left.
            return FillIn(
                TText{"Нельзя: на %1 берегу нарушится правило «%2».",
                      "Not allowed: the rule “%2” would be broken on the %1 bank."}
                    .In(language),
                {far ? TText{"правом", "right"}.In(language) : TText{"левом", "left"}.In(language),
                 ruleText});
        }
    }
    return {};
}

std::string HintText(const THint& hint, std::string_view load, TLanguage language) {
    // Every crossing can be undone by its mirror, so a position that cannot reach the goal
    // belongs to a task that has no solution at all.
    if (!hint.Reachable) {
        return std::string(TText{"Отсюда до цели не добраться: у задачи нет решения.",
                                 "The goal cannot be reached from here: the task has no solution."}
                               .In(language));
    }
    // Comes after the reachability test, so an unsolvable position is still explained even when
    // there is no move to offer.
    if (hint.Move == 0) return {};
    // Completed first and then inserted as one value, so a placeholder-like sequence in a
    // passenger's name is not filled in by the outer sentence.
    const std::string what =
        load.empty()
            ? std::string(TText{"плыть без пассажиров", "cross without passengers"}.In(language))
            : FillIn(TText{"в лодке — %1", "in the boat: %1"}.In(language), {load});
    return FillIn(TText{"Подсказка: %1. До цели самое меньшее %2 %3. Лодка уже загружена: "
                        "нажмите Enter.",
                        "Hint: %1. The goal is at least %2 %3 away. The boat is loaded: press "
                        "Enter."}
                      .In(language),
                  {what, Number(hint.Remaining), CrossingsWord(hint.Remaining, language)});
}

// Each count chooses its own word, because the two may need different forms: 9 made against 7
// possible reads "Solved in 9 crossings. The shortest solution takes 7 crossings."
std::string SolvedText(int made, int shortest, TLanguage language) {
    if (shortest < 0) {
        return FillIn(TText{"Решено за %1 %2.", "Solved in %1 %2."}.In(language),
                      {Number(made), CrossingsWord(made, language)});
    }
    return FillIn(TText{"Решено за %1 %2. Самое короткое решение — %3 %4.",
                        "Solved in %1 %2. The shortest solution takes %3 %4."}
                      .In(language),
                  {Number(made), CrossingsWord(made, language), Number(shortest),
                   CrossingsWord(shortest, language)});
}

// Shows both numbers as given, so the caller must count crossings from 1.
std::string StepText(int crossing, int count, TLanguage language) {
    return FillIn(TText{"Ход %1 из %2", "Crossing %1 of %2"}.In(language),
                  {Number(crossing), Number(count)});
}

// Splits the factor into its whole part and one decimal: 0.5 gives 0 and 5, hence "×0.5" in
// English, and 32 gives 32 and 0, hence "×32".
std::string SpeedName(int speed, TLanguage language) {
    // The factor as the language writes a number: "0,5" in Russian, "0.5" in English.
    const double factor = SpeedFactor(speed);
    const auto whole = static_cast<int64_t>(factor);
    std::string text = "×";
    text += Number(whole);
    // Rounding absorbs the small error binary fractions leave, where truncation could lose a
    // tenth. Only one decimal is kept, so a finer factor would not be shown exactly.
    const int64_t tenths = std::lround((factor - static_cast<double>(whole)) * 10);
    if (tenths > 0) {
        text += language == TLanguage::English ? "." : ",";
        text += Number(tenths);
    }
    return text;
}

std::string BoatWord(TLanguage language) {
    return std::string(TText{"лодка", "boat"}.In(language));
}

std::string StartWord(TLanguage language) {
    return std::string(TText{"Начало", "Start"}.In(language));
}

// An outward crossing points right and a return points left. An empty `load` is replaced by words,
// so the caption never ends at the arrow.
std::string CrossingCaption(int crossing, bool outwards, std::string_view load,
                            TLanguage language) {
    return Number(crossing) + ". " + (outwards ? "→" : "←") + " " +
           (load.empty() ? std::string(TText{"лодка пустая", "empty boat"}.In(language))
                         : std::string(load));
}

// The Russian noun comes before the number and keeps one form for any count, so CrossingsWord is
// not needed.
std::string StoryboardTitle(int crossings, TLanguage language) {
    return FillIn(TText{"Переправа: ходов %1", "Crossing: %1 moves"}.In(language),
                  {Number(crossings)});
}

std::string PageText(int page, int pages, TLanguage language) {
    return FillIn(TText{"Лист %1 из %2", "Page %1 of %2"}.In(language),
                  {Number(page), Number(pages)});
}
