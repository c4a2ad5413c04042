#include "console/CheckFile.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "solver/CodePage.h"
#include "solver/TextFile.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

class TNameLookup {
public:
    explicit TNameLookup(std::span<const std::string> names) {
        for (size_t k = 0; k < names.size(); ++k) {
            Index.try_emplace(names[k], static_cast<int32_t>(k + 1));
        }
    }

    // The name as written, else its other spelling: a UTF-8 token in code page 1251, or a
    // code page 1251 token in UTF-8.
    [[nodiscard]] std::optional<int32_t> Find(const std::string& token) const {
        if (const auto found = Index.find(token); found != Index.end()) return found->second;
        const std::optional<std::string> other =
            IsValidUtf8(token) ? CodePageFromUtf8(token, TCodePage::Cp1251)
                               : std::optional(Utf8FromCodePage(token, TCodePage::Cp1251));
        if (!other) return std::nullopt;
        if (const auto found = Index.find(*other); found != Index.end()) return found->second;
        return std::nullopt;
    }

    [[nodiscard]] bool HasEmptyName() const { return Index.contains(std::string()); }

private:
    std::unordered_map<std::string, int32_t> Index;
};

[[noreturn]] void Fault(TCheckFileFault::TKind kind, uint64_t line, std::string_view token) {
    throw TCheckFileError({kind, line, std::string(token)});
}

// The crossing a line holds, if it holds one.
std::optional<TCheckedCrossing> ReadCrossing(std::string_view text, uint64_t number,
                                             const TNameLookup& names) {
    const size_t arrow = text.find_first_not_of(' ');
    if (arrow == std::string_view::npos || (text[arrow] != '>' && text[arrow] != '<')) {
        return std::nullopt;
    }
    TCheckedCrossing crossing;
    crossing.Outwards = text[arrow] == '>';
    crossing.Line = number;
    std::string_view rest = text.substr(arrow + 1);
    if (rest.empty()) return crossing;
    if (rest.front() != ' ') Fault(TCheckFileFault::TKind::NoBlankAfterArrow, number, rest);
    rest.remove_prefix(1);
    const bool emptyIsName = names.HasEmptyName();
    std::string token;
    for (;;) {
        const size_t blank = rest.find(' ');
        token.assign(rest.substr(0, blank));
        if (!token.empty() || emptyIsName) {
            const std::optional<int32_t> k = names.Find(token);
            if (!k) Fault(TCheckFileFault::TKind::UnknownName, number, token);
            crossing.Passengers.push_back(*k);
        }
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    return crossing;
}

}  // namespace

std::vector<TCheckedCrossing> ReadCheckFile(TLineReader& reader,
                                            std::span<const std::string> names) {
    const TNameLookup lookup(names);
    std::vector<TCheckedCrossing> crossings;
    std::string line;
    for (uint64_t number = 1; reader.ReadLine(line); ++number) {
        std::string_view text = line;
        if (number == 1 && text.starts_with(ByteOrderMark))
            text.remove_prefix(ByteOrderMark.size());
        if (auto crossing = ReadCrossing(text, number, lookup)) {
            crossings.push_back(std::move(*crossing));
        }
    }
    return crossings;
}
