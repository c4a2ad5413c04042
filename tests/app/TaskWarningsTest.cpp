/*
 * Checks what the user is told about a task before it is saved or solved: marks on cells a task
 * file could not give back, the refusal to save them, and the advice to take a wider boat. Sheets
 * are built from Qt strings turned into code page 1251. SheetWarnings returns a list for each
 * grid, with 0 for characters, 1 for the boat and 2 for rules, and StorageRefusal must name the
 * same cell in its message. WiderBoatInTable is tried on a puzzle whose answer depends only on the
 * boat.
 */
#include <QTest>

#include "app/grid/TaskText.h"
#include "app/warnings/TaskWarnings.h"
#include "solver/CodePage.h"

namespace {

std::string Cp(const QString& text) { return Cp1251(text.toStdString()); }

TTaskSheet::TCharacterRow Character(const QString& name, const QString& count) {
    return {Cp(name), Cp(count)};
}

// The warnings of one grid as "row,col: text".
QStringList Marks(const std::vector<TCellWarning>& warnings) {
    QStringList marks;
    for (const TCellWarning& warning : warnings) {
        marks << QString("%1,%2: %3").arg(warning.Row).arg(warning.Col).arg(warning.Text);
    }
    return marks;
}

}  // namespace

class TaskWarningsTest : public QObject {
    Q_OBJECT
private slots:
    // The row has as many cells as its grid: two for characters, three for the boat, four for
    // rules. The column counts from 0.
    void CellsTheFileCannotGiveBackAreMarked_data() {
        QTest::addColumn<int>("grid");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("mark");
        // Only the inner blank matters: the mark quotes the name without the blanks around it, and
        // its suggestion puts an underscore for the blank inside.
        QTest::newRow("a name with a blank")
            << 0 << QStringList{" Серый волк ", "1"} << 0
            << "В файле задачи пробел разделяет слова: «Серый волк» не сохранится. Напишите, "
               "например, «Серый_волк».";
        QTest::newRow("a name with a tab")
            << 0 << QStringList{"Серый\tволк", "1"} << 0
            << "Управляющий символ внутри «Серый\tволк»: такой текст не сохранится в файле "
               "задачи. Напишите, например, «Серый_волк».";
        QTest::newRow("a name beginning with #")
            << 0 << QStringList{"#1", "2"} << 0
            << "В файле задачи строка, начинающаяся с «#», заканчивает таблицу: «#1» не "
               "сохранится.";
        QTest::newRow("a count that is no number")
            << 0 << QStringList{"Волк", "волк"} << 1
            << "«волк» — не число: задача считает количество равным 1.";
        // Digits alone are not enough: a value out of range is treated like a word, and the count
        // becomes 1.
        QTest::newRow("a count too large for a number")
            << 0 << QStringList{"Волк", "99999999999"} << 1
            << "«99999999999» — не число: задача считает количество равным 1.";
        QTest::newRow("a seat with a blank")
            << 1 << QStringList{"(лодочник)", "Серый волк", ""} << 1
            << "В файле задачи пробел разделяет слова: «Серый волк» не сохранится. Напишите, "
               "например, «Серый_волк».";
        // The seat before it is empty, so this is the first text on the line, and the # would end
        // the table although it stands in column 1.
        QTest::newRow("the first filled seat beginning with #")
            << 1 << QStringList{"", "#Волк", ""} << 1
            << "В файле задачи строка, начинающаяся с «#», заканчивает таблицу: «#Волк» не "
               "сохранится.";
        // Unlike the # above, a star spoils a seat that is not the first filled one as well.
        QTest::newRow("a seat beginning with *")
            << 1 << QStringList{"(лодочник)", "*Волк", ""} << 1
            << "Место, начинающееся с «*», ferrywise-con читает как «(любой)»: «*Волк» не "
               "сохранится.";
        QTest::newRow("a neutralizer with a blank")
            << 2 << QStringList{"Волк", "x", "Коза", "Серый волк"} << 3
            << "В файле задачи пробел разделяет слова: «Серый волк» не сохранится. Напишите, "
               "например, «Серый_волк».";
        QTest::newRow("a relation with a blank")
            << 2 << QStringList{"Волк", "> =", "Коза", ""} << 1
            << "В файле задачи пробел разделяет слова: «> =» не сохранится. Напишите, "
               "например, «>_=».";
    }
    void CellsTheFileCannotGiveBackAreMarked() {
        QFETCH(int, grid);
        QFETCH(QStringList, row);
        QFETCH(int, col);
        QFETCH(QString, mark);
        TTaskSheet sheet;
        // These two exist in each case, so the boat and rule rows have characters to name. A
        // character row under test comes after them.
        sheet.Characters = {Character("Волк", "1"), Character("Коза", "1")};
        if (grid == 0) sheet.Characters.push_back(Character(row[0], row[1]));
        if (grid == 1) sheet.Boat.push_back({Cp(row[0]), Cp(row[1]), Cp(row[2])});
        if (grid == 2) sheet.Rules.push_back({Cp(row[0]), Cp(row[1]), Cp(row[2]), Cp(row[3])});
        // Rows count from 1: a tested character is the third row, while a boat or rule row is the
        // first in its grid.
        const int rowNumber = grid == 0 ? 3 : 1;
        const QString expected = QString("%1,%2: %3").arg(rowNumber).arg(col).arg(mark);
        const TGridWarnings warnings = SheetWarnings(sheet);
        // The expected mark only has to be among those of the grid, since the same row may raise
        // others.
        QVERIFY2(Marks(warnings[static_cast<size_t>(grid)]).contains(expected),
                 qPrintable(Marks(warnings[static_cast<size_t>(grid)]).join('\n')));
        // Save names the same cell, and only a count it can write is left to the mark.
        const std::optional<QString> refusal = StorageRefusal(sheet);
        // A bad count is marked but does not stop the save, so column 1 of the characters is the
        // one case without a refusal.
        QCOMPARE(refusal.has_value(), !(grid == 0 && col == 1));
        if (refusal) {
            const QStringList tables{"Персонажи", "Кто может управлять лодкой", "Правила"};
            QCOMPARE(*refusal, QString("Строка %1 таблицы «%2»: %3\n\nЗадача не сохранена.")
                                   .arg(rowNumber)
                                   .arg(tables[grid], mark));
        }
    }

    void RowsSaveLeavesOutAndPlainCellsRaiseNothing() {
        TTaskSheet sheet;
        // Blanks around a name or count do no harm, an empty count is allowed, and "$1F" passes as
        // a number. The row without a name is left out of the file, so its bad count raises
        // nothing.
        sheet.Characters = {Character(" Волк ", "  3 "), Character("", "Серый волк"),
                            Character("Коза", ""), Character("Капуста", "$1F")};
        // Without a first or second character, a rule row is not written at all.
        sheet.Rules = {{Cp("Серый волк"), "x", "", ""}, {Cp("Волк"), "x", Cp("Коза"), ""}};
        // A row of empty seats is no fault, and a star alone is a proper seat; only a star with
        // text after it is marked.
        sheet.Boat = {{"", "", ""}, {Cp("(лодочник)"), Cp("*"), Cp("Волк")}};
        QVERIFY(UnstorableCells(sheet).empty());
        QVERIFY(!StorageRefusal(sheet));
        // Freedom from every kind of mark is asked of the characters only; for the other grids the
        // checks above cover just what cannot be stored.
        QCOMPARE(Marks(SheetWarnings(sheet)[0]), QStringList());
    }

    // Four characters none of whom may stay on a bank together without the boat: a boatman and
    // two passengers can never cross, a third passenger would do.
    void AWiderBoatIsAdvisedOnlyWhereTheTableHasRoom_data() {
        // Seats are listed flat, three to a row, so six texts make two rows.
        QTest::addColumn<QStringList>("boat");
        QTest::addColumn<int>("crossings");  // -1: no advice
        QTest::newRow("every row full") << QStringList{"(лодочник)", "(любой)", "(любой)"} << -1;
        // Filling the empty seat would only give the boatman and two passengers, the same as the
        // second row, which cannot solve the task. The boatman alone gains no more, even with both
        // free seats taken.
        QTest::newRow("a row with an empty seat")
            << QStringList{"(лодочник)", "(любой)", "", "(лодочник)", "(любой)", "(любой)"} << -1;
        // The table has three seats, so the boatman can never have a third passenger in it.
        QTest::newRow("the boatman alone") << QStringList{"(лодочник)", "", ""} << -1;
        // Here the free seat takes a third passenger. А, Б and В cross, Б and В return so that А
        // stays alone, then Б, В and Г cross: 3 crossings.
        QTest::newRow("two passengers without a boatman")
            << QStringList{"(любой)", "(любой)", ""} << 3;
    }
    void AWiderBoatIsAdvisedOnlyWhereTheTableHasRoom() {
        QFETCH(QStringList, boat);
        QFETCH(int, crossings);
        TTaskSheet sheet;
        const QStringList names{"А", "Б", "В", "Г"};
        for (const QString& name : names) sheet.Characters.push_back(Character(name, "1"));
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Starting at i + 1 gives each pair once: four names make 6 rules.
            for (qsizetype j = i + 1; j < names.size(); ++j) {
                sheet.Rules.push_back({Cp(names[i]), "x", Cp(names[j]), ""});
            }
        }
        for (qsizetype i = 0; i + 2 < boat.size(); i += 3) {
            sheet.Boat.push_back({Cp(boat[i]), Cp(boat[i + 1]), Cp(boat[i + 2])});
        }
        const std::optional<uint32_t> wider = WiderBoatInTable(sheet);
        // Having no advice is turned into -1, which no number of crossings can equal.
        QCOMPARE(wider ? static_cast<int>(*wider) : -1, crossings);
    }
};

QTEST_MAIN(TaskWarningsTest)
#include "TaskWarningsTest.moc"
