/*
 * Turns a list of warnings into marks on the grid's cells and reads the text back from a marked
 * cell. Show first merges the warnings by cell, then clears the marks no longer wanted, then
 * writes those that are new or changed. Marked carries the marked cells from one call to the next,
 * so old marks are found without scanning the grid. Callers count rows with the header, while the
 * items and the model do not, so both entry points subtract FixedRows().
 */
#include "app/CellWarnings.h"

#include <QHash>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "app/EditGrid.h"

namespace {

// Marks carry this role so that clearing them leaves the cells' other data alone.
constexpr int MarkRole = Qt::UserRole + 17;

const QColor MarkColor(255, 228, 176);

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

bool HasMark(const QTableWidgetItem* cell) { return cell && cell->data(MarkRole).toBool(); }

}  // namespace

TCellMarks::TCellMarks(TEditGrid& grid) : Grid(grid), Sign(WarningSign()) {}

// Show clears these roles and announces them, so a role added to a mark must be listed here too,
// or it stays behind on the cell.
QList<int> TCellMarks::Roles() {
    return {MarkRole, Qt::ToolTipRole, Qt::DecorationRole, Qt::BackgroundRole};
}

void TCellMarks::Show(const std::vector<TCellWarning>& warnings) {
    // Keyed by the model's row and column.
    QHash<std::pair<int, int>, QString> texts;
    for (const TCellWarning& warning : warnings) {
        if (warning.Row < TEditGrid::FixedRows() || warning.Row >= Grid.RowCount() ||
            warning.Col < 0 || warning.Col >= Grid.ColCount()) {
            continue;
        }
        QString& text = texts[{warning.Row - TEditGrid::FixedRows(), warning.Col}];
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += warning.Text;
    }

    // The cells are written quietly and the view hears of them once: a signal per cell would
    // cost more than the marks themselves when there are many.
    int top = Grid.rowCount();
    // An empty range: if no cell is touched, bottom stays below top and no signal goes out.
    int bottom = -1;
    const auto touched = [&](int row) {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    };
    {
        // The blocker must end with this block, or the dataChanged below would be silenced as
        // well.
        const QSignalBlocker quiet(Grid.model());
        for (const QPersistentModelIndex& index : Marked) {
            // The index turns invalid when its row is deleted, and the mark went with it.
            if (!index.isValid()) continue;
            QTableWidgetItem* cell = Grid.item(index.row(), index.column());
            if (!HasMark(cell) || texts.contains({index.row(), index.column()})) continue;
            for (const int role : Roles()) cell->setData(role, QVariant());
            touched(index.row());
        }
        Marked.clear();
        Marked.reserve(static_cast<size_t>(texts.size()));
        for (auto found = texts.cbegin(); found != texts.cend(); ++found) {
            const auto [row, col] = found.key();
            QTableWidgetItem* cell = Grid.item(row, col);
            // Recorded before the test for an unchanged mark, so that a mark left as it is can
            // still be cleared by a later call.
            Marked.emplace_back(Grid.model()->index(row, col));
            if (HasMark(cell) && cell->data(Qt::ToolTipRole).toString() == found.value()) continue;
            if (!cell) Grid.setItem(row, col, cell = new QTableWidgetItem);
            cell->setData(MarkRole, true);
            cell->setData(Qt::ToolTipRole, found.value());
            cell->setData(Qt::DecorationRole, Sign);
            cell->setData(Qt::BackgroundRole, MarkColor);
            touched(row);
        }
    }
    if (bottom >= top) {
        emit Grid.model()->dataChanged(Grid.model()->index(top, 0),
                                       Grid.model()->index(bottom, Grid.columnCount() - 1),
                                       Roles());
    }
}

QString CellWarning(const TEditGrid& grid, int col, int row) {
    // The role is tested first, so a tooltip set for another purpose is not taken for a warning.
    const QTableWidgetItem* cell = grid.item(row - TEditGrid::FixedRows(), col);
    return HasMark(cell) ? cell->data(Qt::ToolTipRole).toString() : QString();
}
