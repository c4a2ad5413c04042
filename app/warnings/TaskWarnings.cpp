/*
 * Turns a task sheet into warnings placed on the cells of the three task grids, and also tells
 * whether the sheet can be saved and how many moves a solution takes with a wider boat. The
 * warnings come from three passes over one sheet: the analysis of the task read from it, the cells
 * a task file would not give back, and the counts that are no numbers. Marks and the refusal to
 * save share one check and one wording, so they agree. Grid texts are first converted to a sheet,
 * and the stop is looked at between the steps.
 */
#include "app/warnings/TaskWarnings.h"

#include <QCoreApplication>
#include <algorithm>
#include <initializer_list>

#include "app/common/Language.h"
#include "app/grid/TaskText.h"
#include "core/Words.h"
#include "solver/CodePage.h"
#include "solver/Lint.h"
#include "solver/SolveTask.h"

namespace {

// The texts' own translation context.
struct TWords {
    Q_DECLARE_TR_FUNCTIONS(TaskWarnings)
};

// Where a warning points: its grid and row (1 is the first row below the header).
struct TOrigin {
    // 0 characters, 1 boat, 2 rules: also the index into TGridWarnings.
    int Grid = 0;
    int Row = 1;
};

// The sheet's entries are numbered by their rows; the kind of a warning tells its table, and an
// unknown name that belongs to no rule stands in a boat row.
TOrigin OriginOf(const TWarning& warning) {
    switch (warning.Kind) {
        case TWarningKind::DuplicateName:
        case TWarningKind::ZeroCount:
            return {0, warning.Line};
        case TWarningKind::RowGivesNoLoad:
            return {1, warning.Line};
        case TWarningKind::UnknownName:
            // A negative Rule means the name belongs to no rule, so Line counts boat rows;
            // otherwise it counts rule rows.
            return {warning.Rule < 0 ? 1 : 2, warning.Line};
        case TWarningKind::RuleNeverApplies:
        case TWarningKind::RuleAgainstItself:
        case TWarningKind::StartBreaksRule:
            break;
    }
    return {2, warning.Line};
}

QString Text(std::string_view bytes) { return CellText(std::string(bytes)); }

// The first cell whose trimmed text equals the name, so a name standing twice in a row is marked
// once. Without a match the warning falls on column 0.
template <typename TRow>
int ColumnOf(const TRow& cells, const std::string& name) {
    for (size_t col = 0; col < cells.size(); ++col) {
        if (Trim(cells[col]) == name) return static_cast<int>(col);
    }
    return 0;
}

// The names in a warning are code page 1251 bytes and must become UTF-8 before they go into the
// text.
QString Wording(const TWarning& warning, TLanguage language) {
    return Shown(CellWarningText(warning, Utf8FromCodePage(warning.Name, TCodePage::Cp1251),
                                 Utf8FromCodePage(warning.Nearest, TCodePage::Cp1251), language));
}

// Whether a character of code 0 to 32 stands inside the text (trimmed, none is at its ends).
bool HasInnerBlank(std::string_view trimmed) {
    // Without the cast, Cyrillic letters of code page 1251 (codes above 127) would be negative
    // where char is signed, and would pass for blanks.
    return std::any_of(trimmed.begin(), trimmed.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// A count text that is not empty yet reads as no number: Solve and Save take it as 1.
bool CountIsNoNumber(std::string_view count) {
    // Two different fallbacks tell a real 1 from a failed reading: "1" gives 1 and 1, "abc" gives
    // 1 and 2, "5" gives 5 and 5. Only "abc" passes both tests.
    return !Trim(count).empty() && TrimToInt(count, 1) == 1 && TrimToInt(count, 2) == 2;
}

// Adds at most one reason per cell, the first that fits: "#a b" is reported for its blank, not for
// its "#". `index` counts from 0 and is stored as a row from 1; `lineStart` is the column whose
// text begins the line in the file.
void CellsOutOfTheFile(std::vector<TUnstorableCell>& found, int grid, size_t index, const auto& row,
                       std::initializer_list<size_t> cols, size_t lineStart) {
    using TWhy = TUnstorableCell::TWhy;
    for (const size_t col : cols) {
        const std::string_view text = Trim(row[col]);
        if (text.empty()) continue;
        const auto add = [&](TWhy why) {
            found.push_back(
                {grid, static_cast<int>(index) + 1, static_cast<int>(col), why, Text(text)});
        };
        if (HasInnerBlank(text)) {
            add(TWhy::Blank);
        } else if (col == lineStart && text.front() == '#') {
            add(TWhy::Hash);
        } else if (grid == 1 && text.front() == '*' && text != "*") {
            // A lone "*" passes; "*a" does not.
            add(TWhy::Star);
        }
    }
}

}  // namespace

std::vector<TUnstorableCell> UnstorableCells(const TTaskSheet& sheet) {
    std::vector<TUnstorableCell> found;
    for (size_t i = 0; i < sheet.Characters.size(); ++i) {
        if (Trim(sheet.Characters[i][0]).empty()) continue;
        CellsOutOfTheFile(found, 0, i, sheet.Characters[i], {0}, 0);
    }
    for (size_t i = 0; i < sheet.Boat.size(); ++i) {
        const auto& row = sheet.Boat[i];
        // Empty seats vanish from the line: its first filled seat begins it.
        size_t first = 0;
        while (first < row.size() && Trim(row[first]).empty()) ++first;
        // For the seats "", "#a", "#b" the line begins at column 1: "#a" is reported and "#b" is
        // not. A row with no filled seat is skipped.
        if (first == row.size()) continue;
        for (size_t col = 0; col < row.size(); ++col)
            CellsOutOfTheFile(found, 1, i, row, {col}, first);
    }
    for (size_t i = 0; i < sheet.Rules.size(); ++i) {
        const auto& row = sheet.Rules[i];
        // A rule row counts only when its cells 0 and 2 are both filled; otherwise none of its
        // cells is checked.
        if (Trim(row[0]).empty() || Trim(row[2]).empty()) continue;
        CellsOutOfTheFile(found, 2, i, row, {0, 1, 2, 3}, 0);
    }
    return found;
}

QString UnstorableWording(const TUnstorableCell& cell) {
    switch (cell.Why) {
        case TUnstorableCell::TWhy::Blank: {
            QString joined = cell.Text;
            for (QChar& c : joined) {
                if (c.unicode() <= 32) c = QLatin1Char('_');
            }
            // A text with both a space and a control character gets the wording about spaces. The
            // suggestion replaces each such character by itself: "a b" becomes "a_b".
            return cell.Text.contains(QLatin1Char(' '))
                       ? TWords::tr(
                             "В файле задачи пробел разделяет слова: «%1» не сохранится. "
                             "Напишите, например, «%2».")
                             .arg(cell.Text, joined)
                       : TWords::tr(
                             "Управляющий символ внутри «%1»: такой текст не сохранится "
                             "в файле задачи. Напишите, например, «%2».")
                             .arg(cell.Text, joined);
        }
        case TUnstorableCell::TWhy::Hash:
            return TWords::tr(
                       "В файле задачи строка, начинающаяся с «#», заканчивает таблицу: "
                       "«%1» не сохранится.")
                .arg(cell.Text);
        case TUnstorableCell::TWhy::Star:
            return TWords::tr(
                       "Место, начинающееся с «*», ferrywise-con читает как «(любой)»: "
                       "«%1» не сохранится.")
                .arg(cell.Text);
    }
    return {};
}

std::optional<QString> StorageRefusal(const TTaskSheet& sheet) {
    const std::vector<TUnstorableCell> cells = UnstorableCells(sheet);
    if (cells.empty()) return std::nullopt;
    const std::array<QString, 3> tables{
        TWords::tr("Персонажи"), TWords::tr("Кто может управлять лодкой"), TWords::tr("Правила")};
    const TUnstorableCell& first = cells.front();
    // The row number goes in first, then both texts in one call: a "%2" typed into a cell is then
    // left as it is, where chained calls would take it for a place to fill.
    return TWords::tr("Строка %1 таблицы «%2»: %3\n\nЗадача не сохранена.")
        .arg(first.Row)
        .arg(tables[static_cast<size_t>(first.Grid)], UnstorableWording(first));
}

// The three passes append one after another, so a grid's list is not in row order and one cell may
// occur several times; TableWarnings sorts the lists afterwards.
TGridWarnings SheetWarnings(const TTaskSheet& sheet) {
    const TTaskSource source = ReadSheet(sheet);
    TGridWarnings shown;
    const TLanguage language = ShownLanguage();
    for (const TWarning& warning : LintTask(source)) {
        const TOrigin origin = OriginOf(warning);
        const auto row = static_cast<size_t>(origin.Row - 1);
        int col = 0;
        // An unknown name is marked on the cell that holds it and a zero count on the count
        // column; the other kinds go on the first column of their row.
        if (warning.Kind == TWarningKind::UnknownName) {
            col = origin.Grid == 1 ? ColumnOf(sheet.Boat.at(row), warning.Name)
                                   : ColumnOf(sheet.Rules.at(row), warning.Name);
        } else if (warning.Kind == TWarningKind::ZeroCount) {
            col = 1;
        }
        shown[static_cast<size_t>(origin.Grid)].push_back(
            {origin.Row, col, Wording(warning, language)});
    }
    for (const TUnstorableCell& cell : UnstorableCells(sheet)) {
        shown[static_cast<size_t>(cell.Grid)].push_back(
            {cell.Row, cell.Col, UnstorableWording(cell)});
    }
    for (size_t i = 0; i < sheet.Characters.size(); ++i) {
        const auto& row = sheet.Characters[i];
        // A count is looked at only beside a filled name. "abc" as the count in the second row
        // gives a warning at row 2, column 1.
        if (Trim(row[0]).empty() || !CountIsNoNumber(row[1])) continue;
        shown[0].push_back({static_cast<int>(i) + 1, 1,
                            TWords::tr("«%1» — не число: задача считает количество равным 1.")
                                .arg(Text(Trim(row[1])))});
    }
    return shown;
}

std::optional<TGridWarnings> TableWarnings(const TGridTexts& texts, const TShownSeats& seats,
                                           const TStopToken& stop) {
    const TSheetOfTexts converted = SheetOf(texts, seats, stop);
    if (!converted.Sheet || stop.StopRequested()) return std::nullopt;
    TGridWarnings warnings = SheetWarnings(*converted.Sheet);
    // SheetWarnings does not take the stop, so a request made while it runs is noticed only here.
    if (stop.StopRequested()) return std::nullopt;
    // In the order the marks are written, so the window need not sort them.
    for (std::vector<TCellWarning>& grid : warnings) SortByCell(grid);
    return warnings;
}

std::optional<uint32_t> WiderBoatInTable(const TTaskSheet& sheet, TStopToken stop,
                                         const TProgressCallback& progress) {
    // The loop reads `sheet` and appends to this copy, so the rows being walked stay put and an
    // added row is not widened again.
    TTaskSheet wider = sheet;
    bool widened = false;
    for (const TTaskSheet::TBoatRow& row : sheet.Boat) {
        const auto isEmpty = [](const std::string& seat) { return Trim(seat).empty(); };
        const auto empty = std::find_if(row.begin(), row.end(), isEmpty);
        // A row without seats is no boat row; a full one has no room.
        if (empty == row.end() || std::all_of(row.begin(), row.end(), isEmpty)) continue;
        TTaskSheet::TBoatRow more = row;
        // Only the first empty seat is filled: "A", "", "" adds a row with "A", AnySeat(), "" and
        // leaves the last seat empty.
        more[static_cast<size_t>(empty - row.begin())] = AnySeat();
        wider.Boat.push_back(std::move(more));
        widened = true;
    }
    // With no row added the task is the one already given, so the search is spared.
    if (!widened) return std::nullopt;
    TSolver solver;
    solver.SetProgress(progress);
    const TSheetSolution solution = SolveSheet(wider, solver, std::move(stop));
    if (solution.Result.Kind != TOutcomeKind::Solution) return std::nullopt;
    return static_cast<uint32_t>(solution.Result.Moves.size());
}
