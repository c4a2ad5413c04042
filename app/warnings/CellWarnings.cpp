/*
 * Puts warnings on the grid's cells and takes stale ones off, in slices that a deadline can cut
 * short. Begin queues the cells marked so far and the new warnings; Continue first clears queued
 * cells that no warning wants any more, then writes the wanted ones. Two cursors keep the place
 * between calls, so Continue must be called until it returns true. Show does the same in one go,
 * with a deadline that never expires.
 */
#include "app/warnings/CellWarnings.h"

#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "app/grid/EditGrid.h"

namespace {

// Marks carry this role so that clearing them leaves the cells' other data alone.
constexpr int MarkRole = Qt::UserRole + 17;

const QColor MarkColor(255, 228, 176);

// Cells are written this many at a time between looks at the clock.
constexpr size_t CellsPerCheck = 64;

QPixmap WarningSign() {
    QPixmap sign(12, 12);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(128, 64, 0), 1));
    painter.setBrush(QColor(255, 192, 64));
    painter.drawPolygon(QPolygonF({QPointF(6, 0.5), QPointF(11.5, 11.5), QPointF(0.5, 11.5)}));
    painter.setPen(QPen(QColor(64, 32, 0), 1.5));
    painter.drawLine(QPointF(6, 4), QPointF(6, 8));
    painter.drawPoint(QPointF(6, 10));
    return sign;
}

// A cell that was never given an item is null and counts as unmarked.
bool HasMark(const QTableWidgetItem* cell) { return cell && cell->data(MarkRole).toBool(); }

// The text takes no part in the order, so warnings on one cell compare equal and Wanted can search
// with an empty text.
bool CellBefore(const TCellWarning& a, const TCellWarning& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
}

}  // namespace

void SortByCell(std::vector<TCellWarning>& warnings) {
    if (!std::is_sorted(warnings.begin(), warnings.end(), CellBefore)) {
        // Stability matters: warnings on one cell become the lines of its tooltip in this order.
        std::stable_sort(warnings.begin(), warnings.end(), CellBefore);
    }
}

TCellMarks::TCellMarks(TEditGrid& grid) : Grid(grid), Sign(WarningSign()) {}

QList<int> TCellMarks::Roles() {
    return {MarkRole, Qt::ToolTipRole, Qt::DecorationRole, Qt::BackgroundRole};
}

void TCellMarks::Show(std::vector<TCellWarning> warnings) {
    Begin(std::move(warnings));
    while (!Continue(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
}

void TCellMarks::Begin(std::vector<TCellWarning> warnings) {
    // Marks of a Show left half-way may sit on any cell it had looked at.
    Earlier.insert(Earlier.end(), std::make_move_iterator(Marked.begin()),
                   std::make_move_iterator(Marked.end()));
    Marked.clear();
    EarlierDone = 0;
    SortByCell(warnings);
    Wanting = std::move(warnings);
    WantingDone = 0;
}

bool TCellMarks::Wanted(int modelRow, int col) const {
    // Warnings count rows with the fixed ones included while the model does not, so the offset is
    // added here and taken off again in Continue.
    const TCellWarning key{modelRow + TEditGrid::FixedRows(), col, {}};
    return std::binary_search(Wanting.begin(), Wanting.end(), key, CellBefore);
}

bool TCellMarks::Continue(QDeadlineTimer deadline) {
    // The cells are written quietly and the view hears of them once: a signal per cell would
    // cost more than the marks themselves when there are many.
    int top = Grid.rowCount();
    int bottom = -1;
    const auto touched = [&](int row) {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    };
    size_t sinceCheck = 0;
    const auto timeUp = [&] {
        // The clock is read on every 64th call only, so even a deadline already past lets 63
        // entries through and repeated calls come to an end.
        if (++sinceCheck < CellsPerCheck) return false;
        sinceCheck = 0;
        return deadline.hasExpired();
    };
    {
        const QSignalBlocker quiet(Grid.model());
        for (; EarlierDone < Earlier.size() && !timeUp(); ++EarlierDone) {
            const QPersistentModelIndex& index = Earlier[EarlierDone];
            // An index turns invalid when its row is deleted. A cell still wanted keeps its mark
            // here, and the second loop rewrites it if its text differs.
            if (!index.isValid() || Wanted(index.row(), index.column())) continue;
            QTableWidgetItem* cell = Grid.item(index.row(), index.column());
            if (!HasMark(cell)) continue;
            for (const int role : Roles()) cell->setData(role, QVariant());
            touched(index.row());
        }
        while (EarlierDone == Earlier.size() && WantingDone < Wanting.size() && !timeUp()) {
            const TCellWarning& first = Wanting[WantingDone];
            QString text = first.Text;
            // Moves past the whole group before the clock is looked at again, so a tooltip is
            // never left half joined. Cells (3,1), (3,1), (4,0) give one text of two lines and
            // leave WantingDone at 2.
            while (++WantingDone < Wanting.size() && Wanting[WantingDone].Row == first.Row &&
                   Wanting[WantingDone].Col == first.Col) {
                text += QLatin1Char('\n') + Wanting[WantingDone].Text;
            }
            const int row = first.Row - TEditGrid::FixedRows();
            if (row < 0 || row >= Grid.rowCount() || first.Col < 0 ||
                first.Col >= Grid.columnCount()) {
                continue;
            }
            QTableWidgetItem* cell = Grid.item(row, first.Col);
            // Noted before the unchanged mark is skipped below; otherwise the next Begin would not
            // know of this cell and its mark could never be cleared.
            Marked.emplace_back(Grid.model()->index(row, first.Col));
            if (HasMark(cell) && cell->data(Qt::ToolTipRole).toString() == text) continue;
            if (!cell) Grid.setItem(row, first.Col, cell = new QTableWidgetItem);
            cell->setData(MarkRole, true);
            cell->setData(Qt::ToolTipRole, text);
            cell->setData(Qt::DecorationRole, Sign);
            cell->setData(Qt::BackgroundRole, MarkColor);
            touched(row);
        }
    }
    if (bottom >= top) {
        // Sent after the blocker's scope has ended, or it would be swallowed too. One range spans
        // all touched rows: rows 2 and 9 announce 2 to 9. The roles let listeners tell marks from
        // edited text.
        emit Grid.model()->dataChanged(Grid.model()->index(top, 0),
                                       Grid.model()->index(bottom, Grid.columnCount() - 1),
                                       Roles());
    }
    const bool done = EarlierDone == Earlier.size() && WantingDone == Wanting.size();
    if (done) {
        Earlier.clear();
        EarlierDone = 0;
        Wanting.clear();
        WantingDone = 0;
    }
    return done;
}

QString CellWarning(const TEditGrid& grid, int col, int row) {
    const QTableWidgetItem* cell = grid.item(row - TEditGrid::FixedRows(), col);
    return HasMark(cell) ? cell->data(Qt::ToolTipRole).toString() : QString();
}
