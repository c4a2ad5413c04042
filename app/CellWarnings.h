#pragma once

// Warnings shown where the mistake is: a tinted cell with a small sign, and the warning as the
// cell's tooltip. They never block typing, solving or saving.

#include <QString>
#include <vector>

class TEditGrid;

struct TCellWarning {
    int Row = 1;  ///< as the grid counts rows: 1 is the first row below the header
    int Col = 0;
    QString Text;
};

/// Marks the cells named in `warnings` (several on one cell share its tooltip, one per line)
/// and takes the mark off every other cell.
void ShowCellWarnings(TEditGrid& grid, const std::vector<TCellWarning>& warnings);

/// The warning text a cell carries, empty when it has none.
[[nodiscard]] QString CellWarning(const TEditGrid& grid, int col, int row);
