#include "console/ConsoleTask.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "solver/CodePage.h"
#include "solver/TaskFile.h"
#include "solver/TaskSheet.h"
#include "solver/TextFile.h"

namespace {

constexpr int64_t CountCeiling = int64_t{1} << 62;

// Reads one line and notes whether the task's text is still UTF-8: a UTF-8 terminal shows the
// names as they stand only when the whole text is, since single names of a code page 1251 file
// can happen to be valid UTF-8 ("ВЁ" is the two bytes of "¨").
void ReadTextLine(TLineReader& reader, std::string& line, bool& textIsUtf8) {
    reader.ReadLine(line);
    textIsUtf8 = textIsUtf8 && IsValidUtf8(line);
}

void ReadCharacters(TLineReader& reader, TSolver& solver, bool& textIsUtf8) {
    std::string line;
    while (ReadTextLine(reader, line, textIsUtf8), !IsSectionEnd(line)) {
        const auto blank = line.find(' ');
        if (blank == std::string::npos) {
            solver.AddCharacter(line, 1);
        } else {
            solver.AddCharacter(line.substr(0, blank),
                                ConvertCount(std::string_view(line).substr(blank + 1)));
        }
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
    ReadTextLine(reader, line, utf8);  // the first line is skipped: only its code page counts
    solver.BeginCharacters();
    ReadCharacters(reader, solver, utf8);
    const bool solvable = solver.EndCharacters();
    if (solvable) {
        while (ReadTextLine(reader, line, utf8), !IsSectionEnd(line)) {
            line += ' ';
            ExpandBoatLine(solver, line);
        }
        while (ReadTextLine(reader, line, utf8), !IsSectionEnd(line)) {
            ReadRule(solver, std::move(line));
        }
    }
    if (textIsUtf8) *textIsUtf8 = utf8;
    return solvable;
}

std::string ConsoleText(std::string_view utf8, TConsoleEncoding encoding) {
    return encoding == TConsoleEncoding::Utf8 ? std::string(utf8) : Cp866(utf8);
}

void PrintSolution(const TSolver& solver, TConsoleEncoding encoding, bool textIsUtf8,
                   const std::function<void(std::string_view)>& write) {
    constexpr size_t PieceSize = 64 * 1024;
    const bool decodeNames = encoding == TConsoleEncoding::Utf8 && !textIsUtf8;
    std::vector<std::string> names;
    for (int32_t k = 1; k <= solver.CharacterCount(); ++k) {
        const std::string& name = solver.Characters[static_cast<size_t>(k)].Name;
        names.push_back(decodeNames ? Utf8FromCodePage(name, TCodePage::Cp1251) : name);
    }
    const int32_t length = solver.PathLength();
    std::string out = ConsoleText("Найдено решение из ", encoding) + std::to_string(length) +
                      ConsoleText(" ходов", encoding) + "\r\n";
    for (int32_t r = 1; r <= length; ++r) {
        out += r % 2 == 1 ? " >" : " <";
        int64_t rest = solver.Path()[static_cast<size_t>(length - r)] / 2;
        for (int32_t k = 1; k <= solver.CharacterCount(); ++k) {
            const int64_t radix = solver.Characters[static_cast<size_t>(k)].Count + 1;
            for (int64_t n = rest % radix; n > 0; --n) {
                out += ' ';
                out += names[static_cast<size_t>(k - 1)];
            }
            rest /= radix;
        }
        out += "\r\n";
        if (out.size() >= PieceSize) {
            write(out);
            out.clear();
        }
    }
    write(out);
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
