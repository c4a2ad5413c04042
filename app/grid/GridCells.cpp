/*
 * Flattens grid cells into one list of texts, row by row, and tells text changes from other cell
 * changes.
 */
#include "app/grid/GridCells.h"

#include "app/grid/EditGrid.h"

void AppendCells(const TEditGrid& grid, int first, int last, QStringList& cells) {
    for (int row = first; row < last; ++row) {
        // A cell without an item still adds an empty text, so the list keeps columnCount() entries
        // a row.
        for (int col = 0; col < grid.columnCount(); ++col) {
            const QTableWidgetItem* cell = grid.item(row, col);
            cells << (cell ? cell->text() : QString());
        }
    }
}

QStringList GridCells(const TEditGrid& grid) {
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(grid.rowCount()) * grid.columnCount());
    AppendCells(grid, 0, grid.rowCount(), cells);
    return cells;
}

bool IsTextChange(const QList<int>& roles) {
    // Qt sends an empty role list when any role may have changed, so it counts as a text change.
    return roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
}
