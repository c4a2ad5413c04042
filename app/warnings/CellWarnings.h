#pragma once

// Warnings shown where the mistake is: a tinted cell with a small sign, and the warning as the
// cell's tooltip. They never block typing, solving or saving.

#include <QDeadlineTimer>
#include <QList>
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

/// Orders warnings by their cell, row after row, keeping the order of those on one cell.
void SortByCell(std::vector<TCellWarning>& warnings);

/// The marks of one grid. They sit on the cells, so a row inserted or deleted above a mark
/// moves it with its row; Show then puts the marks right.
///
/// Marks may also be shown a part at a time (Begin, then Continue until it returns true), so
/// that many of them never hold the window up for long. The grid's rows and texts must not
/// change between Begin and the last Continue; after such a change, leave the rest and Begin
/// again.
class TCellMarks {
public:
    explicit TCellMarks(TEditGrid& grid);

    /// Marks the cells named in `warnings` (several on one cell share its tooltip, one per line)
    /// and takes the mark off every other cell. Only the cells whose mark changes are written,
    /// so a large grid with few warnings takes as little time as a small one.
    void Show(std::vector<TCellWarning> warnings);
    void Begin(std::vector<TCellWarning> warnings);
    /// Goes on until the deadline; true once every mark is shown.
    [[nodiscard]] bool Continue(QDeadlineTimer deadline);

    /// The roles a mark sets; a change of these alone leaves the cell's text as it was.
    [[nodiscard]] static QList<int> Roles();

private:
    [[nodiscard]] bool Wanted(int modelRow, int col) const;

    TEditGrid& Grid;
    QPixmap Sign;
    /// Every cell that may carry a mark, where the model keeps it as rows come and go.
    std::vector<QPersistentModelIndex> Marked;
    /// Those of an earlier Show, still to be looked at.
    std::vector<QPersistentModelIndex> Earlier;
    size_t EarlierDone = 0;
    /// The warnings being shown, by cell.
    std::vector<TCellWarning> Wanting;
    size_t WantingDone = 0;
};

/// The warning text a cell carries, empty when it has none.
[[nodiscard]] QString CellWarning(const TEditGrid& grid, int col, int row);
