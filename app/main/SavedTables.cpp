#include "app/main/SavedTables.h"

#include <algorithm>

namespace {

constexpr std::array<int, 3> Columns{2, 3, 4};

// A table's cells without the rows of empty cells at its end.
QStringList WithoutEmptyEnd(QStringList cells, int columns) {
    while (cells.size() >= columns &&
           std::all_of(cells.end() - columns, cells.end(),
                       [](const QString& cell) { return cell.isEmpty(); })) {
        cells.resize(cells.size() - columns);
    }
    return cells;
}

std::array<QStringList, 3> Normal(const TGridTexts& texts) {
    return {WithoutEmptyEnd(texts.Characters, Columns[0]), WithoutEmptyEnd(texts.Boat, Columns[1]),
            WithoutEmptyEnd(texts.Rules, Columns[2])};
}

}  // namespace

void TSavedTables::Mark(const TGridTexts& texts) { Tables = Normal(texts); }

bool TSavedTables::Differs(const TGridTexts& texts) const { return Normal(texts) != Tables; }
