#include <QTest>

#include "app/CellWarnings.h"
#include "app/EditGrid.h"

class CellWarningsTest : public QObject {
    Q_OBJECT
private slots:
    void MarksComeAndGoWithTheWarnings() {
        TEditGrid grid;
        grid.SetColCount(4);
        grid.SetRowCount(4);
        grid.SetCells(0, 1, "Волк");
        grid.SetCells(2, 1, "Коза ");
        ShowCellWarnings(grid, {{1, 2, "Персонажа «Коза » нет в таблице"},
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

        ShowCellWarnings(grid, {{1, 0, "Повтор"}});
        QCOMPARE(CellWarning(grid, 2, 1), QString());
        QCOMPARE(CellWarning(grid, 0, 3), QString());
        QCOMPARE(CellWarning(grid, 0, 1), QString("Повтор"));
        QVERIFY(grid.item(1 - TEditGrid::FixedRows(), 2)->data(Qt::ToolTipRole).isNull());
        ShowCellWarnings(grid, {});
        QCOMPARE(CellWarning(grid, 0, 1), QString());
        QCOMPARE(grid.Cells(0, 1), QString("Волк"));
    }
};

QTEST_MAIN(CellWarningsTest)
#include "CellWarningsTest.moc"
