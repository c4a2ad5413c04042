#include "app/main/TablesUndo.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/grid/EditGrid.h"
#include "app/grid/GridCells.h"
#include "app/main/MainLayout.h"

TTablesUndo::TTablesUndo(QWidget& window, std::array<TEditGrid*, 3> grids)
    : QObject(&window), Window(window), Grids(grids) {
    // Any change to the tables but a Clear, an Open or the undo itself ends the way back.
    for (TEditGrid* grid : Grids) {
        QAbstractItemModel* cells = grid->model();
        connect(cells, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    if (IsTextChange(roles)) Edited();
                });
        connect(cells, &QAbstractItemModel::rowsInserted, this, &TTablesUndo::Edited);
        connect(cells, &QAbstractItemModel::rowsRemoved, this, &TTablesUndo::Edited);
        connect(cells, &QAbstractItemModel::rowsMoved, this, &TTablesUndo::Edited);
    }
    qApp->installEventFilter(this);
}

void TTablesUndo::Edited() {
    if (!Replacing) Before.reset();
}

TTablesUndo::TTables TTablesUndo::Take() const {
    TTables tables;
    for (size_t i = 0; i < tables.size(); ++i) {
        const TEditGrid& grid = *Grids[i];
        TGrid& taken = tables[i];
        taken.RowCount = grid.RowCount();
        taken.ColCount = grid.ColCount();
        taken.Row = grid.Row();
        taken.Col = std::max(grid.Col(), 0);
        taken.Cells = GridCells(grid);
    }
    return tables;
}

void TTablesUndo::Replace(const std::function<void()>& replace) {
    TTables before = Take();
    Replacing = true;
    replace();
    Replacing = false;
    Before = std::move(before);
}

void TTablesUndo::Undo() {
    if (!Before) return;
    const TTables tables = std::move(*Before);
    Before.reset();
    Replacing = true;
    for (size_t i = 0; i < tables.size(); ++i) {
        TEditGrid& grid = *Grids[i];
        const TGrid& taken = tables[i];
        grid.SetAlwaysShowEditor(false);
        grid.ClearRows();
        // Only the boat's columns change: it has as many as its seats.
        if (grid.ColCount() != taken.ColCount) SetSeatColumns(grid, taken.ColCount);
        grid.AppendRows(taken.Cells);
        // The rows came back with the empty row that appending adds; the grid's own last row
        // was among them.
        grid.SetRowCount(taken.RowCount);
        grid.setCurrentCell(taken.Row - TEditGrid::FixedRows(), taken.Col);
        grid.SetAlwaysShowEditor(true);
    }
    Replacing = false;
}

bool TTablesUndo::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Z takes the tables back before any editor can take it as its own undo.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        Before && watched->isWidgetType() && Window.isAncestorOf(static_cast<QWidget*>(watched)) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        if (event->type() == QEvent::KeyPress) Undo();
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
