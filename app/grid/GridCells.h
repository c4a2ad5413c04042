#pragma once

// The texts of a task grid's cells as one list, row after row, as the undo of whole tables and
// the look for warnings take them.

#include <QList>
#include <QStringList>

class TEditGrid;

/// Appends the cells of model rows `first` up to `last` (excluded) of `grid`, row after row.
/// Copies no characters: the list shares them with the cells.
void AppendCells(const TEditGrid& grid, int first, int last, QStringList& cells);

/// Every cell below the grid's header row, row after row.
[[nodiscard]] QStringList GridCells(const TEditGrid& grid);

/// Whether a change of these roles of a cell can change its text; a change of the warning marks
/// alone does not.
[[nodiscard]] bool IsTextChange(const QList<int>& roles);
