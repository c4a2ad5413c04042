#pragma once

// The sentences of ferrywise-con's own, in UTF-8, and its lines of core's words (core/Words.h),
// which word the analyses in both languages: the warnings of --lint, a bad line of the check
// file, the refusals of a task too big and of a graph too big to draw. Names and rules quoted in
// them come already in the output's form (see TQuote), so a sentence goes out as
// ConsoleText(sentence pieces) around them. The console's own output is always Russian; the
// page asks for its language.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/CheckFile.h"
#include "console/ConsoleRun.h"
#include "core/Words.h"
#include "solver/Lint.h"

/// Turns the program's own words (UTF-8) into the output's bytes: core's TLiteral.
using TWords = TLiteral;
/// A user's text (a name, a rule's line) in the output's bytes.
using TQuote = std::function<std::string(std::string_view)>;

/// One warning's line: "Строка 7: ..."; `rule` gives a rule's text as written.
[[nodiscard]] std::string WarningLine(const TWarning& warning, const TQuote& quote,
                                      const std::function<std::string(int32_t)>& rule,
                                      const TWords& words, TLanguage language = TLanguage::Russian);

/// The kind of a warning as JSON names it: "unknown_name", ...
[[nodiscard]] std::string_view WarningKindName(TWarningKind kind);

/// The refusal of a task too big, one sentence; `line` is the line refused as too long.
[[nodiscard]] std::string TooBigText(TTooBig reason, uint64_t states, uint64_t line = 0,
                                     TLanguage language = TLanguage::Russian);

/// The sentence about a bad line of the check file, around `shownToken`, which is already in the
/// output's bytes.
[[nodiscard]] std::string CheckFileFaultText(const TCheckFileFault& fault,
                                             std::string_view shownToken, const TWords& words,
                                             TLanguage language = TLanguage::Russian);

/// The refusal of --dot for a graph of more than MaxDotStates states (`bytes` 0) or of more than
/// MaxDotBytes bytes.
[[nodiscard]] std::string DotRefusalText(uint64_t bytes);
