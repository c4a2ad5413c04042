#include "console/ConsoleTask.h"

#include <algorithm>
#include <cstdio>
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

void ReadCharacters(TLineReader& reader, TSolver& solver, bool& textIsUtf8) {
    std::string line;
    while (ReadTextLine(reader, line, textIsUtf8), !IsSectionEnd(line)) {
        const auto blank = line.find(' ');
        const int64_t count =
            blank == std::string::npos ? 1 : ConvertCount(std::string_view(line).substr(blank + 1));
        if (solver.StateCount() > MaxStates) {
            // The task is refused already; only the number of states the refusal names is
            // still open. A count of 0 leaves it as it is and any other at least doubles it,
            // so an endless input is settled within 62 further lines, and no name is kept.
            if (count > 0) solver.AddCharacter({}, count);
            if (solver.StateCount() >= static_cast<uint64_t>(CountCeiling)) return;
            continue;
        }
        solver.AddCharacter(blank == std::string::npos ? line : line.substr(0, blank), count);
    }
}

void ReadRule(TSolver& solver, std::string line) {
    line += ' ';
    TRule rule;
    rule.First = solver.FindCharacter(NextToken(line));
    rule.Kind = line.starts_with(">=") ? 1 : 0;
    NextToken(line);
    rule.Second = solver.FindCharacter(NextToken(line));
    NextToken(line);  // the ":" of the format, whatever it holds
    rule.Neutralizer = line.empty() ? 0 : solver.FindCharacter(NextToken(line));
    solver.AddRule(rule);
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

// Every token is a seat; a token beginning with "*" is a wildcard whose third and later
// characters are read as the next token.
void ExpandBoatLine(TSolver& solver, std::string_view text) {
    std::vector<int32_t> seats;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '*') {
            seats.push_back(TSolver::WildcardSeat);
            pos = std::min(pos + 2, text.size());
            continue;
        }
        const size_t blank = std::min(text.find(' ', pos), text.size());
        seats.push_back(solver.FindCharacter(text.substr(pos, blank - pos)));
        pos = blank + 1;
    }
    solver.AddRow(seats);
}

bool ReadTask(TLineReader& reader, TSolver& solver, bool* textIsUtf8) {
    bool utf8 = true;
    std::string line;
    bool solvable = false;
    Reading([&] {
        ReadTextLine(reader, line, utf8);  // the first line is skipped: only its code page counts
        solver.BeginCharacters();
        ReadCharacters(reader, solver, utf8);
        solvable = solver.EndCharacters();
    });
    if (solvable) {
        for (;;) {
            bool ended = false;
            Reading([&] {
                ReadTextLine(reader, line, utf8);
                ended = IsSectionEnd(line);
                if (!ended) line += ' ';
            });
            if (ended) break;
            ExpandBoatLine(solver, line);
        }
        Reading([&] {
            while (ReadTextLine(reader, line, utf8), !IsSectionEnd(line)) {
                ReadRule(solver, std::move(line));
            }
        });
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
        constexpr char Hex[] = "0123456789abcdef";
        shown += "\\x";
        shown += Hex[code >> 4];
        shown += Hex[code & 15];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80 && byte < 0xA0)) {
            escape(byte);
        } else if (utf8 && byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
            escape(static_cast<unsigned char>(text[++i]));
        } else {
            shown += text[i];
        }
    }
    return shown;
}

std::string ConsoleText(std::string_view utf8, TConsoleEncoding encoding) {
    return encoding == TConsoleEncoding::Utf8 ? std::string(utf8) : Cp866(utf8);
}

void PrintSolution(const TSolver& solver, TConsoleEncoding encoding, bool textIsUtf8,
                   const std::function<void(std::string_view)>& write) {
    constexpr size_t PieceSize = 64 * 1024;
    std::vector<std::string> shownNames;
    if (encoding != TConsoleEncoding::Oem866) {
        for (int32_t k = 1; k <= solver.CharacterCount(); ++k) {
            shownNames.push_back(
                ShownName(solver.Characters[static_cast<size_t>(k)].Name, encoding, textIsUtf8));
        }
    }
    auto name = [&](int32_t k) -> std::string_view {
        return shownNames.empty() ? solver.Characters[static_cast<size_t>(k)].Name
                                  : shownNames[static_cast<size_t>(k - 1)];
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
    const int32_t length = solver.PathLength();
    put(ConsoleText("Найдено решение из ", encoding));
    put(std::to_string(length));
    put(ConsoleText(" ходов", encoding));
    put("\r\n");
    for (int32_t r = 1; r <= length; ++r) {
        put(r % 2 == 1 ? " >" : " <");
        int64_t rest = solver.Path()[static_cast<size_t>(length - r)] / 2;
        for (int32_t k = 1; k <= solver.CharacterCount(); ++k) {
            const int64_t radix = solver.Characters[static_cast<size_t>(k)].Count + 1;
            for (int64_t n = rest % radix; n > 0; --n) {
                put(" ");
                put(name(k));
            }
            rest /= radix;
        }
        put("\r\n");
    }
    if (!out.empty()) write(out);
}

std::string PrintSolution(const TSolver& solver, TConsoleEncoding encoding, bool textIsUtf8) {
    std::string text;
    PrintSolution(solver, encoding, textIsUtf8, [&](std::string_view piece) { text += piece; });
    return text;
}

std::string RuntimeErrorLine(int code, uint32_t address) {
    char line[64];
    std::snprintf(line, sizeof line, "Runtime error%4d at %08X\r\n", code, address);
    return line;
}
