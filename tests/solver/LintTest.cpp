/*
 * Checks the warnings given for a task sheet, from the typed cells to the finished list. ReadSheet
 * turns the sheet into a task source with row numbers, and LintTask judges that source, so the
 * first test covers both steps together and the second looks at the reading alone. Lines count
 * from 1 within their own table, while rule numbers count from 0 and are -1 for a warning that is
 * not about a rule.
 */
#include <gtest/gtest.h>

#include "solver/Lint.h"
#include "solver/SolveTask.h"
#include "support/TestText.h"

namespace {

using TKind = TWarningKind;

}  // namespace

// GoogleTest finds this printer by argument-dependent lookup, so it must stand beside the type and
// not in the unnamed namespace; otherwise a failed comparison would show raw bytes.
void PrintTo(const TWarning& warning, std::ostream* out) {
    *out << "{kind " << static_cast<int>(warning.Kind) << ", line " << warning.Line << ", \""
         << warning.Name << "\", nearest \"" << warning.Nearest << "\", rule " << warning.Rule
         << "}";
}

namespace {}  // namespace

TEST(Lint, WarnsAboutWhatTheAuthorProbablyDidNotMean) {
    struct TRow {
        const char* Name;
        TTaskSheet Sheet;
        std::vector<TWarning> Expected;
    };
    const std::string wolf = W("Волк");
    const std::string goat = W("Коза");
    // In the last row 2 M against 3 C break ">=" at once, boat or no boat. The second rule is not
    // reported because the boat is at the start and neutralizes it, but the third needs N, whose
    // count is 0. In the row before, with one A and no B, "A", "A" and "*", "*" both lack a second
    // passenger, and only the boatman's row gives a load.
    const std::vector<TRow> rows = {
        {"a sound task",
         {{{wolf, "1"}, {goat, "1"}}, {{BoatmanSeat(), "*", ""}}, {{wolf, "x", goat, ""}}},
         {}},
        {"rules typed in UTF-8 under names in code page 1251",
         {{{wolf, "1"}, {goat, "1"}}, {{BoatmanSeat(), "*", ""}}, {{"Волк", "x", "Коза", ""}}},
         {{TKind::UnknownName, 1, "Волк", wolf, 0}, {TKind::UnknownName, 1, "Коза", goat, 0}}},
        {"a UTF-8 name in the table, code page 1251 in a seat",
         {{{"Волк", "1"}}, {{wolf, "", ""}}, {}},
         {{TKind::UnknownName, 1, wolf, "Волк", -1}}},
        {"case, blanks and a tab",
         {{{"Goat", "1"}, {"Big Wolf", "1"}},
          {{"goat", "", ""}, {"BigWolf", "", ""}, {"Big\tWolf", "", ""}},
          {}},
         {{TKind::UnknownName, 1, "goat", "Goat", -1},
          {TKind::UnknownName, 2, "BigWolf", "Big Wolf", -1},
          {TKind::UnknownName, 3, "Big\tWolf", "Big Wolf", -1}}},
        {"Cyrillic case",
         {{{W("Коза"), "1"}, {W("ёж-ряд"), "1"}}, {{W("КОЗА"), "", ""}, {"ЁЖ-РЯД", "", ""}}, {}},
         {{TKind::UnknownName, 1, W("КОЗА"), W("Коза"), -1},
          {TKind::UnknownName, 2, "ЁЖ-РЯД", W("ёж-ряд"), -1}}},
        {"a name like none",
         {{{"A", "1"}}, {{"*", "", ""}}, {{"A", "x", "Zebra", ""}}},
         {{TKind::UnknownName, 1, "Zebra", "", 0}}},
        {"a duplicate and a count of 0",
         {{{"A", "1"}, {"B", "0"}, {"A", "2"}}, {{"*", "", ""}}, {}},
         {{TKind::ZeroCount, 2, "B", "", -1}, {TKind::DuplicateName, 3, "A", "", -1}}},
        {"rules that never apply, and one against itself that does",
         {{{"A", "1"}, {"B", "1"}},
          {{"*", "", ""}},
          {{"A", "x", "A", ""}, {"A", "x", "B", "B"}, {"B", ">=", "B", ""}, {"B", "x", "B", "A"}}},
         {{TKind::RuleAgainstItself, 1, "", "", 0},
          {TKind::RuleNeverApplies, 2, "", "", 1},
          {TKind::RuleNeverApplies, 3, "", "", 2},
          {TKind::RuleAgainstItself, 4, "", "", 3}}},
        {"rows that give no load",
         {{{"A", "1"}, {"B", "0"}},
          {{"A", "A", ""}, {"B", "", ""}, {"*", "*", ""}, {"A", "*", ""}, {BoatmanSeat(), "", ""}},
          {}},
         {{TKind::ZeroCount, 2, "B", "", -1},
          {TKind::RowGivesNoLoad, 1, "", "", -1},
          {TKind::RowGivesNoLoad, 2, "", "", -1},
          {TKind::RowGivesNoLoad, 3, "", "", -1},
          {TKind::RowGivesNoLoad, 4, "", "", -1}}},
        {"a start that breaks rules",
         {{{"M", "2"}, {"C", "3"}, {"N", "0"}},
          {{"*", "", ""}},
          {{"M", ">=", "C", ""}, {"M", "x", "C", ""}, {"M", "x", "C", "N"}}},
         {{TKind::ZeroCount, 3, "N", "", -1},
          {TKind::StartBreaksRule, 1, "", "", 0},
          {TKind::StartBreaksRule, 3, "", "", 2}}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Whole lists are compared, so an extra warning or another order fails too: those on the
        // character table come before those on boat rows or rules.
        EXPECT_EQ(LintTask(ReadSheet(row.Sheet)), row.Expected);
    }
}

TEST(Lint, SheetRowsAreNumberedInTheirTables) {
    TTaskSheet sheet;
    sheet.Characters = {{"", "1"}, {" A ", "1"}};
    // The empty middle seat is skipped, leaving two seats, and the blanks around the star do not
    // stop it from being a wildcard.
    sheet.Boat = {{"", "", ""}, {" * ", "", "A"}};
    // The first rule lacks its second name and is dropped. The other stays although no character
    // is called Q, since the reader leaves unknown names for the lint to report.
    sheet.Rules = {{"A", "x", "", ""}, {"A", " >= ", "Q", ""}};
    const TTaskSource source = ReadSheet(sheet);
    // The sizes are asserted, not just expected, because the lines after them index the vectors.
    ASSERT_EQ(source.Characters.size(), 1u);
    EXPECT_EQ(source.Characters[0].Name, "A");
    EXPECT_EQ(source.Characters[0].Line, 2);
    ASSERT_EQ(source.Rows.size(), 1u);
    EXPECT_EQ(source.Rows[0].Line, 2);
    ASSERT_EQ(source.Rows[0].Seats.size(), 2u);
    EXPECT_EQ(source.Rows[0].Seats[0].Kind, TTaskSource::TSeat::TKind::Wildcard);
    ASSERT_EQ(source.Rules.size(), 1u);
    EXPECT_TRUE(source.Rules[0].Outnumbering);
    EXPECT_EQ(source.Rules[0].Line, 2);
}
