#pragma once

// Warnings shown where the mistake is: a tinted cell with a small sign, and the warning as the
// cell's tooltip. They never block typing, solving or saving.

#include <QPersistentModelIndex>
#include <QPixmap>
#include <QString>
#include <vector>

class TEditGrid;

struct TCellWarning {
    int Row = 1;  ///< as the grid counts rows: 1 is the first row below the header
    int Col = 0;
    QString Text;
};

/// The marks of one grid. They sit on the cells, so a row inserted or deleted above a mark
/// moves it with its row; Show then puts the marks right.
class TCellMarks {
public:
    explicit TCellMarks(TEditGrid& grid);

    /// Marks the cells named in `warnings` (several on one cell share its tooltip, one per line)
    /// and takes the mark off every other cell. Only the cells whose mark changes are touched,
    /// so a large grid with few warnings takes as little time as a small one.
    void Show(const std::vector<TCellWarning>& warnings);

    /// The roles a mark sets; a change of these alone leaves the cell's text as it was.
    [[nodiscard]] static QList<int> Roles();

private:
    TEditGrid& Grid;
    QPixmap Sign;
    /// Every cell that carries a mark, where the model keeps it as rows come and go.
    std::vector<QPersistentModelIndex> Marked;
};

/// The warning text a cell carries, empty when it has none.
[[nodiscard]] QString CellWarning(const TEditGrid& grid, int col, int row);
