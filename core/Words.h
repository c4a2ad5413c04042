#pragma once

// Part of the core: what every face of Ferrywise shows but does not paint.
//
// The words every face says about outcomes, refusals and warnings, once per language: the
// solve's warnings and the reasons a task has no solution, the warnings about a task as written,
// the answers of a game played by hand, the words of a replay and of the storyboard's pages.
// Texts are UTF-8; a face picks the language and shows the words as they are, or converts them
// to its output's code page.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlaySession.h"
#include "solver/Explanation.h"
#include "solver/Lint.h"
#include "solver/SequenceCheck.h"
#include "solver/SolveTask.h"
#include "solver/TaskModel.h"

enum class TLanguage { Russian, English };

/// Replaces %1 to %9 in `pattern` by `values`, all at once, so a value that holds "%2" stays as
/// it is.
[[nodiscard]] std::string FillIn(std::string_view pattern,
                                 std::initializer_list<std::string_view> values);
/// Turns a text of Ferrywise's own (UTF-8) into a face's output form, e.g. its code page.
using TLiteral = std::function<std::string(std::string_view)>;
/// The same, the pattern's own text passed through `literal` on the way (a face's code page)
/// while the values go in as they are, already in the output's form.
[[nodiscard]] std::string FillIn(std::string_view pattern,
                                 std::initializer_list<std::string_view> values,
                                 const TLiteral& literal);

/// A number with its digits grouped in thousands as the language writes them ("4 611 686" with
/// no-break spaces in Russian, "4,611,686" in English).
[[nodiscard]] std::string GroupedNumber(uint64_t number, TLanguage language);
/// "переправа", "переправы" or "переправ" ("crossing", "crossings"), as the number `n` asks.
[[nodiscard]] std::string CrossingsWord(int n, TLanguage language);

/// What the search for why a task has no solution is doing: looking in general (`rule` below -1),
/// solving without rule `rule` (an index into `rules`, as RuleTexts gives them), or with one more
/// seat in the boat (-1).
[[nodiscard]] std::string ExplainingText(int32_t rule, std::span<const std::string> rules,
                                         TLanguage language);

// Outcomes of a solve.
/// "Количество ходов = 7".
[[nodiscard]] std::string MovesText(int crossings, TLanguage language);
/// The warning box's title for a result that is not a solution; empty for a solution.
[[nodiscard]] std::string WarningTitle(const TSolveResult& result, TLanguage language);
/// How a text writes its numbers: grouped in thousands for people, or as plain digits, as a line
/// that scripts read gives them.
enum class TDigits { Grouped, Plain };
/// The warning box's text, its lines apart by "\n", the task's states counted in `digits`; empty
/// for a solution.
[[nodiscard]] std::string WarningText(const TSolveResult& result, TLanguage language,
                                      TDigits digits = TDigits::Grouped);
/// Why a task has no solution, a line each: the characters (`names` a per-character list, as
/// solver/TaskTables.h has it) that never reach the far bank, and the changes that give a solution
/// (rules as RuleTexts gives them).
[[nodiscard]] std::vector<std::string> ExplanationLines(const TExplanation& explanation,
                                                        std::span<const std::string> names,
                                                        std::span<const std::string> rules,
                                                        TLanguage language);

// Warnings about a task as written (LintTask). `name` and `nearest` are the warning's Name and
// Nearest, `rule` the rule's text as written, each in the face's form.
/// The warning on the cell it is about, as the task's tables show it: "«Козa» нет в таблице
/// персонажей; может быть, «Коза»?".
[[nodiscard]] std::string CellWarningText(const TWarning& warning, std::string_view name,
                                          std::string_view nearest, TLanguage language);
/// The warning as a line of a list, which names the line of the task: %1 stands for the line,
/// %2 for the name, %3 for the likely name and %4 for the rule. It holds nothing but ASCII and
/// Cyrillic, which code page 866 has.
[[nodiscard]] std::string_view WarningLinePattern(const TWarning& warning, TLanguage language);
/// That line filled in: "Строка 7: имени "Козa" нет среди персонажей.".
[[nodiscard]] std::string WarningLineText(const TWarning& warning, std::string_view name,
                                          std::string_view nearest, std::string_view rule,
                                          TLanguage language);

// The analyses' reports, as ferrywise-con writes them and the page shows them: the number of
// shortest solutions, the solutions themselves, the verdict on crossings to check and the
// reasons a task has no solution. `literal` turns these words' own text into the output's form
// (the console's code page); the values handed in (names, rules, a file's token) are in that
// form already.
/// "7 ходов", "2 хода", "1 ход" ("7 crossings", "1 crossing").
[[nodiscard]] std::string MovesCount(uint64_t n, TLanguage language);
/// "Найдено решение из 7 ходов": the line before a solution's crossings.
[[nodiscard]] std::string SolutionHeader(uint64_t crossings, TLanguage language);
/// "Решение 2": the title of one of the shortest solutions listed.
[[nodiscard]] std::string SolutionTitle(uint64_t number, TLanguage language);
/// "Решения нет".
[[nodiscard]] std::string NoSolutionText(TLanguage language);
/// "Замечаний нет": a task as written that gives no warning.
[[nodiscard]] std::string NoWarningsText(TLanguage language);
/// "Кратчайших решений: 2"; `solutions` in digits.
[[nodiscard]] std::string CountText(std::string_view solutions, TLanguage language);
/// The verdict on crossings checked, a line each, the hint's crossings not among them (the last
/// line announces them when the crossings fall short of the goal). `line` is the check file's
/// line of the last crossing judged; `rule` the broken rule's text as written.
[[nodiscard]] std::vector<std::string> VerdictLines(const TSequenceVerdict& verdict, uint64_t line,
                                                    std::string_view rule, TLanguage language,
                                                    const TLiteral& literal);
/// The check given up at `crossing` (on `line` of the check file): the places that names shared
/// by several characters leave open grew too many.
[[nodiscard]] std::string CheckTooBigText(size_t crossing, uint64_t line, TLanguage language);
/// A bad line of a check file, around its token (`shown`): the arrow runs straight into text.
[[nodiscard]] std::string NoBlankAfterArrowText(uint64_t line, std::string_view shown,
                                                TLanguage language, const TLiteral& literal);
/// The same for a name that no character of the task bears.
[[nodiscard]] std::string UnknownCheckedNameText(uint64_t line, std::string_view shown,
                                                 TLanguage language, const TLiteral& literal);
/// The same for a line longer than `maxBytes`, after which the file is not read.
[[nodiscard]] std::string CheckLineTooLongText(uint64_t line, uint64_t maxBytes,
                                               TLanguage language);
/// What the reasons of a missing solution say when they did not fit in memory.
[[nodiscard]] std::string ExplanationTooBigText(TLanguage language);
/// The reasons `model` has no solution, a line each, as the analyses report them: the states
/// reachable, who never reaches the far bank, which rule or a wider boat would give a solution.
/// `names` are the characters' names in the output's form, a per-character list
/// (solver/TaskTables.h); `rule(i)` gives rule i's text as written, in that form.
[[nodiscard]] std::vector<std::string> ReasonLines(const TExplanation& explanation,
                                                   const TTaskModel& model,
                                                   std::span<const std::string> names,
                                                   const std::function<std::string(int32_t)>& rule,
                                                   TLanguage language, const TLiteral& literal);
/// The refusal of a task whose text does not fit in memory.
[[nodiscard]] std::string TextTooBigText(TLanguage language);
/// The refusal of a task whose line `line` is longer than `maxBytes`.
[[nodiscard]] std::string TaskLineTooLongText(uint64_t line, uint64_t maxBytes, TLanguage language);

// A game played by hand.
/// What a click on a token says: only a boat at the other bank is worth a word; empty otherwise.
[[nodiscard]] std::string BoardingText(TBoarding boarding, TLanguage language);
/// Why a crossing did not happen; `emptyBoat` when nobody was aboard, `ruleText` the rule a Rule
/// refusal broke. Empty when it happened or there is nothing to say (at the goal, watching).
[[nodiscard]] std::string RefusalText(const TPlayVerdict& verdict, bool emptyBoat,
                                      std::string_view ruleText, TLanguage language);
/// The hint in words; `load` names the passengers of the hinted crossing (empty for the boat
/// alone). Empty at the goal.
[[nodiscard]] std::string HintText(const THint& hint, std::string_view load, TLanguage language);
/// "Решено за 9 переправ. Самое короткое решение — 7 переправ."; the first sentence alone when
/// `shortest` is negative (not known).
[[nodiscard]] std::string SolvedText(int made, int shortest, TLanguage language);

// A replay and its pictures.
/// "Ход 3 из 7".
[[nodiscard]] std::string StepText(int crossing, int count, TLanguage language);
/// The name of speed `speed` of the pace table (CrossingPace.h): "×0,5", "×1" up to "×32".
[[nodiscard]] std::string SpeedName(int speed, TLanguage language);
/// The boat as the state graph's labels name it.
[[nodiscard]] std::string BoatWord(TLanguage language);
/// "Начало": the picture of the state before the first crossing.
[[nodiscard]] std::string StartWord(TLanguage language);
/// The caption of a crossing's picture: "3. → Волк Коза", "4. ← лодка пустая".
[[nodiscard]] std::string CrossingCaption(int crossing, bool outwards, std::string_view load,
                                          TLanguage language);
/// "Переправа: ходов 7": the storyboard's title.
[[nodiscard]] std::string StoryboardTitle(int crossings, TLanguage language);
/// "Лист 1 из 2".
[[nodiscard]] std::string PageText(int page, int pages, TLanguage language);
