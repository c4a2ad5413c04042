#include "console/ConsoleTask.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "solver/CodePage.h"
#include "solver/TaskFile.h"
#include "solver/TaskSheet.h"
#include "solver/TextFile.h"

namespace {

// Counts saturate here, as the solver's number of states does.
constexpr int64_t CountCeiling = int64_t{1} << 62;

// Reads one line and notes whether the task's text is still UTF-8: a UTF-8 terminal shows the
// names as they stand only when the whole text is, since single names of a code page 1251 file
// can happen to be valid UTF-8 ("ВЁ" is the two bytes of "¨").
void ReadTextLine(TLineReader& reader, std::string& line, bool& textIsUtf8) {
    reader.ReadLine(line);
    textIsUtf8 = textIsUtf8 && IsValidUtf8(line);
}

// The task as read so far, and the number of the line read last (from 1).
struct TWritten {
    TTaskSource& Source;
    std::vector<std::string>* RuleLines = nullptr;  ///< kept when the task as written is asked for
    int Line = 0;
};

void ReadTextLine(TLineReader& reader, std::string& line, bool& textIsUtf8, TWritten& written) {
    ReadTextLine(reader, line, textIsUtf8);
    ++written.Line;
}

// The invisible format character (a direction mark or override, a zero-width character, a line
// or paragraph separator) whose UTF-8 sequence starts at `pos`, else 0: on a terminal such a
// character reorders or hides the text around it.
char32_t FormatCharacterAt(std::string_view utf8, size_t pos) noexcept {
    const auto byte = [&](size_t at) {
        return at < utf8.size() ? static_cast<unsigned char>(utf8[at]) : 0u;
    };
    char32_t c = 0;
    if ((byte(pos) & 0xE0) == 0xC0 && (byte(pos + 1) & 0xC0) == 0x80) {
        c = ((byte(pos) & 0x1Fu) << 6) | (byte(pos + 1) & 0x3Fu);
    } else if ((byte(pos) & 0xF0) == 0xE0 && (byte(pos + 1) & 0xC0) == 0x80 &&
               (byte(pos + 2) & 0xC0) == 0x80) {
        c = ((byte(pos) & 0x0Fu) << 12) | ((byte(pos + 1) & 0x3Fu) << 6) | (byte(pos + 2) & 0x3Fu);
    }
    const bool format = c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
                        (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
                        (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
    return format ? c : 0;
}

// The boatman as a task file spells him, or as a task typed in UTF-8 does.
bool IsBoatman(std::string_view token) { return token == BoatmanSeat() || token == "(лодочник)"; }

// Calls `seat(true, {})` for each wildcard of a boat line (a blank already appended) and
// `seat(false, token)` for each other seat: every token is a seat, and a token beginning with
// "*" is a wildcard whose third and later characters are read as the next token.
template <typename TSeatVisit>
void ForEachWrittenSeat(std::string_view text, TSeatVisit&& seat) {
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '*') {
            seat(true, std::string_view());
            pos = std::min(pos + 2, text.size());
            continue;
        }
        const size_t blank = std::min(text.find(' ', pos), text.size());
        seat(false, text.substr(pos, blank - pos));
        pos = blank + 1;
    }
}

// The seats of a boat line as written (a blank already appended).
std::vector<TTaskSource::TSeat> WrittenSeats(std::string_view text) {
    using TKind = TTaskSource::TSeat::TKind;
    std::vector<TTaskSource::TSeat> seats;
    ForEachWrittenSeat(text, [&seats](bool wildcard, std::string_view token) {
        if (wildcard) {
            seats.push_back({TKind::Wildcard, {}});
        } else if (IsBoatman(token)) {
            seats.push_back({TKind::Boatman, std::string(token)});
        } else {
            seats.push_back({TKind::Name, std::string(token)});
        }
    });
    return seats;
}

// The tokens of a rule line: the first character, the relation, the second character, then one
// token dropped unread (the ":" of the format, whatever it holds) and the neutralizer, when
// anything is left after the second character.
struct TRuleTokens {
    std::string First;
    bool Outnumbering = false;
    std::string Second;
    std::optional<std::string> Neutralizer;
};

TRuleTokens RuleTokens(std::string line) {
    line += ' ';
    TRuleTokens tokens;
    tokens.First = NextToken(line);
    tokens.Outnumbering = line.starts_with(">=");
    NextToken(line);
    tokens.Second = NextToken(line);
    NextToken(line);
    if (!line.empty()) tokens.Neutralizer = NextToken(line);
    return tokens;
}

void NoteRule(TWritten& written, std::string line) {
    const TRuleTokens tokens = RuleTokens(written.RuleLines ? line : std::move(line));
    if (written.RuleLines) written.RuleLines->push_back(std::move(line));
    written.Source.Rules.push_back(
        {tokens.First, tokens.Outnumbering, tokens.Second, tokens.Neutralizer, written.Line});
}

// Runs a step that holds the task's text or its tables: memory it cannot get means the text is
// too large, whereas the boat rows' loads running out of memory is the search's concern.
template <typename TStep>
void Reading(TStep step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw TInputTooLarge();
    } catch (const std::length_error&) {
        throw TInputTooLarge();
    }
}

// Reads the characters into the source; `counter` counts the task's states as they come, with
// the characters' counts alone.
void ReadCharacters(TLineReader& reader, TTaskTables& counter, bool& textIsUtf8,
                    TWritten& written) {
    std::string line;
    while (ReadTextLine(reader, line, textIsUtf8, written), !IsSectionEnd(line)) {
        const auto blank = line.find(' ');
        const int64_t count =
            blank == std::string::npos ? 1 : ConvertCount(std::string_view(line).substr(blank + 1));
        if (counter.StateCount() > MaxStates) {
            // The task is refused already; only the number of states the refusal names is
            // still open. A count of 0 leaves it as it is and any other at least doubles it,
            // so an endless input is settled within 62 further lines, and no name is kept.
            if (count > 0) counter.AddCharacter({}, count);
            if (counter.StateCount() >= static_cast<uint64_t>(CountCeiling)) return;
            continue;
        }
        counter.AddCharacter({}, count);
        if (blank != std::string::npos) line.resize(blank);
        written.Source.Characters.push_back({std::move(line), count, written.Line});
    }
}

}  // namespace

int64_t ConvertCount(std::string_view text) noexcept {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const TNumberStart start = TakeNumberStart(text);
    int64_t value = 0;
    size_t used = 0;
    for (; used < text.size(); ++used) {
        const int digit = DigitValue(text[used], start.Base);
        if (digit < 0) break;
        value =
            value > (CountCeiling - digit) / start.Base ? CountCeiling : value * start.Base + digit;
    }
    return start.Negative && used == text.size() ? -value : value;
}

bool ReadTask(TLineReader& reader, TTaskTables& tables, bool* textIsUtf8, TTaskText* text) {
    bool utf8 = true;
    std::string line;
    bool solvable = false;
    TTaskText unkept;
    TTaskText& kept = text ? *text : unkept;
    kept = TTaskText();
    TWritten written{kept.Source, text ? &kept.RuleLines : nullptr};
    Reading([&] {
        // The first line is skipped, and never held: only its code page counts.
        TUtf8Check firstLine;
        reader.SkipLine([&firstLine](std::string_view piece) { firstLine.Add(piece); });
        utf8 = firstLine.Valid();
        ++written.Line;
        tables = TTaskTables();
        tables.BeginCharacters();
        ReadCharacters(reader, tables, utf8, written);
        solvable = tables.EndCharacters();
        if (!solvable) return;
        while (ReadTextLine(reader, line, utf8, written), !IsSectionEnd(line)) {
            line += ' ';
            kept.Source.Rows.push_back({WrittenSeats(line), written.Line});
        }
        while (ReadTextLine(reader, line, utf8, written), !IsSectionEnd(line)) {
            NoteRule(written, std::move(line));
        }
        tables = TTaskTables();
    });
    // The tables come from the task as read, as the desktop program's do from its sheet; the
    // boat rows' loads running out of memory is the search's concern.
    if (solvable) {
        if (text) {
            FillTables(kept.Source, tables);
        } else {
            FillTables(std::move(kept.Source), tables);
        }
    }
    if (textIsUtf8) *textIsUtf8 = utf8;
    return solvable;
}

std::string ShownName(std::string_view name, TConsoleEncoding encoding, bool textIsUtf8) {
    if (encoding == TConsoleEncoding::Oem866) return std::string(name);
    const bool utf8 = encoding == TConsoleEncoding::Utf8;
    const std::string text =
        utf8 && !textIsUtf8 ? Utf8FromCodePage(name, TCodePage::Cp1251) : std::string(name);
    std::string shown;
    shown.reserve(text.size());
    auto escape = [&](unsigned char code) {
        shown += "\\x";
        AppendHexByte(shown, code);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80 && byte < 0xA0)) {
            escape(byte);
        } else if (utf8 && C1ControlAt(text, i)) {
            escape(static_cast<unsigned char>(text[++i]));
        } else if (const char32_t format = utf8 ? FormatCharacterAt(text, i) : 0) {
            shown += "\\u";
            AppendHexByte(shown, static_cast<unsigned char>(format >> 8));
            AppendHexByte(shown, static_cast<unsigned char>(format & 0xFF));
            i += format < 0x800 ? 1 : 2;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

std::string ConsoleText(std::string_view utf8, TConsoleEncoding encoding) {
    return encoding == TConsoleEncoding::Utf8 ? std::string(utf8) : Cp866(utf8);
}

namespace {

// The header and one line per crossing; crossing r (from 1) is moveAt(r).
template <typename TMoveAt>
void PrintCrossings(const TTaskModel& task, int32_t length, TMoveAt moveAt,
                    TConsoleEncoding encoding, bool textIsUtf8,
                    const std::function<void(std::string_view)>& write, TLanguage language) {
    constexpr size_t PieceSize = 64 * 1024;
    std::vector<std::string> shownNames;
    if (encoding != TConsoleEncoding::Oem866) {
        shownNames.emplace_back();
        for (int32_t k = 1; k <= task.CharacterCount(); ++k) {
            shownNames.push_back(ShownName(task.Character(k).Name, encoding, textIsUtf8));
        }
    }
    auto name = [&](int32_t k) -> std::string_view {
        return shownNames.empty() ? task.Character(k).Name : shownNames[static_cast<size_t>(k)];
    };
    std::string out;
    out.reserve(PieceSize);
    // Gathers text into pieces; a text that would not fit one goes out as it stands.
    auto put = [&](std::string_view text) {
        if (out.size() + text.size() > PieceSize) {
            if (!out.empty()) write(out);
            out.clear();
            if (text.size() > PieceSize) {
                write(text);
                return;
            }
        }
        out += text;
    };
    put(ConsoleText(SolutionHeader(static_cast<uint64_t>(length), language), encoding));
    put("\r\n");
    for (int32_t r = 1; r <= length; ++r) {
        put(r % 2 == 1 ? " >" : " <");
        task.ForEachPassenger(moveAt(r), [&](int32_t k, int64_t n) {
            for (; n > 0; --n) {
                put(" ");
                put(name(k));
            }
        });
        put("\r\n");
    }
    if (!out.empty()) write(out);
}

}  // namespace

void PrintSolution(const TTaskModel& task, const TSolver& solver, TConsoleEncoding encoding,
                   bool textIsUtf8, const std::function<void(std::string_view)>& write,
                   TLanguage language) {
    const int32_t length = solver.PathLength();
    const std::span<const int32_t> path = solver.Path();
    PrintCrossings(
        task, length, [&](int32_t r) { return path[static_cast<size_t>(length - r)]; }, encoding,
        textIsUtf8, write, language);
}

void PrintMoves(const TTaskModel& task, std::span<const int32_t> moves, TConsoleEncoding encoding,
                bool textIsUtf8, const std::function<void(std::string_view)>& write,
                TLanguage language) {
    PrintCrossings(
        task, static_cast<int32_t>(moves.size()),
        [&](int32_t r) { return moves[static_cast<size_t>(r - 1)]; }, encoding, textIsUtf8, write,
        language);
}

std::string PrintSolution(const TTaskModel& task, const TSolver& solver, TConsoleEncoding encoding,
                          bool textIsUtf8) {
    std::string text;
    PrintSolution(task, solver, encoding, textIsUtf8,
                  [&](std::string_view piece) { text += piece; });
    return text;
}

std::string RuntimeErrorLine(int code, uint32_t address) {
    char line[64];
    std::snprintf(line, sizeof line, "Runtime error%4d at %08X\r\n", code, address);
    return line;
}
