/*
 * Turns a task sheet into the text of a task file and back. Writing builds the whole text in
 * memory, one section after another, from helpers that each append one row or nothing. Reading
 * runs three loops over one line reader, in the fixed order characters, boat, rules, and cuts
 * lines into tokens at single blanks. The line that ends one section is consumed by its loop and
 * so serves as the header of the next. Seat markers are translated on the way: the wildcard has a
 * short form in the file and a longer one in the sheet.
 */
#include "solver/TaskFile.h"

#include "solver/CodePage.h"
#include "solver/Platform.h"
#include "solver/TextFile.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";
// Longest count text kept from a character line; what follows is dropped.
constexpr size_t MaxCountText = 255;

void AppendCharacterLine(std::string& out, const TTaskSheet::TCharacterRow& row) {
    const std::string_view name = Trim(row[0]);
    if (name.empty()) return;
    out += name;
    // A count that is blank or no number reads as 1, so the line then holds the name alone. Zero
    // and negative counts are written out.
    const int32_t count = TrimToInt(row[1], 1);
    if (count != 1) {
        out += ' ';
        out += std::to_string(count);
    }
    out += LineEnd;
}

// Blank cells close up, so the cells "", "wolf", "goat" give "wolf goat". A row of blank cells
// writes nothing at all, because an empty line would end the section when the file is read back.
void AppendBoatLine(std::string& out, const TTaskSheet::TBoatRow& row) {
    int written = 0;
    for (const std::string& cell : row) {
        const std::string_view seat = Trim(cell);
        if (seat.empty()) continue;
        if (written++ > 0) out += ' ';
        out += seat == AnySeat() ? std::string_view("*") : seat;
    }
    if (written > 0) out += LineEnd;
}

void AppendRuleLine(std::string& out, const TTaskSheet::TRuleRow& row) {
    const std::string_view first = Trim(row[0]);
    const std::string_view relation = Trim(row[1]);
    const std::string_view second = Trim(row[2]);
    const std::string_view neutralizer = Trim(row[3]);
    if (first.empty() || second.empty()) return;
    out += first;
    out += ' ';
    // A blank relation is written as "x", which keeps the second name in third place for the
    // reader.
    out += relation.empty() ? std::string_view("x") : relation;
    out += ' ';
    out += second;
    if (!neutralizer.empty()) {
        out += " : ";
        out += neutralizer;
    }
    out += LineEnd;
}

}  // namespace

const std::string& CharactersHeader() {
    static const std::string text = Cp1251("# список персонажей");
    return text;
}

const std::string& BoatHeader() {
    static const std::string text = Cp1251("# кто может плыть в лодке");
    return text;
}

const std::string& RulesHeader() {
    static const std::string text = Cp1251("# список ограничений");
    return text;
}

bool IsSectionEnd(std::string_view line) noexcept { return line.empty() || line.front() == '#'; }

std::string NextToken(std::string& line) {
    const auto blank = line.find(' ');
    if (blank == std::string::npos) return {};
    std::string token = line.substr(0, blank);
    line.erase(0, blank + 1);
    return token;
}

std::string MapSeatToken(std::string token) {
    static const std::string boatmanWord = Cp1251("лодочник");
    if (token == "*") return AnySeat();
    if (token == boatmanWord) return BoatmanSeat();
    return token;
}

std::string FormatTaskFile(const TTaskSheet& sheet) {
    std::string out;
    out += CharactersHeader();
    out += LineEnd;
    for (const auto& row : sheet.Characters) AppendCharacterLine(out, row);
    out += BoatHeader();
    out += LineEnd;
    for (const auto& row : sheet.Boat) AppendBoatLine(out, row);
    out += RulesHeader();
    out += LineEnd;
    for (const auto& row : sheet.Rules) AppendRuleLine(out, row);
    return out;
}

// The text is complete before the file is touched, so a failure while formatting leaves the target
// alone.
void WriteTaskFile(const std::string& path, const TTaskSheet& sheet) {
    ReplaceFileWith(path, FormatTaskFile(sheet));
}

void ReadTaskLines(TLineReader& reader, TTaskSheet& sheet) {
    std::string line;
    reader.SkipLine();  // the first line is never read as data
    while (reader.ReadLine(line), !IsSectionEnd(line)) {
        const auto blank = line.find(' ');
        if (blank == std::string::npos) {
            sheet.Characters.push_back({line, "1"});
        } else {
            // The first blank parts name from count: "ant 3" gives "ant" and "3". The count stays
            // text here, whatever it holds.
            sheet.Characters.push_back(
                {line.substr(0, blank), line.substr(blank + 1, MaxCountText)});
        }
    }
    while (reader.ReadLine(line), !IsSectionEnd(line)) {
        // The added blank ends the last token. Without it NextToken would give back an empty token
        // and leave the line as it is, and the loop below would never finish.
        line += ' ';
        TTaskSheet::TBoatRow row(3);
        for (size_t seat = 0; !line.empty(); ++seat) {
            std::string token = MapSeatToken(NextToken(line));
            // A boat takes every seat its line writes; past the third, blanks hold no seat.
            if (seat < row.size()) {
                row[seat] = std::move(token);
            } else if (!token.empty()) {
                row.push_back(std::move(token));
            }
        }
        sheet.Boat.push_back(std::move(row));
    }
    while (reader.ReadLine(line), !IsSectionEnd(line)) {
        line += ' ';
        TTaskSheet::TRuleRow row;
        row[0] = NextToken(line);
        // Any relation other than ">=" is stored as "x", a missing one included.
        row[1] = NextToken(line) == ">=" ? ">=" : "x";
        row[2] = NextToken(line);
        // What is left is the separator and the neutralizer. For "a x b : c " the rest is ": c ",
        // so the first token is thrown away unread and "c" is kept.
        if (!line.empty()) {
            NextToken(line);
            row[3] = NextToken(line);
        }
        sheet.Rules.push_back(std::move(row));
    }
}

void ReadTaskFile(const std::string& path, TTaskSheet& sheet) {
    TFileHandle file = OpenForReading(path);
    TLineReader reader(file.Get(), path);
    ReadTaskLines(reader, sheet);
    file.Close();
}
