/*
 * Shows warnings on the cells of a TEditGrid through TCellMarks and reads them back, both as text
 * with CellWarning and as the tooltip, colour and icon held by the item. Show takes the whole list
 * each time, so a mark missing from the new list has to go; Begin and Continue do the same work in
 * timed parts. Warnings name the row first and then the column, while Cells and CellWarning take
 * the column first. Their rows include the fixed one, whereas QTableWidget's own calls start at
 * the first data row, so warning row 1 is item row 0.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/grid/EditGrid.h"
#include "app/warnings/CellWarnings.h"

class CellWarningsTest : public QObject {
    Q_OBJECT
private slots:
    void MarksComeAndGoWithTheWarnings() {
        TEditGrid grid;
        grid.SetColCount(4);
        grid.SetRowCount(4);
        grid.SetCells(0, 1, "Волк");
        grid.SetCells(2, 1, "Коза ");
        TCellMarks marks(grid);
        // The grid is 4 by 4, so row 9 and column 7 must be passed over. The two warnings for row
        // 1, column 2 share one cell and are joined with a line break in list order.
        marks.Show({{1, 2, "Персонажа «Коза » нет в таблице"},
                    {1, 2, "Похоже на «Коза»"},
                    {3, 0, "Пустая строка"},
                    {9, 0, "beyond the grid"},
                    {1, 7, "beyond the columns"}});
        QCOMPARE(CellWarning(grid, 2, 1),
                 QString("Персонажа «Коза » нет в таблице\nПохоже на «Коза»"));
        QCOMPARE(CellWarning(grid, 0, 3), QString("Пустая строка"));
        QCOMPARE(CellWarning(grid, 0, 1), QString());
        // The marks never change what the cells say.
        QCOMPARE(grid.Cells(2, 1), QString("Коза "));
        QCOMPARE(grid.Cells(0, 3), QString());
        // The item is kept for the checks after the next Show, which must therefore clear the
        // marks on this same item and not put another in its place.
        const QTableWidgetItem* marked = grid.item(1 - TEditGrid::FixedRows(), 2);
        QCOMPARE(marked->data(Qt::BackgroundRole).value<QColor>(), QColor(255, 228, 176));
        QCOMPARE(marked->data(Qt::DecorationRole).value<QPixmap>().size(), QSize(12, 12));

        marks.Show({{1, 0, "Повтор"}});
        QCOMPARE(CellWarning(grid, 2, 1), QString());
        QCOMPARE(CellWarning(grid, 0, 3), QString());
        QCOMPARE(CellWarning(grid, 0, 1), QString("Повтор"));
        // The three roles are checked one by one, since a cleared tooltip says nothing about the
        // colour or the icon.
        QVERIFY(marked->data(Qt::ToolTipRole).isNull());
        QVERIFY(marked->data(Qt::BackgroundRole).isNull());
        QVERIFY(marked->data(Qt::DecorationRole).isNull());
        marks.Show({});
        QCOMPARE(CellWarning(grid, 0, 1), QString());
        QCOMPARE(grid.Cells(0, 1), QString("Волк"));
    }

    void MarksMoveWithTheirRowsUntilShownAgain() {
        TEditGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(6);
        for (int row = 1; row < 6; ++row) grid.SetCells(0, row, QString("Имя %1").arg(row));
        TCellMarks marks(grid);
        marks.Show({{2, 0, "второй"}, {4, 1, "четвёртый"}});
        // QTableWidget moves its items with their rows, and the marks are item data, so they
        // travel along: row 2 becomes 3 and row 4 becomes 5.
        grid.insertRow(0);  // every data row one down
        QCOMPARE(CellWarning(grid, 0, 3), QString("второй"));
        QCOMPARE(CellWarning(grid, 1, 5), QString("четвёртый"));
        grid.removeRow(5 - TEditGrid::FixedRows());  // the fourth row's mark goes with it
        // The new warnings name rows as they are now; the moved mark is taken off.
        marks.Show({{2, 0, "другой"}});
        QCOMPARE(CellWarning(grid, 0, 2), QString("другой"));
        QCOMPARE(CellWarning(grid, 0, 3), QString());
        // Apart from row 2, column 0, no data cell may still hold a mark, wherever the rows have
        // moved it.
        for (int row = 1; row < grid.RowCount(); ++row) {
            for (int col = 0; col < grid.ColCount(); ++col) {
                if (row != 2 || col != 0) QCOMPARE(CellWarning(grid, col, row), QString());
            }
        }
    }

    void OnlyChangedMarksAreWrittenAndNoTextChangeIsAnnounced() {
        TEditGrid grid;
        grid.SetColCount(3);
        grid.SetRowCount(5);
        grid.SetCells(0, 1, "Волк");
        TCellMarks marks(grid);
        // The spy starts after the texts are set, so it counts just the signals the marks cause.
        QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
        marks.Show({{1, 0, "а"}, {3, 2, "б"}});
        // Two marked cells give one signal for the whole show. Its range runs from the first
        // changed item row to the last, here 0 to 2, and its third argument lists the mark roles,
        // so a listener can tell that no text changed.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][2].value<QList<int>>(), TCellMarks::Roles());
        QCOMPARE(changes[0][0].toModelIndex().row(), 0);
        QCOMPARE(changes[0][1].toModelIndex().row(), 2);
        changes.clear();
        marks.Show({{1, 0, "а"}, {3, 2, "б"}});
        QCOMPARE(changes.size(), 0);
        // Only the warning in row 3 differs, so the range shrinks to item row 2 at both ends.
        marks.Show({{1, 0, "а"}, {3, 2, "в"}});
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toModelIndex().row(), 2);
        QCOMPARE(changes[0][1].toModelIndex().row(), 2);
        QCOMPARE(CellWarning(grid, 2, 3), QString("в"));
        // A cell given a fresh item has lost its mark; the same warnings bring it back.
        grid.setItem(0, 0, new QTableWidgetItem("Волк"));
        QCOMPARE(CellWarning(grid, 0, 1), QString());
        // The list equals the previous one, so comparing lists would miss the lost mark; what the
        // cell itself holds has to decide.
        marks.Show({{1, 0, "а"}, {3, 2, "в"}});
        QCOMPARE(CellWarning(grid, 0, 1), QString("а"));
    }

    void AShowLeftHalfWayLeavesNoMarkBehind() {
        TEditGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(401);
        // Builds warnings for one column at rows 1, 1 + step and so on up to 400; a step of 3
        // gives 1, 4, 7 and finally 400.
        const auto every = [](int col, int step, const QString& text) {
            std::vector<TCellWarning> warnings;
            for (int row = 1; row < 401; row += step) warnings.push_back({row, col, text});
            return warnings;
        };
        TCellMarks marks(grid);
        marks.Show(every(0, 1, "первый"));
        // Each part writes a few cells before it looks at the clock: with no time left, one
        // part at a time.
        marks.Begin(every(1, 1, "второй"));
        // Continue returns true once the show is complete. A deadline of 0 has already passed, so
        // each call does its smallest part and column 1 stays half marked.
        QVERIFY(!marks.Continue(QDeadlineTimer(0)));
        QVERIFY(!marks.Continue(QDeadlineTimer(0)));
        grid.insertRow(0);  // the rows move before the rest is shown; that show is left
        marks.Begin(every(1, 3, "третий"));
        // Counting starts at 1 because the call that returns true ends the loop without being
        // counted.
        int parts = 1;
        while (!marks.Continue(QDeadlineTimer(0))) ++parts;
        QVERIFY(parts > 2);
        // The inserted row makes 401 the last row, while the third list ends at row 400. Marks
        // left by the first two lists would show up here one row below where they were put.
        for (int row = 1; row < grid.RowCount(); ++row) {
            QCOMPARE(CellWarning(grid, 0, row), QString());
            QCOMPARE(CellWarning(grid, 1, row), row < 401 && row % 3 == 1 ? "третий" : "");
        }
    }

    // The editor stands over its cell: the cell's mark shows in it, and it keeps the whole cell.
    void TheEditedCellShowsItsMarkInItsEditor_data() {
        QTest::addColumn<int>("col");
        QTest::newRow("plain editor") << 0;
        QTest::newRow("pick-list editor") << 1;
    }
    void TheEditedCellShowsItsMarkInItsEditor() {
        QFETCH(int, col);
        TEditGrid grid;
        grid.OnGetEditStyle = [](int c, int) {
            return c == 0 ? TEditStyle::esSimple : TEditStyle::esPickList;
        };
        grid.SetColCount(3);
        for (int c = 0; c < 3; ++c) grid.setColumnWidth(c, 116);
        grid.SetRowCount(3);
        grid.SetCells(col, 1, "(лодочник)");
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid, 20000));
        grid.SetAlwaysShowEditor(true);
        grid.setCurrentCell(0, col);
        QLineEdit* line = grid.EditorLine();
        QVERIFY(line);
        const QRect cell = grid.visualRect(grid.model()->index(0, col));
        QCOMPARE(grid.EditList()->geometry(), cell);
        // The icon of a mark sits in the line edit as an action, so the number of actions tells
        // whether the editor shows one.
        QVERIFY(line->actions().isEmpty());

        TCellMarks marks(grid);
        marks.Show({{1, col, "Нет такого персонажа"}});
        QCOMPARE(line->actions().size(), 1);
        QCOMPARE(grid.EditList()->toolTip(), QString("Нет такого персонажа"));
        QCOMPARE(line->palette().color(QPalette::Base), QColor(255, 228, 176));
        QCOMPARE(grid.EditList()->geometry(), cell);

        // Corrected: the mark goes and the editor still covers its cell, text and all.
        marks.Show({});
        QVERIFY(line->actions().isEmpty());
        QCOMPARE(grid.EditList()->toolTip(), QString());
        QCOMPARE(line->palette().color(QPalette::Base), grid.palette().color(QPalette::Base));
        QCOMPARE(grid.EditList()->geometry(), cell);
        QCOMPARE(line->text(), QString("(лодочник)"));

        // A mark on another cell leaves the editor alone.
        marks.Show({{2, col, "ниже"}});
        QVERIFY(line->actions().isEmpty());
        // Item row 1 is warning row 2. Moving the editor onto a cell already marked must bring the
        // mark into it without another Show.
        grid.setCurrentCell(1, col);
        QCOMPARE(grid.EditorLine()->actions().size(), 1);
    }
};

QTEST_MAIN(CellWarningsTest)
#include "CellWarningsTest.moc"
