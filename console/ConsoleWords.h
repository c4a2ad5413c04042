#pragma once

// The sentences of ferrywise-con's analyses, in UTF-8: the verdict of --check, the explanation
// of --explain, the warnings of --lint (core's words) and the number of --count. Names and rules
// quoted in them come already in the output's form (see TQuote), so a sentence goes out as
// ConsoleText(sentence pieces) around them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/CheckFile.h"
#include "console/ConsoleRun.h"
#include "solver/Explanation.h"
#include "solver/Lint.h"
#include "solver/SequenceCheck.h"
#include "solver/SolveTask.h"

/// "7 ходов", "2 хода", "1 ход".
[[nodiscard]] std::string Crossings(uint64_t n);

/// Turns the program's own words (UTF-8) into the output's bytes.
using TWords = std::function<std::string(std::string_view)>;
/// A user's text (a name, a rule's line) in the output's bytes.
using TQuote = std::function<std::string(std::string_view)>;

/// The verdict's lines, without line ends; the hint's crossings are not among them.
/// `lineOf(i)` is the file line of crossing i (from 1), asked only for the last crossing judged;
/// `rule(i)` the rule's text as written.
[[nodiscard]] std::vector<std::string> VerdictLines(const TSequenceVerdict& verdict,
                                                    const std::function<uint64_t(size_t)>& lineOf,
                                                    const std::function<std::string(int32_t)>& rule,
                                                    const TWords& words);

/// What --explain says when the explanation did not fit in memory.
inline constexpr std::string_view ExplanationTooBigText = "Для объяснения не хватает памяти.";

/// The explanation's lines for `model`. `names` are the characters' names in the output's bytes, a
/// per-character list (solver/TaskTables.h), `rule(i)` as in VerdictLines.
[[nodiscard]] std::vector<std::string> ExplanationLines(
    const TExplanation& explanation, const TTaskModel& model, const std::vector<std::string>& names,
    const std::function<std::string(int32_t)>& rule, const TWords& words);

/// One warning's line: "Строка 7: ..."; `rule` gives a rule's text as written.
[[nodiscard]] std::string WarningLine(const TWarning& warning, const TQuote& quote,
                                      const std::function<std::string(int32_t)>& rule,
                                      const TWords& words);

/// The kind of a warning as JSON names it: "unknown_name", ...
[[nodiscard]] std::string_view WarningKindName(TWarningKind kind);

/// The refusal of a task too big, one sentence; `line` is the line refused as too long.
[[nodiscard]] std::string TooBigText(TTooBig reason, uint64_t states, uint64_t line = 0);

/// The sentence about a bad line of the check file, around `shownToken`, which is already in the
/// output's bytes.
[[nodiscard]] std::string CheckFileFaultText(const TCheckFileFault& fault,
                                             std::string_view shownToken, const TWords& words);

/// The check given up at `crossing` (on `line` of the check file): the states that names shared
/// by several characters leave open grew too many.
[[nodiscard]] std::string CheckTooBigText(size_t crossing, uint64_t line);

/// The refusal of --dot for a graph of more than MaxDotStates states (`bytes` 0) or of more than
/// MaxDotBytes bytes.
[[nodiscard]] std::string DotRefusalText(uint64_t bytes);

/// The line --count gives: "Кратчайших решений: 2".
[[nodiscard]] std::string CountText(const TBigCount& solutions);
