/*
 * Words the solver's findings for the user: lint warnings placed on grid cells, rule texts, and
 * the reasons why a task cannot be solved. TableWarnings converts the grid texts to a sheet and
 * hands it to SheetWarnings, which reads and lints it, finds the grid, row and column of each
 * warning and adds the wording. ExplanationLines works separately, on a finished analysis and on
 * names and rules prepared by the caller. The functions share no changing state.
 */
#include "app/TaskWarnings.h"

#include <QCoreApplication>

#include "app/TaskText.h"
#include "solver/Lint.h"

namespace {

// The texts' own translation context.
struct TWords {
    // The macro supplies the static tr() that the free functions below call.
    Q_DECLARE_TR_FUNCTIONS(TaskWarnings)
};

// Where a warning points: its grid and row (1 is the first row below the header).
struct TOrigin {
    // 0 is the characters grid, 1 the boat, 2 the rules: the index order of TGridWarnings.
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
            // A Rule of -1 gives grid 1, the boat; a Rule of 0 or more gives grid 2.
            return {warning.Rule < 0 ? 1 : 2, warning.Line};
        case TWarningKind::RuleNeverApplies:
        case TWarningKind::RuleAgainstItself:
        case TWarningKind::StartBreaksRule:
            break;
    }
    return {2, warning.Line};
}

QString Text(std::string_view bytes) { return CellText(std::string(bytes)); }

// Finds the leftmost cell whose trimmed text equals `name`; with no match the mark goes to the
// row's first cell, column 0.
template <typename TRow>
int ColumnOf(const TRow& cells, const std::string& name) {
    for (size_t col = 0; col < cells.size(); ++col) {
        if (Trim(cells[col]) == name) return static_cast<int>(col);
    }
    return 0;
}

QString Wording(const TWarning& warning) {
    switch (warning.Kind) {
        case TWarningKind::UnknownName:
            return warning.Nearest.empty()
                       ? TWords::tr("«%1» нет в таблице персонажей.").arg(Text(warning.Name))
                       : TWords::tr("«%1» нет в таблице персонажей; может быть, «%2»?")
                             .arg(Text(warning.Name), Text(warning.Nearest));
        case TWarningKind::DuplicateName:
            return TWords::tr("«%1» уже есть выше: эта строка не используется.")
                .arg(Text(warning.Name));
        case TWarningKind::ZeroCount:
            return TWords::tr("Количество 0: «%1» не участвует в переправе.")
                .arg(Text(warning.Name));
        case TWarningKind::RuleNeverApplies:
            return TWords::tr("Это правило никогда не действует.");
        case TWarningKind::RuleAgainstItself:
            return TWords::tr(
                "Персонаж в паре с самим собой: он может быть на берегу только вместе с "
                "нейтрализатором (если его нет — с лодкой).");
        case TWarningKind::RowGivesNoLoad:
            return TWords::tr("Эта строка не даёт лодке ни одного состава.");
        case TWarningKind::StartBreaksRule:
            return TWords::tr(
                "Уже в начале все стоят на одном берегу вопреки этому правилу "
                "(начальное положение не проверяется).");
    }
    return {};
}

}  // namespace

QStringList RuleTexts(const TTaskSheet& sheet) {
    QStringList texts;
    for (const auto& row : sheet.Rules) {
        // Skipped rows leave no gap, so a text's index counts the kept rules and not the sheet's
        // rows: with row 0 blank, row 1 becomes index 0.
        if (Trim(row[0]).empty() || Trim(row[2]).empty()) continue;
        const QString relation = Trim(row[1]).empty() ? QStringLiteral("x") : Text(Trim(row[1]));
        // One arg call with three values fills the places together, so a percent sign in a name is
        // not taken for a placeholder.
        QString text =
            QStringLiteral("%1 %2 %3").arg(Text(Trim(row[0])), relation, Text(Trim(row[2])));
        if (!Trim(row[3]).empty()) text += QStringLiteral(" : ") + Text(Trim(row[3]));
        texts << text;
    }
    return texts;
}

TGridWarnings SheetWarnings(const TTaskSheet& sheet) {
    const TTaskSource source = ReadSheet(sheet);
    TGridWarnings shown;
    for (const TWarning& warning : LintTask(source)) {
        const TOrigin origin = OriginOf(warning);
        // Rows count from 1 below the header, so grid row 1 is sheet index 0; the .at calls below
        // throw if a row lies outside its table.
        const auto row = static_cast<size_t>(origin.Row - 1);
        int col = 0;
        if (warning.Kind == TWarningKind::UnknownName) {
            col = origin.Grid == 1 ? ColumnOf(sheet.Boat.at(row), warning.Name)
                                   : ColumnOf(sheet.Rules.at(row), warning.Name);
        } else if (warning.Kind == TWarningKind::ZeroCount) {
            // The count stands in the second column of the characters grid.
            col = 1;
        }
        shown[static_cast<size_t>(origin.Grid)].push_back({origin.Row, col, Wording(warning)});
    }
    return shown;
}

std::optional<TGridWarnings> TableWarnings(const TGridTexts& texts, const TShownSeats& seats,
                                           const std::stop_token& stop) {
    const TSheetOfTexts converted = SheetOf(texts, seats, stop);
    if (!converted.Sheet || stop.stop_requested()) return std::nullopt;
    TGridWarnings warnings = SheetWarnings(*converted.Sheet);
    // SheetWarnings takes no stop token, so a request made while it ran is noticed only here.
    if (stop.stop_requested()) return std::nullopt;
    // In the order the marks are written, so the window need not sort them.
    for (std::vector<TCellWarning>& grid : warnings) SortByCell(grid);
    return warnings;
}

QStringList ExplanationLines(const TExplanation& explanation, const QStringList& names,
                             const QStringList& rules) {
    QStringList lines;
    // An unfinished analysis or a solvable task gives no lines, and WarningText then adds nothing.
    if (explanation.Status != TAnalysisStatus::Done || explanation.Solvable) return lines;
    if (!explanation.StuckCharacters.empty()) {
        QStringList stuck;
        for (const int32_t k : explanation.StuckCharacters) {
            // Character numbers start at 1; one outside the list is left out.
            if (k >= 1 && k <= names.size()) stuck << names[k - 1];
        }
        lines << TWords::tr("Никогда не попадут на другой берег: %1.")
                     .arg(stuck.join(QStringLiteral(", ")));
    }
    for (const TRuleRepair& repair : explanation.RuleRepairs) {
        // Rule counts from 0. Without a matching text its number counted from 1 stands in: Rule 3
        // with two texts reads 4.
        const QString rule = repair.Rule >= 0 && repair.Rule < rules.size()
                                 ? rules[repair.Rule]
                                 : QString::number(repair.Rule + 1);
        lines << TWords::tr("Без правила «%1» решение есть, ходов: %2.")
                     .arg(rule)
                     .arg(repair.Crossings);
    }
    if (explanation.WiderBoatCrossings) {
        lines << TWords::tr("С ещё одним местом в лодке решение есть, ходов: %1.")
                     .arg(*explanation.WiderBoatCrossings);
    }
    return lines;
}
