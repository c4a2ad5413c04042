#include "console/ConsoleWords.h"

#include "console/ConsoleDot.h"
#include "core/Words.h"
#include "solver/TaskTypes.h"
#include "solver/TextFile.h"

namespace {

std::string Quoted(std::string_view quoted, const TWords& words) {
    return words("\"") + std::string(quoted) + words("\"");
}

}  // namespace

std::string Crossings(uint64_t n) {
    const uint64_t lastTwo = n % 100;
    const uint64_t last = n % 10;
    const char* word = lastTwo >= 11 && lastTwo <= 14 ? "ходов"
                       : last == 1                    ? "ход"
                       : last >= 2 && last <= 4       ? "хода"
                                                      : "ходов";
    return std::to_string(n) + " " + word;
}

std::vector<std::string> VerdictLines(const TSequenceVerdict& verdict,
                                      const std::function<uint64_t(size_t)>& lineOf,
                                      const std::function<std::string(int32_t)>& rule,
                                      const TWords& words) {
    std::vector<std::string> lines;
    const bool shortestKnown = verdict.Shortest != TDistances::Unreachable;
    if (verdict.Status != TAnalysisStatus::Done) {
        lines.push_back(words(CheckTooBigText(verdict.FaultAt, lineOf(verdict.FaultAt))));
        return lines;
    }
    if (verdict.Fault != TCrossingFault::None) {
        std::string line = words("Ошибка в переправе " + std::to_string(verdict.FaultAt) +
                                 " (строка " + std::to_string(lineOf(verdict.FaultAt)) + "): ");
        switch (verdict.Fault) {
            case TCrossingFault::Direction:
                line += words("лодка у другого берега.");
                break;
            case TCrossingFault::NotOnBank:
                line += words("таких пассажиров нет на берегу, где стоит лодка.");
                break;
            case TCrossingFault::Load:
                line += words("лодка не возит такой состав пассажиров.");
                break;
            case TCrossingFault::Rule:
            case TCrossingFault::None:
                line += words("после неё нарушено ограничение ") +
                        Quoted(rule(verdict.Breach ? verdict.Breach->Rule : 0), words) +
                        words(verdict.Breach && verdict.Breach->Bank == TBank::Far
                                  ? " на другом берегу."
                                  : " на исходном берегу.");
                break;
        }
        lines.push_back(line);
        return lines;
    }
    if (verdict.AtGoal) {
        const bool shortest = shortestKnown && verdict.Length == verdict.Shortest;
        lines.push_back(
            words("Верно: все на другом берегу за " + Crossings(verdict.Length) +
                  (shortest ? ", это кратчайшее решение."
                            : "; кратчайшее решение - " + Crossings(verdict.Shortest) + ".")));
    } else if (verdict.Remaining != TDistances::Unreachable) {
        lines.push_back(words("Ошибок нет, но переправа не закончена: до цели ещё как минимум " +
                              Crossings(verdict.Remaining) + "."));
        lines.push_back(
            words(verdict.Hint.size() == 1 ? "Лучший следующий ход:" : "Лучшие следующие ходы:"));
    } else if (shortestKnown) {
        lines.push_back(
            words("Ошибок нет, но отсюда всех уже не переправить (из начала задача "
                  "решается за " +
                  Crossings(verdict.Shortest) + ")."));
    } else {
        lines.push_back(words("Ошибок нет, но у задачи нет решения."));
    }
    return lines;
}

std::vector<std::string> ExplanationLines(const TExplanation& explanation, const TTaskModel& model,
                                          const std::vector<std::string>& names,
                                          const std::function<std::string(int32_t)>& rule,
                                          const TWords& words) {
    std::vector<std::string> lines;
    if (explanation.Status != TAnalysisStatus::Done) {
        lines.push_back(words(ExplanationTooBigText));
        return lines;
    }
    lines.push_back(words("Из начального положения достижимо состояний (вместе с ним): " +
                          std::to_string(explanation.ReachableStates) + "."));
    bool anybody = false;
    for (int32_t k = 1; k <= model.CharacterCount(); ++k) anybody |= model.Character(k).Count > 0;
    if (!anybody) {
        lines.push_back(
            words("Переправлять некого, но лодка не может отплыть: ни одна строка лодки не даёт "
                  "переправы."));
    } else if (explanation.StuckCharacters.empty()) {
        lines.push_back(words("Каждый может попасть на другой берег, но не все вместе."));
    } else {
        std::string line = words("Никогда не попадают на другой берег: ");
        for (size_t i = 0; i < explanation.StuckCharacters.size(); ++i) {
            if (i > 0) line += words(", ");
            line += names[static_cast<size_t>(explanation.StuckCharacters[i])];
        }
        lines.push_back(line + words("."));
    }
    if (model.Rules().empty()) {
        lines.push_back(words("Ограничений нет, так что дело не в них."));
    } else if (explanation.RuleRepairs.empty()) {
        lines.push_back(words("Без любого одного ограничения решения тоже нет."));
    }
    for (const TRuleRepair& repair : explanation.RuleRepairs) {
        lines.push_back(words("Без ограничения ") + Quoted(rule(repair.Rule), words) +
                        words(" решение есть: " + Crossings(repair.Crossings) + "."));
    }
    lines.push_back(explanation.WiderBoatCrossings
                        ? words("С лодкой на одно место больше решение есть: " +
                                Crossings(*explanation.WiderBoatCrossings) + ".")
                        : words("Лодка на одно место больше не помогает."));
    return lines;
}

std::string WarningLine(const TWarning& warning, const TQuote& quote,
                        const std::function<std::string(int32_t)>& rule, const TWords& words) {
    const bool aboutRule = warning.Rule >= 0 && warning.Kind != TWarningKind::UnknownName;
    return FillIn(WarningLinePattern(warning, TLanguage::Russian),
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

std::string TooBigText(TTooBig reason, uint64_t states, uint64_t line) {
    if (reason == TTooBig::NoMemoryForText) return "Текст задачи слишком велик для памяти.";
    if (reason == TTooBig::LineTooLong) {
        return "Строка " + std::to_string(line) + " текста задачи длиннее " +
               std::to_string(MaxLineBytes) + " байт.";
    }
    return WarningText({TOutcomeKind::TooBig, states, reason == TTooBig::NoMemoryForSearch, {}},
                       TLanguage::Russian, TDigits::Plain);
}

std::string CheckFileFaultText(const TCheckFileFault& fault, std::string_view shownToken,
                               const TWords& words) {
    std::string text = words("Файл проверки, строка " + std::to_string(fault.Line) + ": ");
    switch (fault.Kind) {
        case TCheckFileFault::TKind::NoBlankAfterArrow:
            text += words("после стрелки ожидался пробел и имена, а стоит \"");
            break;
        case TCheckFileFault::TKind::UnknownName:
            text += words("ожидалось имя персонажа задачи, а стоит \"");
            break;
        case TCheckFileFault::TKind::LineTooLong:
            return text + words("строка длиннее " + std::to_string(fault.MaxLineBytes) +
                                " байт, а переправа этой задачи так длинна быть не может; дальше "
                                "файл не читается.");
    }
    return text + std::string(shownToken) + words("\"");
}

std::string CheckTooBigText(size_t crossing, uint64_t line) {
    return "Проверка остановлена на переправе " + std::to_string(crossing) + " (строка " +
           std::to_string(line) + "): у персонажей с одинаковыми именами больше " +
           std::to_string(TSequenceCheck::MaxStates) + " возможных положений.";
}

std::string DotRefusalText(uint64_t bytes) {
    if (bytes == 0) {
        return "Граф слишком велик для рисунка: состояний больше " + std::to_string(MaxDotStates) +
               ".";
    }
    constexpr uint64_t Megabyte = 1024 * 1024;
    return "Граф слишком велик для рисунка: из-за длины имён он занял бы " +
           std::to_string((bytes + Megabyte - 1) / Megabyte) + " МБ, а допустимо не больше " +
           std::to_string(MaxDotBytes / Megabyte) + " МБ.";
}

std::string CountText(const TBigCount& solutions) {
    return "Кратчайших решений: " + solutions.ToString();
}
