#include "solver/Lint.h"

#include <algorithm>
#include <unordered_map>

#include "solver/CodePage.h"

namespace {

// A name reduced to what a careless author might have got wrong: decoded from UTF-8 when it is
// UTF-8 and from code page 1251 otherwise, without blanks and tabs, in lower case (Latin and
// Cyrillic letters), as UTF-8. Worked on the UTF-8 bytes in place, so that a huge name costs one
// copy: the Cyrillic capitals U+0400 to U+042F are the pairs D0 80 to D0 AF, and their small
// letters stay two bytes long.
std::string LooseForm(std::string_view name) {
    std::string loose = Utf8OrCp1251(name);
    size_t to = 0;
    for (size_t from = 0; from < loose.size(); ++from) {
        auto c = static_cast<unsigned char>(loose[from]);
        if (c == ' ' || c == '\t') continue;
        if (c >= 'A' && c <= 'Z') c += 0x20;
        if (c == 0xD0 && from + 1 < loose.size()) {
            const auto next = static_cast<unsigned char>(loose[from + 1]);
            if (next >= 0x80 && next <= 0xAF) {
                // Ѐ to Џ (D0 80-8F) become D1 90-9F; А to П (D0 90-9F) D0 B0-BF; Р to Я
                // (D0 A0-AF) D1 80-8F.
                const bool firstRow = next >= 0x90 && next <= 0x9F;
                loose[to++] = static_cast<char>(firstRow ? 0xD0 : 0xD1);
                loose[to++] =
                    static_cast<char>(next < 0x90 ? next + 0x10 : next + 0x20 - 0x40 * !firstRow);
                ++from;
                continue;
            }
        }
        loose[to++] = static_cast<char>(c);
    }
    loose.resize(to);
    return loose;
}

class TNames {
public:
    explicit TNames(const TTaskSource& source) {
        for (size_t i = 0; i < source.Characters.size(); ++i) {
            const auto& entry = source.Characters[i];
            if (First.try_emplace(std::string_view(entry.Name), i).second) {
                Loose.try_emplace(LooseForm(entry.Name), entry.Name);
                Room += std::max<int64_t>(0, entry.Count);
            }
        }
    }
    /// Index in the characters' list of the first of that name, or -1.
    [[nodiscard]] int Find(const std::string& name) const {
        const auto found = First.find(name);
        return found == First.end() ? -1 : static_cast<int>(found->second);
    }
    [[nodiscard]] std::string Nearest(const std::string& name) const {
        const auto found = Loose.find(LooseForm(name));
        return found == Loose.end() ? std::string() : std::string(found->second);
    }
    /// Seats for wildcards in an empty boat: the counts of the characters a name reaches.
    [[nodiscard]] int64_t EmptyBoatRoom() const noexcept { return Room; }

private:
    // Names are looked at where the source holds them, so that a huge one is not copied.
    std::unordered_map<std::string_view, size_t> First;
    std::unordered_map<std::string, std::string_view> Loose;  ///< the first name of each form
    int64_t Room = 0;
};

}  // namespace

std::vector<TWarning> LintTask(const TTaskSource& source) {
    std::vector<TWarning> warnings;
    const TNames names(source);
    auto count = [&](int index) {
        return index < 0 ? 0 : std::max<int64_t>(0, source.Characters[index].Count);
    };
    auto unknown = [&](const std::string& name, int line, int32_t rule) {
        if (names.Find(name) >= 0) return;
        warnings.push_back({TWarningKind::UnknownName, line, name, names.Nearest(name), rule});
    };

    for (size_t i = 0; i < source.Characters.size(); ++i) {
        const auto& entry = source.Characters[i];
        if (names.Find(entry.Name) != static_cast<int>(i)) {
            warnings.push_back({TWarningKind::DuplicateName, entry.Line, entry.Name, {}, -1});
        }
        if (entry.Count <= 0) {
            warnings.push_back({TWarningKind::ZeroCount, entry.Line, entry.Name, {}, -1});
        }
    }

    for (const auto& row : source.Rows) {
        std::unordered_map<int, int64_t> named;
        int64_t wildcards = 0;
        bool loads = true;
        for (const auto& seat : row.Seats) {
            if (seat.Kind == TTaskSource::TSeat::TKind::Wildcard) {
                ++wildcards;
            } else if (seat.Kind == TTaskSource::TSeat::TKind::Name) {
                unknown(seat.Name, row.Line, -1);
                const int index = names.Find(seat.Name);
                if (index >= 0 && ++named[index] > count(index)) loads = false;
            }
        }
        // While every named seat fits its count, each takes one place from the wildcards'.
        int64_t room = names.EmptyBoatRoom();
        for (const auto& [index, seats] : named) room -= seats;
        if (!loads || wildcards > room) {
            warnings.push_back({TWarningKind::RowGivesNoLoad, row.Line, {}, {}, -1});
        }
    }

    for (size_t r = 0; r < source.Rules.size(); ++r) {
        const auto& rule = source.Rules[r];
        const auto index = static_cast<int32_t>(r);
        unknown(rule.First, rule.Line, index);
        unknown(rule.Second, rule.Line, index);
        if (rule.Neutralizer) unknown(*rule.Neutralizer, rule.Line, index);
        const bool pairOfOne = rule.First == rule.Second;
        const bool neutralizerInPair =
            !rule.Outnumbering && rule.Neutralizer &&
            (*rule.Neutralizer == rule.First || *rule.Neutralizer == rule.Second);
        if ((pairOfOne && rule.Outnumbering) || neutralizerInPair) {
            warnings.push_back({TWarningKind::RuleNeverApplies, rule.Line, {}, {}, index});
            continue;
        }
        // "A x A" is broken wherever A stands without the neutralizer, so it does apply.
        if (pairOfOne) {
            warnings.push_back({TWarningKind::RuleAgainstItself, rule.Line, {}, {}, index});
            continue;
        }
        // At the start everything stands on the starting bank with the boat, the neutralizer of a
        // rule that names none.
        const int64_t neutralizer = rule.Neutralizer ? count(names.Find(*rule.Neutralizer)) : 1;
        if (BreaksRule(rule.Outnumbering ? TRuleKind::Outnumbering : TRuleKind::Exclusion,
                       count(names.Find(rule.First)), count(names.Find(rule.Second)),
                       neutralizer)) {
            warnings.push_back({TWarningKind::StartBreaksRule, rule.Line, {}, {}, index});
        }
    }
    return warnings;
}
