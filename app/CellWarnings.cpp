#include "app/CellWarnings.h"

#include <QPainter>
#include <QPixmap>
#include <map>
#include <utility>

#include "app/EditGrid.h"

namespace {

// Marks carry this role so that clearing them leaves the cells' other data alone.
constexpr int MarkRole = Qt::UserRole + 17;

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

}  // namespace

void ShowCellWarnings(TEditGrid& grid, const std::vector<TCellWarning>& warnings) {
    std::map<std::pair<int, int>, QString> texts;
    for (const TCellWarning& warning : warnings) {
        if (warning.Row < TEditGrid::FixedRows() || warning.Row >= grid.RowCount() ||
            warning.Col < 0 || warning.Col >= grid.ColCount()) {
            continue;
        }
        QString& text = texts[{warning.Row - TEditGrid::FixedRows(), warning.Col}];
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += warning.Text;
    }
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.columnCount(); ++col) {
            QTableWidgetItem* cell = grid.item(row, col);
            const auto found = texts.find({row, col});
            if (found == texts.end()) {
                if (cell && cell->data(MarkRole).toBool()) {
                    cell->setData(MarkRole, QVariant());
                    cell->setData(Qt::ToolTipRole, QVariant());
                    cell->setData(Qt::DecorationRole, QVariant());
                    cell->setData(Qt::BackgroundRole, QVariant());
                }
                continue;
            }
            if (!cell) grid.setItem(row, col, cell = new QTableWidgetItem);
            cell->setData(MarkRole, true);
            cell->setData(Qt::ToolTipRole, found->second);
            cell->setData(Qt::DecorationRole, WarningSign());
            cell->setData(Qt::BackgroundRole, QColor(255, 228, 176));
        }
    }
}

QString CellWarning(const TEditGrid& grid, int col, int row) {
    const QTableWidgetItem* cell = grid.item(row - TEditGrid::FixedRows(), col);
    return cell && cell->data(MarkRole).toBool() ? cell->data(Qt::ToolTipRole).toString()
                                                 : QString();
}
