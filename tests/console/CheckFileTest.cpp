/*
 * Feeds texts to TCheckFileReader through a TLineReader and compares the crossings it yields, or
 * the fault it stops at, with the expected ones. `Read` calls Next until nothing comes and then
 * asks Fault whether the text ended or a line was refused. `Out` and `Back` build the expected
 * crossings in the reader's own form, with passengers ordered by character number and counted.
 * Most tests go through `Read`; the one on length bounds drives the reader itself, as it needs its
 * own counts and the limits the reader reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/CheckFile.h"
#include "solver/TextFile.h"
#include "support/TestText.h"

namespace {

using TKind = TCheckFileFault::TKind;

// The names of the wolf, goat and cabbage, as a code page 1251 task holds them.
// A per-character list: element 0 is the boat's.
const std::vector<std::string> Names{"", W("Волк"), W("Коза"), W("Капуста")};

// Every crossing of the file, or the first line refused.
std::variant<std::vector<TCheckedCrossing>, TCheckFileFault> Read(
    const std::string& text, const std::vector<std::string>& names = Names) {
    TLineReader lines{std::string_view(text)};
    // Each count is 1, yet " > Коза Коза" is read below as two passengers: the reader does not
    // refuse a crossing for exceeding the counts. They matter for the length a line may have.
    const std::vector<int64_t> counts(names.size(), 1);
    TCheckFileReader reader(lines, names, counts);
    std::vector<TCheckedCrossing> crossings;
    while (std::optional<TCheckedCrossing> crossing = reader.Next()) {
        crossings.push_back(std::move(*crossing));
    }
    // Next returns nothing both at the end of the text and at a refused line, so only Fault tells
    // them apart. On a fault the crossings read before it are dropped.
    if (reader.Fault()) return *reader.Fault();
    return crossings;
}

// A crossing of the passengers named, one character number per passenger.
TCheckedCrossing Crossing(bool outwards, uint64_t line, std::vector<int32_t> named) {
    // Sorting brings equal numbers together, so the loop needs to look only at the last entry. {2,
    // 1} becomes one passenger each of 1 and 2, while {2, 2} opens a single entry for 2 and raises
    // its count to 2.
    std::sort(named.begin(), named.end());
    TCheckedCrossing crossing{outwards, {}, line};
    for (const int32_t k : named) {
        if (crossing.Passengers.empty() || crossing.Passengers.back().Character != k) {
            crossing.Passengers.push_back({k, 0});
        }
        ++crossing.Passengers.back().Count;
    }
    return crossing;
}
TCheckedCrossing Out(uint64_t line, std::vector<int32_t> passengers) {
    return Crossing(true, line, std::move(passengers));
}
TCheckedCrossing Back(uint64_t line, std::vector<int32_t> passengers) {
    return Crossing(false, line, std::move(passengers));
}

}  // namespace

TEST(CheckFile, ReadsCrossingsAndSkipsOtherLines) {
    using TCrossings = std::vector<TCheckedCrossing>;
    struct {
        const char* name;
        std::string text;
        TCrossings expected;
    } rows[] = {
        {"the program's own output, code page 866 header and CR LF",
         Cp866("Найдено решение из 3 ходов") + "\r\n > " + W("Коза") + "\r\n <\r\n > " + W("Волк") +
             " " + W("Капуста") + "\r\n",
         TCrossings{Out(2, {2}), Back(3, {}), Out(4, {1, 3})}},
        {"names in UTF-8 for a code page 1251 task", " > Коза\n < Коза\n",
         TCrossings{Out(1, {2}), Back(2, {2})}},
        {"a byte order mark before the first line", "\xEF\xBB\xBF > Коза\n",
         TCrossings{Out(1, {2})}},
        {"arrows without the leading blank, or with more", "> " + W("Коза") + "\n   <\n",
         TCrossings{Out(1, {2}), Back(2, {})}},
        {"doubled and trailing blanks between names", " > Волк  Коза \n",
         TCrossings{Out(1, {1, 2})}},
        {"a name twice is two passengers", " > Коза Коза\n", TCrossings{Out(1, {2, 2})}},
        {"other lines, numbers and blank lines are skipped",
         "Решение 1\n\n 1 -> Коза\nx > y\n > Коза\n", TCrossings{Out(5, {2})}},
        {"a file without crossings", "nothing here\n", TCrossings{}},
        {"an empty file", "", TCrossings{}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = Read(row.text);
        // The check must stop the test here, as std::get throws when the variant holds the other
        // type.
        ASSERT_TRUE(std::holds_alternative<TCrossings>(result));
        EXPECT_EQ(std::get<TCrossings>(result), row.expected);
    }
}

TEST(CheckFile, NamesAreMatchedInEitherEncodingAndTheFirstOfTwinsWins) {
    // Characters 2 and 3 share a name, and the file's "Коза" must give 2. The line below mixes the
    // encodings, one name in code page 1251 and the other in UTF-8, so the match is made name by
    // name and not for the file as a whole.
    const std::vector<std::string> utf8Names{"", "Волк", "Коза", "Коза"};
    const auto fromCp1251 = Read(" > " + W("Коза") + " Волк\n", utf8Names);
    ASSERT_TRUE(std::holds_alternative<std::vector<TCheckedCrossing>>(fromCp1251));
    EXPECT_EQ(std::get<std::vector<TCheckedCrossing>>(fromCp1251),
              std::vector<TCheckedCrossing>{Out(1, {2, 1})});
}

TEST(CheckFile, AnEmptyNameCountsOnlyWhenACharacterBearsIt) {
    // Character 2 has the empty name. One blank belongs to the arrow: in " > " an empty name
    // follows it, which is passenger 2, and in " >  A" the empty name stands before the second
    // blank, giving 2 and then 1.
    const auto result = Read(" > \n >  A\n", {"", "A", ""});
    ASSERT_TRUE(std::holds_alternative<std::vector<TCheckedCrossing>>(result));
    EXPECT_EQ(std::get<std::vector<TCheckedCrossing>>(result),
              (std::vector<TCheckedCrossing>{Out(1, {2}), Out(2, {2, 1})}));
    // The boat's element of the name list bears no name.
    const auto without = Read(" >  A\n", {"", "A"});
    ASSERT_TRUE(std::holds_alternative<std::vector<TCheckedCrossing>>(without));
    EXPECT_EQ(std::get<std::vector<TCheckedCrossing>>(without),
              (std::vector<TCheckedCrossing>{Out(1, {1})}));
}

// The text of a fault is the name as the file spells it, or, when no blank follows the arrow, all
// that stands after the arrow: " >> Коза" gives "> Коза". Names are compared exactly, so a
// different case or a Latin letter that looks the same makes an unknown name.
TEST(CheckFile, BadLinesNameTheirLineAndText) {
    struct {
        const char* name;
        std::string text;
        TCheckFileFault expected;
    } rows[] = {
        {"an unknown name", "header\n > Коза\n < Вилк\n", {TKind::UnknownName, 3, "Вилк"}},
        {"an unknown name after known ones",
         " > Волк Козa\n",
         {TKind::UnknownName, 1, "Козa"}},  // a Latin "a"
        {"case matters", " > коза\n", {TKind::UnknownName, 1, "коза"}},
        {"the arrow runs into the name", "\n\n >Коза\n", {TKind::NoBlankAfterArrow, 3, "Коза"}},
        {"a doubled arrow", " >> Коза\n", {TKind::NoBlankAfterArrow, 1, "> Коза"}},
        {"a tab after the arrow", " >\tКоза\n", {TKind::NoBlankAfterArrow, 1, "\tКоза"}},
        {"the first bad line is reported", " > X\n > Y\n", {TKind::UnknownName, 1, "X"}},
        {"bytes of neither encoding", " > \xFF\xFE\n", {TKind::UnknownName, 1, "\xFF\xFE"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = Read(row.text);
        ASSERT_TRUE(std::holds_alternative<TCheckFileFault>(result));
        EXPECT_EQ(std::get<TCheckFileFault>(result), row.expected);
    }
}

TEST(CheckFile, LinesAreBoundedByTheLongestCrossingTheTaskAllows) {
    // 200,000 missionaries written in UTF-8 for a code page 1251 task: a line of megabytes.
    std::string line = " >";
    // In UTF-8 each name takes 18 bytes and its blank one more, so the line has 2 + 200,000 × 19 =
    // 3,800,002 bytes. The task's own spelling takes 9 bytes a name, so a bound reckoned from that
    // alone would refuse a valid line.
    for (int i = 0; i < 200000; ++i) line += " Миссионер";
    const std::vector<std::string> names{"", W("Миссионер")};
    // The same line is read twice: with 200,000 missionaries in the task it is a valid crossing,
    // with one it is longer than any crossing could be.
    for (const int64_t count : {200000, 1}) {
        SCOPED_TRACE(count);
        TLineReader lines{std::string_view(line)};
        const std::vector<int64_t> counts{0, count};
        TCheckFileReader reader(lines, names, counts);
        const std::optional<TCheckedCrossing> crossing = reader.Next();
        if (count > 1) {
            ASSERT_TRUE(crossing);
            // Repeated names are gathered into one entry with a count, not 200,000 entries.
            EXPECT_EQ(crossing->Passengers, (std::vector<TPassengers>{{1, 200000}}));
            EXPECT_FALSE(reader.Fault());
        } else {
            EXPECT_FALSE(crossing);
            ASSERT_TRUE(reader.Fault());
            EXPECT_LT(reader.MaxLineBytes(), line.size());
            // The fault carries the bound that was passed and no text of the line.
            EXPECT_EQ(*reader.Fault(),
                      (TCheckFileFault{TKind::LineTooLong, 1, {}, reader.MaxLineBytes()}));
        }
        // Nothing more comes after the end of the text, nor after a fault: the reader does not go
        // on past a refused line.
        EXPECT_FALSE(reader.Next());
    }

    // A name longer than any of the task is refused before it ends, shown by its beginning.
    const std::string longName(100000, 'x');
    TLineReader lines{std::string_view(" > " + W("Коза") + " " + longName + "\n")};
    const std::vector<int64_t> counts(Names.size(), 1);
    TCheckFileReader reader(lines, Names, counts);
    EXPECT_FALSE(reader.Next());
    ASSERT_TRUE(reader.Fault());
    EXPECT_EQ(reader.Fault()->Kind, TKind::UnknownName);
    EXPECT_EQ(reader.Fault()->Token, longName.substr(0, reader.MaxTokenBytes()));
}
