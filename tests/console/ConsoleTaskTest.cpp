/*
 * Checks how a task text becomes tables and how a found solution becomes console output. Task text
 * goes through ReadText into TTaskTables; tests of the tables stop there, while tests of printing
 * pass them on to TSolvedText, which searches at once and keeps what PrintSolution needs. The
 * expected loads are plain numbers: 1 for the boat plus the weight of each passenger. The first
 * character weighs 2, and each next weight is the previous one times that character's count plus
 * one, so three single characters weigh 2, 4 and 8. Names in a non-UTF-8 text are built with W,
 * and expected console text with Cp866.
 */
#include <gtest/gtest.h>

#include "console/ConsoleTask.h"
#include "solver/TextFile.h"
#include "support/TestText.h"

namespace {

// Reads `text` as ferrywise-con reads its standard input.
TTaskTables ReadText(const std::string& text, bool* solvable = nullptr,
                     bool* textIsUtf8 = nullptr) {
    // The first line of the text is a heading, which is why the short tasks below open with a bare
    // "h": without it the first character would be lost.
    TLineReader reader(text);
    TTaskTables tables;
    const bool ok = ReadTask(reader, tables, textIsUtf8);
    // The tables are returned even when the task is refused, so a test can look at the state count
    // that caused the refusal.
    if (solvable) *solvable = ok;
    return tables;
}

// A task read and searched, for printing its solution.
struct TSolvedText {
    // The search runs in the body, when Task and Solver both exist. Found must be checked before
    // anything is printed, since the constructor itself doesn't fail on a task without a solution.
    explicit TSolvedText(TTaskTables tables) : Task(std::move(tables)) {
        Found = Solver.Solve(Task);
    }
    // Gives the whole output as one string; the tests of piecewise writing use it as the reference
    // for what their pieces must add up to.
    [[nodiscard]] std::string Printed(TConsoleEncoding encoding, bool textIsUtf8 = true) const {
        return PrintSolution(Task, Solver, encoding, textIsUtf8);
    }
    TTaskModel Task;
    TSolver Solver;
    bool Found = false;
};

// Copies the moves, so the result stays usable after a temporary TTaskTables passed in is gone,
// and two lists compare with a plain ==.
std::vector<int32_t> MovesOf(const TTaskTables& tables) {
    return {tables.Moves().begin(), tables.Moves().end()};
}

}  // namespace

TEST(ConsoleTask, ConvertCountTakesTheLeadingNumber) {
    // A minus sign holds only if nothing follows the digits: "-2" is -2, but "-2x" gives 2 and "
    // -7 " gives 7, a trailing blank being enough. "$", "x" and "0x" introduce hexadecimal, and a
    // prefix without a valid digit gives 0. Values too large are held at 2^62 instead of wrapping
    // round.
    struct {
        const char* text;
        int64_t expected;
    } rows[] = {
        {"3", 3},
        {"3 x", 3},
        {"-2", -2},
        {"-2x", 2},
        {"+4", 4},
        {"$1A", 26},
        {"x1a", 26},
        {"0x1F", 31},
        {"-0X10", -16},
        {"x", 0},
        {"", 0},
        {"-", 0},
        {"  7", 7},
        {" -7 ", 7},
        {"$G", 0},
        {"12abc", 12},
        {"1e3", 1},
        {"99999999999", 99999999999},
        {"-99999999999", -99999999999},
        {"99999999999999999999999999", int64_t{1} << 62},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ConvertCount(row.text), row.expected);
    }
}

TEST(ConsoleTask, CharacterLinesTakeNamesAsTheyStand) {
    const TTaskTables tables = ReadText("A 1\nWolf\nGoat 2x\n Cabbage\nKid \nMouse -3\n");
    ASSERT_EQ(tables.CharacterCount(), 5);
    // A name ends at the first blank, and what follows is the count. "Wolf" has no blank and
    // counts as 1, while "Kid " has an empty count, which is 0. " Cabbage" starts with the blank,
    // so its name is empty and "Cabbage" is read as a count, giving 0. A negative count becomes 0.
    const std::pair<std::string, int64_t> expected[] = {
        {"Wolf", 1}, {"Goat", 2}, {"", 0}, {"Kid", 0}, {"Mouse", 0}};
    // Characters are numbered from 1, the expected rows from 0.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(tables.Characters()[k].Name, expected[k - 1].first);
        EXPECT_EQ(tables.Characters()[k].Count, expected[k - 1].second);
    }
}

TEST(ConsoleTask, EveryTokenOfABoatLineIsASeat) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<int32_t> moves;
    };
    const std::string head = "h\nA\nB\nC\nD\n#\n";  // weights 2, 4, 8, 16
    // "A B C D" gives 1 + 2 + 4 + 8 + 16 = 31. In "*xA" the wildcard sits beside a fixed A (1 + 2
    // = 3) and takes B, C or D in turn: 7, 11, 19. "A A" asks for two of a single A and yields no
    // load at all, which leaves only B's 1 + 4 = 5. "(любой)" is no wildcard: it adds no load
    // beyond 1 and 3.
    const std::vector<Row> rows = {
        {"four names", head + "A B C D\n", {31}},
        {"boatman words and unknown names", head + W("(лодочник)\nлодочник A\n(любой)\n"), {1, 3}},
        {"a starred token is a wildcard and the rest a name", head + "*xA\n", {7, 11, 19}},
        {"a line of blanks is the boat alone", head + "   \n", {1}},
        {"a named seat beyond the count", head + "A A\nB\n", {5}},
        {"the boat row ends at the first hash line", head + "A\n#\nB\n", {3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MovesOf(ReadText(row.text)), row.moves);
    }
}

TEST(ConsoleTask, WildcardChoicesNestFirstSeatSlowest) {
    const TTaskTables tables = ReadText("h\nA\nB\nC\n\n* *\n");
    // Ordered pairs of two different characters, deduplicated as they first appear.
    EXPECT_EQ(MovesOf(tables), (std::vector<int32_t>{1 + 2 + 4, 1 + 2 + 8, 1 + 4 + 8}));
    // A thousand wildcards fill the boat with all thousand of A; one more finds nobody left.
    std::string seats;
    for (int i = 0; i < 1000; ++i) seats += "* ";
    // A weighs 2, so the full boat is 1 + 1000 * 2 = 2001.
    EXPECT_EQ(MovesOf(ReadText("h\nA 1000\n\n" + seats + "\n")), std::vector<int32_t>{2001});
    EXPECT_TRUE(ReadText("h\nA 1000\n\n" + seats + "*\n").Moves().empty());
}

// Rows that can be seated in astronomically many orders but give few loads: each load comes once,
// in the order a seat-by-seat walk would first meet it.
TEST(ConsoleTask, WildcardRowsCostTheirDistinctLoadsNotTheirOrderings) {
    auto wildcards = [](int n) {
        std::string seats;
        for (int i = 0; i < n; ++i) seats += "* ";
        return seats;
    };
    std::string thirty;
    // Thirty single characters weigh 2, 4, ... 2^30; with the boat they add up to 2^31 - 1, the
    // largest int32_t. One more character would no longer fit a load.
    for (int k = 1; k <= 30; ++k) thirty.append("c").append(std::to_string(k)).append("\n");
    const TTaskTables all = ReadText("h\n" + thirty + "#\n" + wildcards(30) + "\n");
    // With as many seats as characters the only load is everybody, which equals the start state,
    // where the boat and all characters are still on the first bank.
    EXPECT_EQ(MovesOf(all), std::vector<int32_t>{all.StartState()});

    for (const int n : {3000, 30000}) {
        SCOPED_TRACE(n);
        const std::string characters = "h\nM " + std::to_string(n) + "\nC " + std::to_string(n);
        const TTaskTables full = ReadText(characters + "\n#\n" + wildcards(2 * n) + "\n");
        EXPECT_EQ(MovesOf(full), std::vector<int32_t>{full.StartState()});
        // Half the seats: every split of n between M and C, most M first.
        const TTaskTables half = ReadText(characters + "\n#\n" + wildcards(n) + "\n");
        // M can take 0 to n of the n seats and C takes the rest, hence n + 1 loads.
        ASSERT_EQ(half.Moves().size(), static_cast<size_t>(n) + 1);
        const int32_t m = static_cast<int32_t>(half.Characters()[1].Weight);
        const int32_t c = static_cast<int32_t>(half.Characters()[2].Weight);
        // For n = 3000, M weighs 2 and C weighs 2 * 3001 = 6002. The list then starts with 1 +
        // 3000 * 2 = 6001, goes on with 1 + 2999 * 2 + 6002 = 12001 and ends with 1 + 3000 * 6002
        // = 18006001. For n = 30000 the last load is 1800060001, still within int32_t.
        EXPECT_EQ(half.Moves().front(), 1 + n * m);
        EXPECT_EQ(half.Moves()[1], 1 + (n - 1) * m + c);
        EXPECT_EQ(half.Moves().back(), 1 + n * c);
    }
}

TEST(ConsoleTask, RuleLinesTolerateMissingParts) {
    const TTaskTables tables =
        ReadText("h\nA\nB\nC\n\n*\n\nA x B : C\nA >=B C\nA x B C\nA\nA q B\n");
    ASSERT_EQ(tables.Rules().size(), 5u);
    constexpr TRuleKind X = TRuleKind::Exclusion;
    constexpr TRuleKind AtLeast = TRuleKind::Outnumbering;
    // Neutralizer 0 means none. A name not found gets the number one past the last character, here
    // 4, as the lone "A" shows with its missing second name. Without a colon the trailing C of "A
    // x B C" is ignored, and an unknown operator such as "q" counts as an exclusion. In "A >=B C"
    // the B sticks to the operator, so the second name is C.
    const TRule expected[] = {
        {X, 1, 2, 3}, {AtLeast, 1, 3, 0}, {X, 1, 2, 0}, {X, 1, 4, 0}, {X, 1, 2, 0}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tables.Rules()[i].Kind, expected[i].Kind);
        EXPECT_EQ(tables.Rules()[i].First, expected[i].First);
        EXPECT_EQ(tables.Rules()[i].Second, expected[i].Second);
        EXPECT_EQ(tables.Rules()[i].Neutralizer, expected[i].Neutralizer);
    }
}

// The task as written, which --lint, --check and --explain read, cuts its lines as the tables do.
TEST(ConsoleTask, TheTaskAsWrittenCutsLinesAsTheTablesDo) {
    TLineReader reader(
        W("h\nA\nB\nC\n#\nA *xB\n(лодочник) C\n#\nA x B : C\nA >=B C\nA x B :\nA x B :  \n"));
    TTaskTables tables;
    TTaskText text;
    ASSERT_TRUE(ReadTask(reader, tables, nullptr, &text));

    using TKind = TTaskSource::TSeat::TKind;
    ASSERT_EQ(text.Source.Rows.size(), 2u);
    std::vector<std::pair<TKind, std::string>> seats;
    for (const auto& seat : text.Source.Rows[0].Seats) seats.emplace_back(seat.Kind, seat.Name);
    EXPECT_EQ(seats, (std::vector<std::pair<TKind, std::string>>{
                         {TKind::Name, "A"}, {TKind::Wildcard, ""}, {TKind::Name, "B"}}));
    // Lines are counted from 1 over the whole text, headings included: the heading, three
    // characters and "#" come before this row.
    EXPECT_EQ(text.Source.Rows[0].Line, 6);
    seats.clear();
    for (const auto& seat : text.Source.Rows[1].Seats) seats.emplace_back(seat.Kind, seat.Name);
    EXPECT_EQ(seats, (std::vector<std::pair<TKind, std::string>>{{TKind::Boatman, W("(лодочник)")},
                                                                 {TKind::Name, "C"}}));
    // "A *xB" seats A, B and a wildcard that only C is left for; the boatman's row carries C.
    EXPECT_EQ(MovesOf(tables), (std::vector<int32_t>{1 + 2 + 4 + 8, 1 + 8}));

    struct TRow {
        const char* Written;
        bool Outnumbering;
        const char* Second;
        // Tells a neutralizer left out (nullopt, 0 in the tables) from one written as blanks (an
        // empty string, looked up as a name).
        std::optional<std::string> Neutralizer;
        TRule Rule;
    };
    const TRow rows[] = {
        {"A x B : C", false, "B", "C", {TRuleKind::Exclusion, 1, 2, 3}},
        {"A >=B C", true, "C", std::nullopt, {TRuleKind::Outnumbering, 1, 3, 0}},
        {"A x B :", false, "B", std::nullopt, {TRuleKind::Exclusion, 1, 2, 0}},
        // An empty neutralizer written is a name looked up, which none of three bears.
        {"A x B :  ", false, "B", "", {TRuleKind::Exclusion, 1, 2, 4}},
    };
    ASSERT_EQ(text.Source.Rules.size(), std::size(rows));
    ASSERT_EQ(tables.Rules().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const TRow& row = rows[i];
        SCOPED_TRACE(row.Written);
        const TTaskSource::TRuleEntry& entry = text.Source.Rules[i];
        EXPECT_EQ(text.RuleLines[i], row.Written);
        EXPECT_EQ(entry.First, "A");
        EXPECT_EQ(entry.Outnumbering, row.Outnumbering);
        EXPECT_EQ(entry.Second, row.Second);
        EXPECT_EQ(entry.Neutralizer, row.Neutralizer);
        EXPECT_EQ(entry.Line, static_cast<int>(9 + i));
        const TRule& rule = tables.Rules()[i];
        EXPECT_EQ(rule.Kind, row.Rule.Kind);
        EXPECT_EQ(rule.First, row.Rule.First);
        EXPECT_EQ(rule.Second, row.Rule.Second);
        EXPECT_EQ(rule.Neutralizer, row.Rule.Neutralizer);
    }
}

TEST(ConsoleTask, HugeCountMakesTheTaskTooBig) {
    // Starts as the opposite of the expected answer, so the check fails if ReadTask leaves it
    // unset.
    bool solvable = true;
    const TTaskTables tables = ReadText("h\nA 99999999999\n\n*\n", &solvable);
    EXPECT_FALSE(solvable);
    // The state count is 2 * (99999999999 + 1): two banks for the boat, times 0 to 99999999999 of
    // A on a bank. It is kept in full although the task is refused.
    EXPECT_EQ(tables.StateCount(), 200000000000u);
    // A negative count becomes 0, which leaves just the two boat positions, so the task is
    // accepted.
    ReadText("h\nA -99999999999\n\n*\n", &solvable);
    EXPECT_TRUE(solvable);
}

TEST(ConsoleTask, PrintedSolutionPutsABlankBeforeEachName) {
    const TSolvedText solved(ReadText("h\nM 3\nK 3\n\n*\n* *\n\nM >= K\n"));
    ASSERT_TRUE(solved.Found);
    const std::string printed = solved.Printed(TConsoleEncoding::Utf8);
    // The cut keeps the line feed, so the comparison covers the "\r\n" ending too.
    EXPECT_EQ(printed.substr(0, printed.find('\n') + 1), "Найдено решение из 11 ходов\r\n");
    EXPECT_NE(printed.find("\r\n > M K\r\n < M\r\n > K K\r\n"), std::string::npos);
    EXPECT_TRUE(printed.ends_with(" < M\r\n > M K\r\n"));
    // Code page 866 uses one byte per character, so the 18 characters of these words are 18 bytes;
    // in UTF-8 they would take more.
    EXPECT_EQ(solved.Printed(TConsoleEncoding::Oem866).substr(0, 18), Cp866("Найдено решение из"));
}

TEST(ConsoleTask, TerminalShowsNamesAsUtf8OnlyWhenTheWholeTextIs) {
    // "ВЁ" in code page 1251 is the bytes C2 A8, which alone are valid UTF-8 ("¨"): the name by
    // itself can't tell which code page the file is in, the rest of the text can.
    struct Row {
        const char* name;
        std::string text;
        bool textIsUtf8;
        std::string terminalLine;
        std::string pipeLine;
    };
    // In the last row only the final Я gives the encoding away: its byte DF opens a two-byte UTF-8
    // sequence, and the line feed after it can't continue one. The answer is therefore known only
    // after the last line is read. Output for a pipe keeps the name's own bytes in every row.
    const std::vector<Row> rows = {
        {"code page 1251 file", W("# список персонажей\nВЁ\n\n*\n"), false, " > ВЁ\r\n",
         " > " + W("ВЁ") + "\r\n"},
        {"UTF-8 file", "# список персонажей\nВЁ\n\n*\n", true, " > ВЁ\r\n", " > ВЁ\r\n"},
        {"code page 1251 in the last line read", W("h\nВЁ\n\n*\n\nВЁ x Я\n"), false, " > ВЁ\r\n",
         " > " + W("ВЁ") + "\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set to the wrong answer first, so a read that never reports the encoding is caught.
        bool textIsUtf8 = !row.textIsUtf8;
        const TSolvedText solved(ReadText(row.text, nullptr, &textIsUtf8));
        EXPECT_EQ(textIsUtf8, row.textIsUtf8);
        ASSERT_TRUE(solved.Found);
        EXPECT_TRUE(solved.Printed(TConsoleEncoding::Utf8, textIsUtf8).ends_with(row.terminalLine));
        EXPECT_TRUE(solved.Printed(TConsoleEncoding::Oem866, textIsUtf8).ends_with(row.pipeLine));
    }
}

TEST(ConsoleTask, RuntimeErrorLineAlignsTheCode) {
    EXPECT_EQ(RuntimeErrorLine(2, 0x1234ABCD), "Runtime error   2 at 1234ABCD\r\n");
    EXPECT_EQ(RuntimeErrorLine(101, 0x10), "Runtime error 101 at 00000010\r\n");
    // 14 characters of "Runtime error ", 3 for the padded code, 4 of " at " and 8 hex digits make
    // 29; the 2 are "\r\n".
    EXPECT_EQ(RuntimeErrorLine(5, 0).size(), 29u + 2);
}

TEST(ConsoleTask, LongSolutionIsWrittenInPieces) {
    const TSolvedText solved(ReadText("h\nSheep 20000\n\n* *\n*\n"));
    ASSERT_TRUE(solved.Found);
    // Each round trip moves two sheep over and at least one back, so 20000 sheep need at least 2 *
    // 19998 + 1 = 39997 crossings, roughly 520000 bytes of text. That can't fit in two pieces of
    // the size allowed below.
    ASSERT_GT(solved.Solver.PathLength(), 30000);
    std::vector<std::string> pieces;
    PrintSolution(solved.Task, solved.Solver, TConsoleEncoding::Oem866, true,
                  [&](std::string_view piece) { pieces.emplace_back(piece); });
    EXPECT_GT(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_LE(piece.size(), 2u * 64 * 1024);
        joined += piece;
    }
    EXPECT_EQ(joined, solved.Printed(TConsoleEncoding::Oem866));
    EXPECT_TRUE(joined.ends_with("\r\n > Sheep Sheep\r\n"));
}

TEST(ConsoleTask, LineOfHugeNamesIsWrittenWithoutBeingPutTogether) {
    // One crossing carries all three, so a single output line holds the name of 2^20 bytes three
    // times.
    const std::string name(1 << 20, 'N');
    const TSolvedText solved(ReadText("h\n" + name + " 3\n\n* * *\n"));
    ASSERT_TRUE(solved.Found);
    size_t total = 0;
    size_t largest = 0;
    PrintSolution(solved.Task, solved.Solver, TConsoleEncoding::Oem866, true,
                  [&](std::string_view piece) {
                      total += piece.size();
                      largest = std::max(largest, piece.size());
                  });
    EXPECT_EQ(total, solved.Printed(TConsoleEncoding::Oem866).size());
    EXPECT_GT(total, 3 * name.size());
    // No piece is longer than one name, so the line can't have been joined in a buffer first; its
    // length alone would be over three times this limit.
    EXPECT_LE(largest, name.size());
}

TEST(ConsoleTask, ShownNameEscapesControlCharactersOnlyForATerminal) {
    struct {
        const char* name;
        std::string bytes;
        TConsoleEncoding encoding;
        bool textIsUtf8;
        std::string shown;
    } rows[] = {
        {"pipe keeps every byte", "a\x1b[2J\x7f\x9b", TConsoleEncoding::Oem866, false,
         "a\x1b[2J\x7f\x9b"},
        {"C0, DEL and C1 bytes on a code page terminal", "a\x1b[2J\x7f\x9b\t\x01",
         TConsoleEncoding::Oem866Terminal, false, "a\\x1b[2J\\x7f\\x9b\\x09\\x01"},
        {"Cyrillic of code page 1251 stays on a code page terminal", W("Коза"),
         TConsoleEncoding::Oem866Terminal, false, W("Коза")},
        {"code page 1251 decoded for a UTF-8 terminal", W("Коза") + "\x1b", TConsoleEncoding::Utf8,
         false, "Коза\\x1b"},
        {"byte 98 of code page 1251 is the C1 control U+0098", "\x98", TConsoleEncoding::Utf8,
         false, "\\x98"},
        {"C1 controls of a UTF-8 text", "\xc2\x80\xc2\x9f\xc2\xa0", TConsoleEncoding::Utf8, true,
         "\\x80\\x9f\xc2\xa0"},
        {"a backslash stays", "a\\b", TConsoleEncoding::Utf8, true, "a\\b"},
        {"direction and zero-width characters", "a\u202eb\u200bc\u061cd\ufeff\u2028\u00e9",
         TConsoleEncoding::Utf8, true, "a\\u202eb\\u200bc\\u061cd\\ufeff\\u2028\u00e9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShownName(row.bytes, row.encoding, row.textIsUtf8), row.shown);
    }
}

TEST(ConsoleTask, ReadingStopsOnceTheRefusalIsSettled) {
    auto lines = [](int count, const std::string& line) {
        std::string text;
        for (int i = 0; i < count; ++i) text += line + "\n";
        return text;
    };
    // Each "y" counts 1 and doubles the states: 40 of them with the boat give 2 * 2^40 = 2^41. A
    // count of 0 multiplies by 1, and those lines must not add to the stored characters either. In
    // the endless section the number reaches its ceiling of 2^62 after 61 characters, so reading
    // must end there instead of storing 100000.
    struct {
        const char* name;
        std::string text;
        uint64_t states;
        int maxCharacters;
    } rows[] = {
        {"the section's end comes first: the exact number", "h\n" + lines(40, "y") + "\n*\n",
         uint64_t{1} << 41, 40},
        {"counts of 0 change nothing", "h\n" + lines(40, "y") + lines(100, "z 0") + "\n*\n",
         uint64_t{1} << 41, 40},
        {"an endless section ends at the saturated number", "h\n" + lines(100000, "y"),
         uint64_t{1} << 62, 62},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool solvable = true;
        const TTaskTables tables = ReadText(row.text, &solvable);
        EXPECT_FALSE(solvable);
        EXPECT_EQ(tables.StateCount(), row.states);
        // An upper bound only, since how many characters are kept once the task is known to be too
        // big is left open.
        EXPECT_LE(tables.CharacterCount(), row.maxCharacters);
    }
}
