/*
 * Turns a text of crossings into one TCheckedCrossing per call of Next, without holding a whole
 * line. Next builds a fresh TLineParser for each line and passes its Take to the line reader as a
 * callback; the parser steps through the pieces byte by byte and looks up each finished name in
 * TNames. The tallies Counts and Named belong to the reader and are shared by successive parsers,
 * so Finish has to leave them empty for the next line. The first fault is kept in Refusal, after
 * which Next reads nothing more.
 */
#include "console/CheckFile.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "solver/CodePage.h"

namespace {

constexpr uint64_t RoomForNotes = uint64_t{1} << 20;

uint64_t SaturatingSum(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// Dividing first tells whether a * b would wrap without computing it; b is tested for zero before
// it divides.
uint64_t SaturatingProduct(uint64_t a, uint64_t b) {
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

}  // namespace

class TCheckFileReader::TNames {
public:
    explicit TNames(std::span<const std::string> names) {
        for (size_t k = 1; k < names.size(); ++k) {
            // try_emplace keeps an entry already there, so of two characters with one name the
            // lower number is found.
            Index.try_emplace(names[k], static_cast<int32_t>(k));
        }
    }

    // The name as written, else its other spelling: a UTF-8 token in code page 1251, or a
    // code page 1251 token in UTF-8.
    [[nodiscard]] std::optional<int32_t> Find(const std::string& token) const {
        if (const auto found = Index.find(token); found != Index.end()) return found->second;
        // A token that is valid UTF-8 is taken as UTF-8, even if its bytes would also make sense
        // in code page 1251; the spelling as written has already been tried by then.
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

namespace {

// One line taken apart as its pieces come: whether it is a crossing, its arrow and its names.
class TLineParser {
public:
    TLineParser(const TCheckFileReader& reader, bool firstLine, std::vector<int64_t>& counts,
                std::vector<int32_t>& named)
        : Reader(reader),
          Counts(counts),
          Named(named),
          Bom(firstLine ? 0 : Utf8ByteOrderMark.size()) {}

    // Takes the next piece of the line; false once the line is refused.
    bool Take(std::string_view piece, const auto& find, bool emptyIsName) {
        // The phase and the token outlive a piece, so a name may be split between two pieces at
        // any byte.
        for (const char c : piece) {
            if (!Step(c, find, emptyIsName)) return false;
        }
        return true;
    }

    // Ends the line: true when it holds a crossing, which `crossing` then is.
    bool Finish(TCheckedCrossing& crossing, const auto& find, bool emptyIsName) {
        switch (Phase) {
            case TPhase::Lead:
            case TPhase::Skip:
                return false;
            case TPhase::Text:
                Refuse(TCheckFileFault::TKind::NoBlankAfterArrow);
                return false;
            case TPhase::Names:
                if (!EndName(find, emptyIsName)) return false;
                break;
            // A bare arrow is a crossing without passengers, even when a character has an empty
            // name; an arrow and one blank would then carry that character.
            case TPhase::Arrow:
                break;
        }
        crossing.Outwards = Outwards;
        crossing.Passengers.clear();
        std::sort(Named.begin(), Named.end());
        // Only the entries listed in Named are reset, which clears Counts without walking the
        // whole table. With A as 1 and B as 2, "> B A B" gives {1, 1}, {2, 2}.
        for (const int32_t k : Named) {
            crossing.Passengers.push_back({k, Counts[static_cast<size_t>(k)]});
            Counts[static_cast<size_t>(k)] = 0;
        }
        Named.clear();
        return true;
    }

    std::optional<TCheckFileFault::TKind> Fault;
    std::string Token;

private:
    // Lead passes over blanks before the arrow, Skip ignores the rest of a line that is no
    // crossing, Arrow has just read the arrow, Text gathers what wrongly follows it, and Names
    // gathers passengers.
    enum class TPhase { Lead, Skip, Arrow, Text, Names };

    bool Step(char c, const auto& find, bool emptyIsName) {
        if (Bom < Utf8ByteOrderMark.size()) {
            // A byte order mark is dropped before the first line; its bytes are no blanks or
            // arrows, so a line that only begins like one is no crossing.
            if (c == Utf8ByteOrderMark[Bom]) {
                ++Bom;
                if (Bom < Utf8ByteOrderMark.size()) Phase = TPhase::Skip;
                if (Bom == Utf8ByteOrderMark.size()) Phase = TPhase::Lead;
                return true;
            }
            Bom = Utf8ByteOrderMark.size();
        }
        switch (Phase) {
            case TPhase::Lead:
                if (c == '>' || c == '<') {
                    Outwards = c == '>';
                    Phase = TPhase::Arrow;
                } else if (c != ' ') {
                    Phase = TPhase::Skip;
                }
                return true;
            case TPhase::Skip:
                return true;
            case TPhase::Arrow:
                // The fall-through keeps the character that followed the arrow as the first byte
                // of the reported text.
                Phase = c == ' ' ? TPhase::Names : TPhase::Text;
                if (c == ' ') return true;
                [[fallthrough]];
            case TPhase::Text:
                Token += c;
                if (Token.size() < Reader.MaxTokenBytes()) return true;
                Refuse(TCheckFileFault::TKind::NoBlankAfterArrow);
                return false;
            case TPhase::Names:
                if (c == ' ') return EndName(find, emptyIsName);
                Token += c;
                if (Token.size() < Reader.MaxTokenBytes()) return true;
                Refuse(TCheckFileFault::TKind::UnknownName);  // longer than any name
                return false;
        }
        return true;
    }

    bool EndName(const auto& find, bool emptyIsName) {
        // Where no character has an empty name, doubled, leading and trailing blanks end here
        // without effect.
        if (Token.empty() && !emptyIsName) return true;
        const std::optional<int32_t> k = find(Token);
        if (!k) {
            Refuse(TCheckFileFault::TKind::UnknownName);
            return false;
        }
        int64_t& count = Counts[static_cast<size_t>(*k)];
        // A character enters Named only on its first passenger, so Finish lists it once.
        if (count++ == 0) Named.push_back(*k);
        Token.clear();
        return true;
    }

    void Refuse(TCheckFileFault::TKind kind) { Fault = kind; }

    const TCheckFileReader& Reader;
    std::vector<int64_t>& Counts;
    std::vector<int32_t>& Named;
    size_t Bom;
    TPhase Phase = TPhase::Lead;
    bool Outwards = true;
};

}  // namespace

TCheckFileReader::TCheckFileReader(TLineReader& reader, std::span<const std::string> names,
                                   std::span<const int64_t> counts)
    : Lines(reader),
      Names(std::make_unique<TNames>(names)),
      Counts(std::max<size_t>(names.size(), 1), 0) {
    Lines.SetCrEndsLine(true);
    // A name in UTF-8 takes at most three bytes for each of code page 1251.
    size_t longestName = 0;
    // Starts with a few bytes for the arrow and blanks; each passenger then adds its name at three
    // times its length and one separator. Names of 4 and 5 bytes with counts 3 and 1 give 4 + 3 *
    // 13 + 16 = 59.
    uint64_t longestCrossing = 4;
    for (size_t k = 1; k < names.size(); ++k) {
        longestName = std::max(longestName, names[k].size());
        const uint64_t count =
            k < counts.size() ? static_cast<uint64_t>(std::max<int64_t>(0, counts[k])) : 0;
        longestCrossing = SaturatingSum(
            longestCrossing, SaturatingProduct(count, 3 * uint64_t{names[k].size()} + 1));
    }
    // The parser refuses a token on reaching this length, so the extra byte lets a name of exactly
    // three times the longest still pass.
    LongestToken = std::max<size_t>(256, 3 * longestName + 1);
    LongestLine = SaturatingSum(RoomForNotes, SaturatingProduct(2, longestCrossing));
}

// Defined here because destroying the unique_ptr needs the complete TNames, which the header only
// declares.
TCheckFileReader::~TCheckFileReader() = default;

std::optional<TCheckedCrossing> TCheckFileReader::Next() {
    const auto find = [this](const std::string& token) { return Names->Find(token); };
    const bool emptyIsName = Names->HasEmptyName();
    while (!Refusal) {
        ++Line;
        TLineParser parser(*this, Line == 1, Counts, Named);
        const TLineReader::TPieces end = Lines.ReadLinePieces(
            [&](std::string_view piece) { return parser.Take(piece, find, emptyIsName); },
            LongestLine);
        if (end == TLineReader::TPieces::End) return std::nullopt;
        TCheckedCrossing crossing;
        if (end == TLineReader::TPieces::TooLong) {
            Refusal = TCheckFileFault{TCheckFileFault::TKind::LineTooLong, Line, {}, LongestLine};
        } else if (!parser.Fault && parser.Finish(crossing, find, emptyIsName)) {
            crossing.Line = Line;
            return crossing;
        }
        // Covers faults from Take as well as from Finish, and replaces a LineTooLong set just
        // above. A line that is merely no crossing sets no fault, and the loop goes on to the
        // next.
        if (parser.Fault) {
            Refusal = TCheckFileFault{*parser.Fault, Line, std::move(parser.Token), 0};
        }
        // Counts of a refused line are left behind: nothing is read after it.
    }
    return std::nullopt;
}
