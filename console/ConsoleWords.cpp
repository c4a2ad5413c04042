/*
 * Words the console's warnings and refusals by choosing a sentence from core's shared wording and
 * putting names, rules and numbers into it. Text from the user passes through a quote callback or
 * arrives already converted, while the program's own words pass through `words`, so the two can be
 * encoded differently within one line. Only the refusal to draw a graph is worded here directly,
 * in Russian. The functions keep no state and can be called in any order.
 */
#include "console/ConsoleWords.h"

#include "console/ConsoleDot.h"
#include "core/Words.h"
#include "solver/TaskTypes.h"
#include "solver/TextFile.h"

std::string WarningLine(const TWarning& warning, const TQuote& quote,
                        const std::function<std::string(int32_t)>& rule, const TWords& words,
                        TLanguage language) {
    // An unknown name is reported without its rule even when the warning carries a rule index, so
    // `rule` is not called for it and the last slot stays empty.
    const bool aboutRule = warning.Rule >= 0 && warning.Kind != TWarningKind::UnknownName;
    return FillIn(WarningLinePattern(warning, language),
                  {words(std::to_string(warning.Line)), quote(warning.Name), quote(warning.Nearest),
                   aboutRule ? rule(warning.Rule) : std::string()},
                  words);
}

std::string_view WarningKindName(TWarningKind kind) {
    switch (kind) {
        case TWarningKind::UnknownName:
            return "unknown_name";
        case TWarningKind::DuplicateName:
            return "duplicate_name";
        case TWarningKind::ZeroCount:
            return "zero_count";
        case TWarningKind::RuleNeverApplies:
            return "rule_never_applies";
        case TWarningKind::RuleAgainstItself:
            return "rule_against_itself";
        case TWarningKind::RowGivesNoLoad:
            return "row_gives_no_load";
        case TWarningKind::StartBreaksRule:
            return "start_breaks_rule";
    }
    return "";
}

std::string TooBigText(TTooBig reason, uint64_t states, uint64_t line, TLanguage language) {
    if (reason == TTooBig::NoMemoryForText) return TextTooBigText(language);
    if (reason == TTooBig::LineTooLong) return TaskLineTooLongText(line, MaxLineBytes, language);
    // Only the reasons left here use `states`; the two above return without looking at it.
    return WarningText({TOutcomeKind::TooBig, states, reason == TTooBig::NoMemoryForSearch, {}},
                       language, TDigits::Plain);
}

std::string CheckFileFaultText(const TCheckFileFault& fault, std::string_view shownToken,
                               const TWords& words, TLanguage language) {
    switch (fault.Kind) {
        case TCheckFileFault::TKind::NoBlankAfterArrow:
            return NoBlankAfterArrowText(fault.Line, shownToken, language, words);
        case TCheckFileFault::TKind::UnknownName:
            return UnknownCheckedNameText(fault.Line, shownToken, language, words);
        case TCheckFileFault::TKind::LineTooLong:
            break;
    }
    // This sentence quotes nothing from the check file, so it can go through `words` whole and
    // `shownToken` is unused.
    return words(CheckLineTooLongText(fault.Line, fault.MaxLineBytes, language));
}

std::string DotRefusalText(uint64_t bytes) {
    if (bytes == 0) {
        return "Граф слишком велик для рисунка: состояний больше " + std::to_string(MaxDotStates) +
               ".";
    }
    // The size is rounded up, so 5242881 bytes, one more than 5 MB, show as 6 and not as 5.
    constexpr uint64_t Megabyte = 1024 * 1024;
    return "Граф слишком велик для рисунка: из-за длины имён он занял бы " +
           std::to_string((bytes + Megabyte - 1) / Megabyte) + " МБ, а допустимо не больше " +
           std::to_string(MaxDotBytes / Megabyte) + " МБ.";
}
