#include "app/main/SavedTables.h"

#include <algorithm>

namespace {

constexpr int CharacterColumns = 2;
constexpr int RuleColumns = 4;

// A table's cells without the rows of empty cells at its end.
QStringList WithoutEmptyEnd(QStringList cells, int columns) {
    while (cells.size() >= columns &&
           std::all_of(cells.end() - columns, cells.end(),
                       [](const QString& cell) { return cell.isEmpty(); })) {
        cells.resize(cells.size() - columns);
    }
    return cells;
}

// The boat's cells without the empty seat columns past the third, so that a seat column added
// and left empty is no change.
QStringList BoatSeats(const TGridTexts& texts) {
    const int cols = texts.BoatSeats;
    int used = DefaultBoatSeats;
    for (qsizetype i = 0; i < texts.Boat.size(); ++i) {
        if (!texts.Boat[i].isEmpty()) used = std::max(used, static_cast<int>(i % cols) + 1);
    }
    if (used == cols) return WithoutEmptyEnd(texts.Boat, cols);
    QStringList cells;
    for (qsizetype row = 0; row + cols <= texts.Boat.size(); row += cols) {
        cells += texts.Boat.mid(row, used);
    }
    return WithoutEmptyEnd(cells, used);
}

std::array<QStringList, 3> Normal(const TGridTexts& texts) {
    return {WithoutEmptyEnd(texts.Characters, CharacterColumns), BoatSeats(texts),
            WithoutEmptyEnd(texts.Rules, RuleColumns)};
}

}  // namespace

void TSavedTables::Mark(const TGridTexts& texts) { Tables = Normal(texts); }

bool TSavedTables::Differs(const TGridTexts& texts) const { return Normal(texts) != Tables; }
