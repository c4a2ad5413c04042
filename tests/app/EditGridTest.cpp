/*
 * Drives a TEditGrid with synthesized keys, clicks and wheel turns and checks the cell texts, the
 * current cell, the keyboard focus and the edit events that result. Each test run starts with a
 * new window from init, normally loads column 0 through Fill, moves to a cell and sends input to
 * that cell's editor. Changes reported through OnSetEditText gather in Edits, so a test can check
 * both what was stored and how often it was reported. Grid rows count the header as row 0, so data
 * starts at row 1, whereas setCurrentCell takes the row first and counts from the first data row.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/grid/CellEditors.h"
#include "app/grid/EditGrid.h"

// A two-column grid in a window with a second control to tab to. Column 0 has a plain editor,
// column 1 a pick list, as the character table of Ferrywise has.
class EditGridTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each row of a data-driven one,
    // so no cell text, handler or logged edit carries over from one run to the next.
    void init() {
        Window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(Window.get());
        Grid = new TEditGrid(Window.get());
        Grid->setObjectName("grid");
        Grid->SetColCount(2);
        Next = new QLineEdit(Window.get());
        Next->setObjectName("next");
        layout->addWidget(Grid);
        layout->addWidget(Next);
        Grid->OnGetEditStyle = [](int col, int) {
            return col == 0 ? TEditStyle::esSimple : TEditStyle::esPickList;
        };
        Edits.clear();
        // An entry reads "col,row=value", for example "0,2=abc" for column 0, grid row 2. The
        // value is filled in last, so a percent sign with a digit in a cell's text is not taken
        // for a placeholder.
        Grid->OnSetEditText = [this](TEditGrid&, int col, int row, const QString& value) {
            Edits << QString("%1,%2=%3").arg(col).arg(row).arg(value);
        };
        Window->show();
        QApplication::setActiveWindow(Window.get());
        // Keyboard focus settles only in an active window, and nearly all the tests depend on
        // focus. If the wait fails, Qt Test skips the test function instead of letting it fail in
        // a misleading way.
        QVERIFY(QTest::qWaitForWindowActive(Window.get(), 20000));
    }
    // Destroying the window also deletes the grid and the line edit, which are its children. Grid
    // and Next are stale from here until init assigns them again.
    void cleanup() { Window.reset(); }

    // start and expectedRow are grid rows, so with rows a, b, c row 1 holds "a" and row 3 holds
    // "c". rows and expectedRows list column 0 without the header.
    void KeyTableWithTheEditorFocused_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("expectedRows");
        QTest::addColumn<int>("expectedRow");
        const QStringList abc{"a", "b", "c"};
        // The modifiers column is declared as int and Qt Test checks the type of each streamed
        // value, so the flags are turned into int here and the keys are cast in the rows.
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("Ctrl+Up jumps to the first data row")
            << abc << 3 << int(Qt::Key_Up) << ctrl << abc << 1;
        QTest::newRow("Ctrl+Up on the first row stays")
            << abc << 1 << int(Qt::Key_Up) << ctrl << abc << 1;
        QTest::newRow("Ctrl+Down jumps to the last row")
            << abc << 1 << int(Qt::Key_Down) << ctrl << abc << 3;
        QTest::newRow("Ctrl+Down on the last row stays")
            << abc << 3 << int(Qt::Key_Down) << ctrl << abc << 3;
        // Starting at row 3 tells the two moves apart: a plain step ends on row 2, the Ctrl jump
        // would end on row 1. The Ctrl+Alt+Down case mirrors this from row 1.
        QTest::newRow("Ctrl+Shift+Up is a plain move up")
            << abc << 3 << int(Qt::Key_Up) << ctrlShift << abc << 2;
        QTest::newRow("Ctrl+Alt+Down is a plain move down")
            << abc << 1 << int(Qt::Key_Down) << ctrlAlt << abc << 2;
        QTest::newRow("Down moves one row") << abc << 1 << int(Qt::Key_Down) << 0 << abc << 2;
        QTest::newRow("Page Down reaches the grid")
            << abc << 1 << int(Qt::Key_PageDown) << 0 << abc << 3;
        // The row number stays 2 while "b" moves down to row 3, so the cursor ends on the new
        // empty row.
        QTest::newRow("Insert puts an empty row above the current one")
            << abc << 2 << int(Qt::Key_Insert) << 0 << QStringList{"a", "", "b", "c"} << 2;
        QTest::newRow("Insert on the last row puts the new row above it")
            << abc << 3 << int(Qt::Key_Insert) << 0 << QStringList{"a", "b", "", "c"} << 3;
        // A current row that is already empty gets no second empty row above it, so repeated
        // presses of Insert do not pile up blank rows.
        QTest::newRow("Insert on an empty row does nothing")
            << QStringList{"a", ""} << 2 << int(Qt::Key_Insert) << 0 << QStringList{"a", ""} << 2;
        QTest::newRow("Insert counts a blank as text")
            << QStringList{"a", " "} << 2 << int(Qt::Key_Insert) << 0 << QStringList{"a", "", " "}
            << 2;
        // The grid keeps at least one data row: deleting the only one clears its text and leaves
        // the row in place.
        QTest::newRow("Ctrl+Delete on the only row empties and keeps it")
            << QStringList{"a"} << 1 << int(Qt::Key_Delete) << ctrl << QStringList{""} << 1;
        QTest::newRow("Ctrl+Delete on the last row moves to the new last row")
            << abc << 3 << int(Qt::Key_Delete) << ctrl << QStringList{"a", "b"} << 2;
        // The cursor stays on row 2, which now holds "c", because the rows below the deleted one
        // move up.
        QTest::newRow("Ctrl+Delete in the middle stays on the following row")
            << abc << 2 << int(Qt::Key_Delete) << ctrl << QStringList{"a", "c"} << 2;
        QTest::newRow("Ctrl+Shift+Delete is no row command")
            << abc << 2 << int(Qt::Key_Delete) << ctrlShift << abc << 2;
    }
    void KeyTableWithTheEditorFocused() {
        QFETCH(QStringList, rows);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, expectedRows);
        QFETCH(int, expectedRow);
        Fill(rows);
        Grid->SetRow(start);
        QLineEdit* editor = FocusedEditor();
        QVERIFY(editor);
        // The key goes to the line edit and not to the grid, since that is where the keyboard is
        // while a cell is open. The grid has to get its row commands from there.
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Column0(), expectedRows);
        QCOMPARE(Grid->Row(), expectedRow);
        QVERIFY(Grid->AlwaysShowEditor());
        // The editor follows the cursor and keeps the keyboard.
        QLineEdit* after = Grid->EditorLine();
        QVERIFY(after);
        QCOMPARE(QApplication::focusWidget(), after);
        // Comparing with the cell shows that the editor was loaded for the new row. After
        // Ctrl+Down from row 1 it must hold "c", not the "a" it started with.
        QCOMPARE(after->text(), Grid->Cells(0, expectedRow));
    }

    void ShiftInsertPastesIntoTheEditorAndInsertsNoRow() {
        Fill({"a", "b"});
        Grid->SetRow(1);
        QApplication::clipboard()->setText("pasted");
        QLineEdit* editor = FocusedEditor();
        // Moving the caret to the end drops the selection. With "a" still selected the paste would
        // replace it and give "pasted" instead of "apasted".
        editor->end(false);
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
        // Two data rows plus the header make 3, so a count of 4 would mean that Shift+Insert had
        // been taken for the plain Insert command.
        QCOMPARE(Grid->RowCount(), 3);
        QCOMPARE(Grid->Cells(0, 1), QString("apasted"));
    }

    void RowsGainedAfterADeletionComeUpEmpty() {
        Fill({"a", "b"});
        Grid->SetRow(2);
        QTest::keyClick(FocusedEditor(), Qt::Key_Delete, Qt::ControlModifier);
        // The deletion leaves one data row and this adds row 2 back. The text "b" that used to be
        // there must not reappear.
        Grid->SetRowCount(Grid->RowCount() + 1);
        QCOMPARE(Column0(), (QStringList{"a", ""}));
        QCOMPARE(Grid->Cells(1, 2), QString());
    }

    // Tab is not a move to the next cell: it hands the keyboard to the next control in the window.
    void TabLeavesTheGrid() {
        Fill({"a"});
        QTest::keyClick(FocusedEditor(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Next));
    }

    void TypingStoresEveryChangeAndRaisesTheEvent() {
        Fill({"", ""});
        Grid->SetRow(2);
        QLineEdit* editor = FocusedEditor();
        QTest::keyClicks(editor, "ac");
        // The caret goes from 2 to 1 inside "ac", so the grid keeps the cell and the "b" lands
        // between the two letters.
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClicks(editor, "b");
        QCOMPARE(Grid->Cells(0, 2), QString("abc"));
        QCOMPARE(Edits, (QStringList{"0,2=a", "0,2=ac", "0,2=abc"}));
        // The caret stands right after the inserted "b". Had storing the change written the text
        // back into the editor, the caret would have been lost, typically to the end at 3.
        QCOMPARE(editor->cursorPosition(), 2);
    }

    // A cell may hold a text longer than a line edit holds by default (32767 characters), as
    // a task file gives it; an edit of it changes what was edited and nothing else.
    void EditingALongTextKeepsTheRestOfIt_data() {
        QTest::addColumn<int>("col");
        QTest::newRow("plain editor") << 0;
        QTest::newRow("pick list") << 1;
    }
    void EditingALongTextKeepsTheRestOfIt() {
        QFETCH(int, col);
        // The text has 40002 characters, well over the default limit, with an ending that differs
        // from the filler so that a cut-off tail shows up in the comparison.
        const QString text = QString(40000, QLatin1Char('a')) + QStringLiteral("bc");
        Fill({""});
        Grid->SetCells(col, 1, text);
        // Row 0 here is the same row as row 1 in the SetCells call above, and the arguments are in
        // the opposite order.
        Grid->setCurrentCell(0, col);
        QCOMPARE(Grid->EditorLine()->text(), text);
        // Without this the whole text would be selected, and Backspace would delete all of it
        // instead of the final "c".
        EditInPlaceAtEnd();
        QTest::keyClick(Grid->EditorLine(), Qt::Key_Backspace);
        QCOMPARE(Grid->Cells(col, 1), text.chopped(1));
        QTest::keyClicks(Grid->EditorLine(), "d");
        QCOMPARE(Grid->Cells(col, 1), text.chopped(1) + QStringLiteral("d"));
    }

    void TextTypedOnTheGridGoesToTheEditor() {
        Fill({"ab"});
        Grid->EditorLine()->end(false);
        // The key is sent to the grid itself, which passes it on and leaves the keyboard with the
        // editor. The caret was put at the end beforehand, so "c" is added to "ab" and does not
        // replace it.
        QTest::keyClicks(Grid, "c");
        QCOMPARE(Grid->Cells(0, 1), QString("abc"));
        QCOMPARE(QApplication::focusWidget(), Grid->EditorLine());
    }

    void LeftAndRightLeaveTheEditorOnlyAtItsEnds() {
        Fill({"ab"});
        QLineEdit* editor = FocusedEditor();
        // From position 1 in "ab" the first Right only brings the caret to 2, the end. The second
        // finds no text left to cross and moves to column 1.
        editor->setCursorPosition(1);
        QTest::keyClick(editor, Qt::Key_Right);
        QCOMPARE(Grid->Col(), 0);
        QTest::keyClick(editor, Qt::Key_Right);
        QCOMPARE(Grid->Col(), 1);
    }

    // Both cells hold two characters, so cursor 1 is inside the text, 0 its start and 2 its end. A
    // fully selected text counts as being at both edges, so any of the four keys moves on from it.
    void LeftRightHomeEndMoveOnOnlyAtTheTextsEdge_data() {
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("cursor");  // -1: the whole text selected
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedCol");
        QTest::addColumn<int>("expectedCursor");  // in the same cell; -1 when it moved on
        QTest::newRow("Right with all selected moves on")
            << 0 << -1 << int(Qt::Key_Right) << 1 << -1;
        QTest::newRow("Left with all selected moves on") << 1 << -1 << int(Qt::Key_Left) << 0 << -1;
        QTest::newRow("Right inside the text stays") << 0 << 1 << int(Qt::Key_Right) << 0 << 2;
        QTest::newRow("Left inside the text stays") << 1 << 1 << int(Qt::Key_Left) << 1 << 0;
        QTest::newRow("Home inside the text goes to its start")
            << 1 << 1 << int(Qt::Key_Home) << 1 << 0;
        QTest::newRow("Home at the start goes to the first cell")
            << 1 << 0 << int(Qt::Key_Home) << 0 << -1;
        QTest::newRow("Home with all selected goes to the first cell")
            << 1 << -1 << int(Qt::Key_Home) << 0 << -1;
        QTest::newRow("End inside the text goes to its end")
            << 0 << 1 << int(Qt::Key_End) << 0 << 2;
        QTest::newRow("End at the end goes to the last cell")
            << 0 << 2 << int(Qt::Key_End) << 1 << -1;
        QTest::newRow("End with all selected goes to the last cell")
            << 0 << -1 << int(Qt::Key_End) << 1 << -1;
    }
    void LeftRightHomeEndMoveOnOnlyAtTheTextsEdge() {
        QFETCH(int, startCol);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(int, expectedCol);
        QFETCH(int, expectedCursor);
        Fill({"ab"});
        Grid->SetCells(1, 1, "cd");
        Grid->setCurrentCell(0, startCol);
        QLineEdit* editor = FocusedEditor();
        QVERIFY(editor);
        if (cursor < 0) {
            editor->selectAll();
        } else {
            // Setting the position also drops the selection. Otherwise the case would count as all
            // selected and the key would leave the cell.
            editor->setCursorPosition(cursor);
        }
        QTest::keyClick(editor, Qt::Key(key));
        QCOMPARE(Grid->Col(), expectedCol);
        QCOMPARE(Grid->Row(), 1);
        if (expectedCursor >= 0) QCOMPARE(Grid->EditorLine()->cursorPosition(), expectedCursor);
        // Moving about must leave both texts as they were, whether or not the key left the cell.
        QCOMPARE(Grid->Cells(0, 1), QString("ab"));
        QCOMPARE(Grid->Cells(1, 1), QString("cd"));
    }

    void EscapeUndoesTheLastChangeOnly() {
        Fill({"ab"});
        QLineEdit* editor = FocusedEditor();
        // Nothing has been typed yet, so Escape has nothing to undo and must not raise an event.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(Grid->Cells(0, 1), QString("ab"));
        QVERIFY(Edits.isEmpty());
        editor->end(false);
        QTest::keyClicks(editor, "c");
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(editor->text(), QString("ab"));
        QCOMPARE(Grid->Cells(0, 1), QString("ab"));
        // Undoing is itself a stored change: the event fires once for the typed "c" and once more
        // for the return to "ab".
        QCOMPARE(Edits, (QStringList{"0,1=abc", "0,1=ab"}));
    }

    void EscapeRestoresTheTextFromBeforeTheTyping_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty name cell") << 0 << ""
                                         << "Lynx";
        QTest::newRow("empty pick-list cell") << 1 << ""
                                              << "abc";
        QTest::newRow("name cell with text") << 0 << "ab"
                                             << "cd";
        QTest::newRow("pick-list cell with text") << 1 << "x"
                                                  << "yz";
        QTest::newRow("a single character") << 0 << ""
                                            << "q";
    }
    // One Escape takes back the whole run of typing, not one key. For an empty cell and "Lynx"
    // four edits are stored, and a single Escape returns to the empty text.
    void EscapeRestoresTheTextFromBeforeTheTyping() {
        QFETCH(int, col);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        Fill({"", ""});
        Grid->SetCells(col, 1, before);
        Grid->setCurrentCell(0, col);
        QLineEdit* editor = FocusedEditor();
        QVERIFY(editor);
        editor->end(false);
        QTest::keyClicks(editor, typed);
        QCOMPARE(Grid->Cells(col, 1), before + typed);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(editor->text(), before);
        QCOMPARE(Grid->Cells(col, 1), before);
        // The restored text is stored like any other change, once.
        QCOMPARE(Edits.last(), QString("%1,1=%2").arg(col).arg(before));
        // Typing only appends here, so none of the typed states equals the starting text. With
        // "ab" and "cd" the log reads "abc", "abcd", "ab", and only the last entry matches.
        QCOMPARE(Edits.count(QString("%1,1=%2").arg(col).arg(before)), 1);
        // A second Escape has nothing left to undo.
        const qsizetype edits = Edits.size();
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(Grid->Cells(col, 1), before);
        QCOMPARE(Edits.size(), edits);
    }

    void EscapeAfterAPickRestoresTheTextBeforeIt() {
        Grid->OnGetPickListItems = [](int, int, QStringList& items) { items = {"x", ">="}; };
        Fill({"a"});
        Grid->SetCells(1, 1, "x");
        Grid->setCurrentCell(0, 1);
        auto* combo = qobject_cast<TPickListEdit*>(Grid->EditList());
        QVERIFY(combo);
        FocusedEditor();
        // Opening the popup makes the combo ask OnGetPickListItems, so its list is filled before
        // the pick.
        combo->showPopup();
        combo->hidePopup();
        // Raising the signal directly stands in for the user choosing an item in the popup,
        // without having to hit it with the mouse.
        combo->textActivated(">=");
        QCOMPARE(Grid->Cells(1, 1), QString(">="));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
        QCOMPARE(Grid->Cells(1, 1), QString("x"));
        QCOMPARE(combo->lineEdit()->text(), QString("x"));
    }

    void WheelScrollsTheGridAndNeverChangesACell_data() {
        QTest::addColumn<int>("col");
        QTest::newRow("pick-list cell") << 1;
        QTest::newRow("name cell") << 0;
    }
    void WheelScrollsTheGridAndNeverChangesACell() {
        QFETCH(int, col);
        Grid->OnGetPickListItems = [](int, int, QStringList& items) {
            items = {"Волк", "Коза", "Капуста"};
        };
        QStringList rows;
        // Forty rows in a window 200 pixels high leave the grid something to scroll. Without that
        // the final check on the scroll bar could not pass.
        for (int row = 0; row < 40; ++row) rows << QString("r%1").arg(row);
        Fill(rows);
        Grid->SetCells(1, 1, "Волк");
        Window->resize(300, 200);
        Grid->setCurrentCell(0, col);
        QWidget* editor = Grid->EditList();
        QVERIFY(editor);
        FocusedEditor();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // This loads the three items. With an empty list a wheel turn could not change the
            // choice, and the test would prove nothing.
            combo->showPopup();
            combo->hidePopup();
            QCOMPARE(combo->count(), 3);
        }
        Edits.clear();
        // The scroll range follows from the layout, which is updated through the event loop after
        // the resize, so the check retries until the range is there.
        QTRY_VERIFY_WITH_TIMEOUT(Grid->verticalScrollBar()->maximum() > 0, 10000);
        const int scrolled = Grid->verticalScrollBar()->value();
        for (QWidget* target : {editor, static_cast<QWidget*>(Grid->EditorLine())}) {
            // Three notches down and one up scroll down by two on balance, so the bar must end
            // higher than it began. Both directions are tried because a combo box would step
            // through its items either way.
            for (const int notch : {-120, -120, 120, -120}) {
                const QPointF at(target->width() / 2.0, target->height() / 2.0);
                QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, notch),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                // Only a wheel event from the window system travels on to the parents.
                QSpontaneKeyEvent::setSpontaneous(&wheel);
                QApplication::sendEvent(target, &wheel);
            }
        }
        // The wheel was turned over row 1, so its two cells are the ones that a stray change would
        // hit.
        QCOMPARE(Grid->Cells(0, 1), QString("r0"));
        QCOMPARE(Grid->Cells(1, 1), QString("Волк"));
        QCOMPARE(Grid->EditorLine()->text(), Grid->Cells(col, 1));
        QCOMPARE(Edits, QStringList());
        QVERIFY(Grid->verticalScrollBar()->value() > scrolled);
    }

    void ProgramWritesReachTheEditorWithoutEvents() {
        Fill({"a"});
        QLineEdit* editor = FocusedEditor();
        Grid->SetCells(0, 1, "xyz");
        QCOMPARE(editor->text(), QString("xyz"));
        // OnSetEditText reports edits made through the editor. A SetCells call updates the open
        // editor but is not reported back to the program.
        QVERIFY(Edits.isEmpty());
    }

    void PickListAsksItsGridWhenItDropsDown() {
        Fill({"a"});
        Grid->setCurrentCell(0, 1);
        auto* combo = qobject_cast<TPickListEdit*>(Grid->EditList());
        QVERIFY(combo);
        combo->showPopup();
        combo->hidePopup();
        QCOMPARE(combo->count(), 0);  // no handler: an empty list

        // A handler assigned now serves the lists from here on.
        QList<int> askedRows;
        Grid->OnGetPickListItems = [&askedRows](int, int row, QStringList& items) {
            askedRows << row;
            items = {"x", ">="};
        };
        Grid->SetRowCount(3);
        Grid->SetRow(2);
        combo = qobject_cast<TPickListEdit*>(Grid->EditList());
        QVERIFY(combo);
        QTest::keyClicks(combo->lineEdit(), "be");
        combo->showPopup();
        combo->hidePopup();
        combo->showPopup();
        combo->hidePopup();
        // The popup was opened twice on row 2, yet the handler was asked once: the list is fetched
        // at the first drop-down and then kept for that cell. Moving to the cell and typing in it
        // do not ask.
        QCOMPARE(askedRows, QList<int>{2});
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QString(">="));
        QCOMPARE(combo->lineEdit()->text(), QString("be"));  // the typed text stays
        combo->textActivated(">=");
        QCOMPARE(Grid->Cells(1, 2), QString(">="));
        QCOMPARE(Edits.last(), QString("1,2=>="));
    }

    void WithoutAStyleHandlerEveryCellHasAPickList() {
        // The handler is removed before Fill, which switches the editor off and on again, so the
        // editor checked below is opened without it. Column 0 would otherwise have the plain
        // editor.
        Grid->OnGetEditStyle = nullptr;
        Fill({"a"});
        QVERIFY(qobject_cast<QComboBox*>(Grid->EditList()));
        QCOMPARE(Grid->GetEditStyle(0, 1), TEditStyle::esPickList);
    }

    // However the cursor comes to a cell, the first key typed replaces the cell's text.
    void TypingReplacesTheTextOfACellJustEntered_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        // Each of the seven ways is run for both columns, which gives 14 rows. The extra row below
        // types a whole word, to show that only its first letter replaces and the rest are added.
        for (const int col : {0, 1}) {
            const QString kind = col == 0 ? "name cell" : "pick-list cell";
            for (const QString way : {"click", "Down", "Up", "Right or Left", "Tab back",
                                      "click on its editor from elsewhere", "program write"}) {
                QTest::addRow("%s, %s", qPrintable(way), qPrintable(kind)) << way << col << "4";
            }
        }
        QTest::newRow("a word over a word") << "click" << 1 << "Wolf";
    }
    void TypingReplacesTheTextOfACellJustEntered() {
        QFETCH(QString, way);
        QFETCH(int, col);
        QFETCH(QString, typed);
        Fill({"Коза", "Волк", "Капуста"});
        for (int row = 1; row <= 3; ++row) Grid->SetCells(1, row, QString::number(row + 10));
        // The start is row 1 of the other column, so the target cell in row 2 is not current yet
        // and really has to be entered.
        Grid->setCurrentCell(0, 1 - col);
        FocusedEditor();
        const int row = 2;
        if (way == "click") {
            QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, CellCenter(col, row));
        } else if (way == "Down" || way == "Up") {
            // Index 0 is grid row 1 and index 2 is grid row 3, so one Down or one Up ends on row
            // 2.
            Grid->setCurrentCell(way == "Down" ? 0 : 2, col);
            QTest::keyClick(FocusedEditor(), way == "Down" ? Qt::Key_Down : Qt::Key_Up);
        } else if (way == "Right or Left") {
            Grid->setCurrentCell(row - 1, 1 - col);
            QTest::keyClick(FocusedEditor(), col == 1 ? Qt::Key_Right : Qt::Key_Left);
        } else if (way == "Tab back") {
            Grid->setCurrentCell(row - 1, col);
            // Editing in place first makes the case meaningful: the caret stands in the text with
            // nothing selected, and coming back from the other control must select the whole text
            // again.
            EditInPlaceAtEnd();
            Next->setFocus();
            QTest::keyClick(Next, Qt::Key_Tab, Qt::ShiftModifier);
        } else if (way == "click on its editor from elsewhere") {
            Grid->setCurrentCell(row - 1, col);
            EditInPlaceAtEnd();
            Next->setFocus();
            QTest::mouseClick(Grid->EditorLine(), Qt::LeftButton);
        } else if (way == "program write") {
            Grid->setCurrentCell(row - 1, col);
            FocusedEditor();
            Grid->SetCells(col, row, "77");
        }
        QCOMPARE(Grid->Row(), row);
        QCOMPARE(Grid->Col(), col);
        QLineEdit* editor = Grid->EditorLine();
        // An editable QComboBox is the focus proxy of its own line edit, so in column 1 the focus
        // widget is the combo. EditList fits both columns, EditorLine would not.
        QCOMPARE(QApplication::focusWidget(), Grid->EditList());
        QTest::keyClicks(editor, typed);
        QCOMPARE(Grid->Cells(col, row), typed);
        QCOMPARE(Edits.last(), QString("%1,%2=%3").arg(col).arg(row).arg(typed));
        // The next key goes on from there.
        QTest::keyClicks(editor, "5");
        // Only the first key replaces. After "4" the next key gives "45", and after "Wolf" it
        // gives "Wolf5".
        QCOMPARE(Grid->Cells(col, row), typed + "5");
    }

    // F2 puts the caret at the end, so "12" becomes "124". A double click puts it where the mouse
    // is, here at the left edge, so "12" becomes "412".
    void F2AndADoubleClickPutTheCaretInTheText_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("expected");
        QTest::newRow("F2, name cell") << 0 << false << "Коза4";
        QTest::newRow("F2, pick-list cell") << 1 << false << "124";
        QTest::newRow("double click at the start, name cell") << 0 << true << "4Коза";
        QTest::newRow("double click at the start, pick-list cell") << 1 << true << "412";
    }
    void F2AndADoubleClickPutTheCaretInTheText() {
        QFETCH(int, col);
        QFETCH(bool, doubleClick);
        QFETCH(QString, expected);
        Fill({"Коза"});
        Grid->SetCells(1, 1, "12");
        Grid->setCurrentCell(0, col);
        QLineEdit* editor = FocusedEditor();
        // A single click on the cell being entered keeps the whole text for replacing.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() / 2, 5));
        QVERIFY(Grid->Replacing());
        QCOMPARE(editor->selectedText(), editor->text());
        if (doubleClick) {
            QTest::mouseDClick(editor, Qt::LeftButton, {}, QPoint(1, editor->height() / 2));
        } else {
            QTest::keyClick(editor, Qt::Key_F2);
        }
        // Leaving the replacing state is what lets the "4" below join the text instead of wiping
        // it.
        QVERIFY(!Grid->Replacing());
        QTest::keyClicks(editor, "4");
        QCOMPARE(Grid->Cells(col, 1), expected);
        QCOMPARE(Grid->Col(), col);
        // Once editing in place, a click moves the caret as in any text field.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(1, editor->height() / 2));
        QCOMPARE(editor->cursorPosition(), 0);
        QVERIFY(!editor->hasSelectedText());
    }

    // A text the program writes into the open editor, wider than its cell, shows its beginning
    // and stays selected for replacing.
    void AWrittenTextWiderThanItsCellShowsItsBeginning() {
        Fill({"Коза"});
        Grid->setColumnWidth(0, 40);
        Grid->setCurrentCell(0, 0);
        QLineEdit* editor = FocusedEditor();
        const QString name = "Миссионер_из_Северной_Провинции";
        Grid->SetCells(0, 1, name);
        QCOMPARE(editor->text(), name);
        QCOMPARE(editor->selectedText(), name);
        // A plain selectAll leaves the caret at the end and scrolls a narrow field there. The text
        // has to be selected with the caret at position 0 for its beginning to stay in view.
        QCOMPARE(editor->cursorPosition(), 0);
    }

    // The text that typing would replace is shown selected only where the keys go, as in an
    // edit field: a window of three grids shows one selection, not three.
    void TheSelectionShowsOnlyWhileTheGridHasTheKeyboard() {
        // A selection can exist without being visible: when the highlight colours equal the normal
        // ones, selected text looks like any other. Both pairs must differ for it to count as
        // shown.
        const auto shown = [](const QLineEdit* editor) {
            const QPalette& colors = editor->palette();
            return colors.color(QPalette::Highlight) != colors.color(QPalette::Base) &&
                   colors.color(QPalette::HighlightedText) != colors.color(QPalette::Text);
        };
        Fill({"abc", "def"});
        QVERIFY(shown(FocusedEditor()));
        Next->setFocus();
        // The grid may notice the loss of focus only after events have been processed, so the
        // state is awaited and not read at once.
        QVERIFY(QTest::qWaitFor([&] { return !Grid->HasKeyboard(); }, 20000));
        Grid->SetRow(2);  // the program moves the cell: its text is selected for typing
        QLineEdit* editor = Grid->EditorLine();
        QVERIFY(editor->hasSelectedText());
        QVERIFY(!shown(editor));
        QTest::keyClick(Next, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(QTest::qWaitFor([&] { return Grid->HasKeyboard(); }, 20000));
        QVERIFY(Grid->EditorLine()->hasSelectedText());
        QVERIFY(shown(Grid->EditorLine()));
    }

    void ClearEditorEmptiesTheEditorText() {
        Fill({"ab"});
        Grid->ClearEditor();
        QCOMPARE(Grid->EditorLine()->text(), QString());
    }

private:
    // Loads column 0 from row 1 on, with one row more than the list for the header, so two texts
    // give a RowCount of 3. The editor is off while rows and cells change and comes back for the
    // finished content. Column 1 is not written and the current column is not set, so tests that
    // need them do so after this call.
    void Fill(const QStringList& rows) {
        Grid->SetAlwaysShowEditor(false);
        Grid->SetRowCount(static_cast<int>(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) Grid->SetCells(0, row + 1, rows[row]);
        Grid->SetAlwaysShowEditor(true);
        Grid->SetRow(1);
        Grid->setFocus();
    }

    // Looks the editor up on each call because it belongs to the current cell, so callers should
    // call this again after a move instead of keeping the old pointer. It returns null when no
    // editor is open.
    QLineEdit* FocusedEditor() {
        QLineEdit* editor = Grid->EditorLine();
        if (editor) editor->setFocus();
        return editor;
    }

    QPoint CellCenter(int col, int row) const {
        // visualRect answers in viewport coordinates, so the point is meant for clicks on
        // Grid->viewport(). The header rows are subtracted because the model does not count them.
        return Grid->visualRect(Grid->model()->index(row - TEditGrid::FixedRows(), col)).center();
    }

    // Leaves the editor of the current cell in place-editing, caret at the end.
    void EditInPlaceAtEnd() {
        QLineEdit* editor = FocusedEditor();
        // Entering a cell selects its whole text. F2 drops that selection and puts the caret
        // behind the last character.
        QTest::keyClick(editor, Qt::Key_F2);
        QVERIFY(!editor->hasSelectedText());
    }

    QStringList Column0() const {
        QStringList rows;
        for (int row = 1; row < Grid->RowCount(); ++row) rows << Grid->Cells(0, row);
        return rows;
    }

    // The window owns the two widgets below through Qt's parent-child rule, so Grid and Next must
    // not be deleted separately.
    std::unique_ptr<QWidget> Window;
    TEditGrid* Grid = nullptr;
    QLineEdit* Next = nullptr;
    QStringList Edits;
};

// Supplies main with a QApplication and runs the private slots as tests; the helpers under plain
// private are not slots and are left out. The moc output is included below because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(EditGridTest)
#include "EditGridTest.moc"
