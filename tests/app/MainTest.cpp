/*
 * Drives the main window under Qt Test and checks its startup animation, river, closing slide,
 * tables, layout and keyboard use. Each test, and each row of a data-driven one, gets new windows
 * from init and loses them in cleanup. Animation is stepped by hand: ActionQueue->Tick() performs
 * the next step at once, so positions and sizes can be compared exactly, while tests that need the
 * window settled call App->FinishQueue() first. Dialogs are reached through replaceable globals
 * such as RunQuestion and RunFileDialog, which outlive the windows and so must be put back after
 * use.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>

#include "AppFixture.h"
#include "KeyboardWalk.h"
#include "app/common/Artwork.h"
#include "app/common/Dialogs.h"
#include "app/common/SpeedButton.h"
#include "app/crossing/CrossingForm.h"
#include "app/main/Questions.h"

// Qt Test calls the private slots by name: a slot ending in _data fills the table for the slot it
// is named after, which then runs once per row with init and cleanup around it.
class MainTest : public QObject {
    Q_OBJECT
private slots:
    // Leaves the startup steps still queued, so a test can watch them one by one or finish them in
    // one call.
    void init() {
        // Tables replaced by Clear are let go without a person to ask.
        RunQuestion = [](QWidget*, const QString&, const QString&, bool, const QString&) {
            return TAnswer::Discard;
        };
        App = std::make_unique<TAppWindows>();
    }
    void cleanup() {
        App.reset();
        RunQuestion = RunQtQuestion;
    }

    void TitleSizes_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("points");
        // The rows lie around the points where growth changes pace: 1 point a step up to 12, then
        // 2 up to 24, then 4 up to 36. Steps 0 and 15 lie just outside the range and give 0.
        const QList<QPair<int, int>> sizes{{1, 8},   {5, 12},  {6, 14},  {7, 16}, {11, 24},
                                           {12, 28}, {13, 32}, {14, 36}, {0, 0},  {15, 0}};
        for (const auto& [step, points] : sizes) {
            QTest::addRow("step %d", step) << step << points;
        }
    }
    void TitleSizes() {
        QFETCH(int, step);
        QFETCH(int, points);
        QCOMPARE(TitlePointSize(step), points);
    }

    // Startup takes fifteen ticks: fourteen grow the title, and the last writes the headers, shows
    // the river and empties the queue.
    void StartupGrowsTheTitleThenWritesTheHeaders() {
        TfrmMain& form = *App->Main;
        // The starting font is sized in pixels, the growth steps in points. A QFont reports -1 for
        // the unit it was not set in, hence the two different getters.
        QCOMPARE(form.lblTitle->font().pixelSize(), 9);
        for (int step = 0; step < 6; ++step) ActionQueue->Tick();
        QCOMPARE(form.lblTitle->font().pointSize(), 14);
        // Eight more ticks after the first six reach step 14, the last size in the table: 36
        // points.
        for (int step = 6; step < 14; ++step) ActionQueue->Tick();
        QCOMPARE(form.lblTitle->font().pointSize(), 36);
        QCOMPARE(form.grdCharacters->Cells(0, 0), QString());
        // The form is not shown in this test, so isVisible() would be false in any case.
        // isVisibleTo asks whether the river would appear if the form did.
        QVERIFY(!form.imgRiver->isVisibleTo(&form));
        QCOMPARE(form.timer->interval(), 10);

        // Tick fifteen. The headers were blank and the river hidden until now, so both changes
        // belong to this step alone.
        ActionQueue->Tick();
        QCOMPARE(GridHeader(*form.grdCharacters), QStringList({"Наименование", "Количество"}));
        QCOMPARE(GridHeader(*form.grdDrivers), QStringList({"Место 1", "Место 2", "Место 3"}));
        QCOMPARE(GridHeader(*form.grdRules),
                 QStringList({"Персонаж 1", "<->", "Персонаж 2", "Нейтрализатор"}));
        QVERIFY(form.grdRules->AlwaysShowEditor());
        QVERIFY(form.imgRiver->isVisibleTo(&form));
        QVERIFY(ActionQueue->Empty());
        QVERIFY(!form.timer->isActive());
        // The last step leaves the title alone: TitlePointSize(15) is 0, so running the size on by
        // one more step would spoil the font.
        QCOMPARE(form.lblTitle->font().pointSize(), 36);
    }

    void RiverPlacement_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QList<int>>("tops");
        // The river is centred under the 64-pixel title: x = (1024 - 160) / 2 = 432, height = 738
        // - 64 = 674. Tile tops count from the river's own top, and the last one, 640, still lies
        // above 674.
        QTest::newRow("1024 x 738") << QSize(1024, 738) << QRect(432, 64, 160, 674)
                                    << QList<int>{0, 128, 256, 384, 512, 640};
        // (1023 - 160) / 2 is 431.5, which becomes 431.
        QTest::newRow("odd width drops the half pixel")
            << QSize(1023, 738) << QRect(431, 64, 160, 674)
            << QList<int>{0, 128, 256, 384, 512, 640};
        // Here the height is 705 - 64 = 641, so the sixth tile, starting at 640, is still needed
        // for a single row of pixels.
        QTest::newRow("design size") << QSize(1004, 705) << QRect(422, 64, 160, 641)
                                     << QList<int>{0, 128, 256, 384, 512, 640};
    }
    void RiverPlacement() {
        QFETCH(QSize, client);
        QFETCH(QRect, bounds);
        QFETCH(QList<int>, tops);
        // The arguments are the client size, the size of one tile and the height kept free at the
        // top.
        const TRiverPlacement placement = PlaceRiver(client, QSize(160, 128), 64);
        QCOMPARE(placement.Bounds, bounds);
        QCOMPARE(QList<int>(placement.TileTops.begin(), placement.TileTops.end()), tops);
    }

    void RiverIsPaintedFromThePatternOnce() {
        TfrmMain& form = *App->Main;
        // Sized before the queue runs, so the river is first shown, in the last startup step, at
        // the size checked here.
        form.resize(1024, 738);
        App->FinishQueue();
        QCOMPARE(form.imgRiver->geometry(), QRect(432, 64, 160, 674));
        // Both pictures are brought to one pixel format, because images of different formats can
        // compare unequal even where their colours agree.
        const QImage river =
            form.imgRiver->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage pattern =
            form.imgPattern->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(river.size(), QSize(160, 674));
        // Rows at the top and bottom ends, on both sides of the first joint (127 and 128), inside
        // a tile and at the start of the last one. Row 300 must equal pattern row 300 - 256 = 44,
        // and row 673 pattern row 33.
        for (const int y : {0, 127, 128, 300, 640, 673}) {
            QCOMPARE(river.copy(0, y, 160, 1), pattern.copy(0, y % 128, 160, 1));
        }
    }

    void RiverPatternTilesWithoutASeam() {
        const QImage pattern = RiverPattern();
        QCOMPARE(pattern.size(), QSize(160, 128));
        // The last row of one tile meets the first row of the next, so equal rows hide the joint.
        QCOMPARE(pattern.copy(0, 0, 160, 1), pattern.copy(0, 127, 160, 1));
        // Flipped left to right the pattern stays the same, so checking one bank below is enough
        // for both.
        QCOMPARE(pattern.mirrored(true, false), pattern);
        // x = 3 lies at the left edge, on the bank, and x = 80 in the middle of the 160-pixel
        // width, in the water. Only the balance of green and blue is compared, so the exact shades
        // may change.
        const QColor bank = pattern.pixelColor(3, 60);
        const QColor water = pattern.pixelColor(80, 60);
        QVERIFY(bank.green() > bank.blue());
        QVERIFY(water.blue() > water.green());
    }

    void CloseSlidesDownAndCloses_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("delta");
        // The slide has 30 steps and each moves the height divided by 30, fraction dropped: 738 /
        // 30 = 24.6 gives 24, and 705 / 30 = 23.5 gives 23.
        QTest::newRow("738") << 738 << 24;
        QTest::newRow("705") << 705 << 23;
    }
    void CloseSlidesDownAndCloses() {
        QFETCH(int, height);
        QFETCH(int, delta);
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        form.setGeometry(0, 0, 1004, height);
        // Without this the checks of isVisible() below would say nothing about closing.
        form.show();
        form.btnClose->click();
        QVERIFY(!form.btnClose->isEnabled());
        QCOMPARE(form.timer->interval(), 30);
        // Stops one tick short of the end, to show that the window stays open through 29 steps and
        // that the thirtieth both moves and closes it.
        for (int step = 1; step < 30; ++step) {
            ActionQueue->Tick();
            QCOMPARE(form.y(), step * delta);
        }
        QVERIFY(form.isVisible());
        ActionQueue->Tick();
        QCOMPARE(form.y(), 30 * delta);
        QVERIFY(!form.isVisible());
        QVERIFY(ActionQueue->Empty());
    }

    // Once the window slides away after the tables were saved or given up, no command starts
    // anything the closing window would cut off or lose: neither by its button nor by its key.
    void CommandsDoNothingWhileTheWindowSlidesAway_data() {
        // The first column holds object names, by which the test finds the buttons.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("solve") << "btnSolve" << QKeySequence(Qt::Key_F9);
        QTest::newRow("play") << "btnPlay" << QKeySequence(Qt::Key_F5);
        QTest::newRow("open") << "btnOpen" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save") << "btnSave" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("clear") << "btnClear" << QKeySequence(Qt::CTRL | Qt::Key_N);
    }
    void CommandsDoNothingWhileTheWindowSlidesAway() {
        QFETCH(QString, button);
        QFETCH(QKeySequence, keys);
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        QVERIFY(App->ShowActive());
        // Gives Clear something to lose. The row lands above the empty last row, which is why "|"
        // follows it in the final comparison.
        AppendRow(*form.grdCharacters, {"Кот", "1"});
        int windows = 0;
        RunFileDialog = [&windows](QWidget*, const TFileDialog&) {
            ++windows;
            return QString();
        };
        RunMessageBox = [&windows](QWidget*, TMessageIcon, const QString&, const QString&) {
            ++windows;
        };
        RunActionBox = [&windows](QWidget*, TMessageIcon, const QString&, const QString&,
                                  const QString&) {
            ++windows;
            return false;
        };
        form.btnClose->click();
        // Makes sure the slide is still under way; with an empty queue the rest would test a
        // window already closed.
        QVERIFY(!ActionQueue->Empty());
        form.findChild<TSpeedButton*>(button)->click();
        QTest::keySequence(&form, keys);
        // Restored before the checks: a failing QCOMPARE leaves the function at once, and the
        // lambdas left in the globals would refer to the local counter after it is gone.
        RunFileDialog = RunQtFileDialog;
        RunMessageBox = RunQtMessageBox;
        RunActionBox = RunQtActionBox;
        QCOMPARE(windows, 0);
        QVERIFY(!form.frmPlay->isVisible());
        QCOMPARE(GridRows(*form.grdCharacters), QStringList({"Кот|1", "|"}));
    }

    // Ctrl+Q halfway must neither restart the slide nor stop it: after ten ticks the window is at
    // 230, and the next tick takes it to 253.
    void CloseKeyDuringTheSlideLetsItGoOn() {
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        form.setGeometry(0, 0, 1004, 705);
        QVERIFY(App->ShowActive());
        form.btnClose->click();
        for (int step = 1; step <= 10; ++step) ActionQueue->Tick();
        QCOMPARE(form.y(), 10 * 23);
        QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_Q));
        ActionQueue->Tick();
        QCOMPARE(form.y(), 11 * 23);
    }

    // Closing drops the startup steps still queued. Three ticks bring the title to 10 points, and
    // the fourth already moves the window by 705 / 30 = 23 and leaves the title as it was.
    void CloseDuringTheTitleCutsTheStartupShort() {
        TfrmMain& form = *App->Main;
        form.setGeometry(0, 0, 1004, 705);
        for (int step = 0; step < 3; ++step) ActionQueue->Tick();
        form.btnClose->click();
        form.btnClose->click();  // disabled: no second slide
        ActionQueue->Tick();
        QCOMPARE(form.y(), 23);
        QCOMPARE(form.lblTitle->font().pointSize(), 10);
        // Runs the rest of the slide, which ends at 30 * 23 = 690. The headers stay blank and the
        // river hidden, as their step was never reached.
        App->FinishQueue();
        QCOMPARE(form.lblTitle->font().pointSize(), 10);
        QCOMPARE(form.grdCharacters->Cells(0, 0), QString());
        QVERIFY(!form.imgRiver->isVisibleTo(&form));
        QCOMPARE(form.y(), 690);
    }

    void TypingGrowsTheGridAndSetsTheDefaultCount_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedCount");
        QTest::newRow("a name gets the count 1") << 0 << ""
                                                 << "W"
                                                 << "1";
        QTest::newRow("a count already there stays") << 0 << "3"
                                                     << "W"
                                                     << "3";
        // A single space sets the default count too, although the pick lists leave blank names
        // out.
        QTest::newRow("a blank is a name") << 0 << ""
                                           << " "
                                           << "1";
        // Typing goes into the count column here, so the name beside it must stay empty.
        QTest::newRow("a count typed first sets no default") << 1 << ""
                                                             << "2"
                                                             << "2";
    }
    void TypingGrowsTheGridAndSetsTheDefaultCount() {
        QFETCH(int, col);
        QFETCH(QString, count);
        QFETCH(QString, typed);
        QFETCH(QString, expectedCount);
        TEditGrid& grid = *App->Main->grdCharacters;
        App->FinishQueue();
        QVERIFY(App->ShowActive());
        // Two ways of counting meet here: SetCells and Cells take column then row, with the header
        // as row 0, while setCurrentCell takes row then column, with the first row under the
        // header as 0. Both lines mean the same table row.
        grid.SetCells(1, 1, count);
        grid.setCurrentCell(0, col);
        QTest::keyClicks(grid.EditorLine(), typed);
        QCOMPARE(grid.Cells(1, 1), expectedCount);
        QCOMPARE(grid.Cells(0, 1), col == 0 ? typed : QString());
        // The header, the row typed in and the new empty row that typing in the last one added.
        QCOMPARE(grid.RowCount(), 3);
        QCOMPARE(GridRows(grid).last(), QString("|"));
    }

    // Ctrl+Z in a cell takes back all that was typed there, the first key included, also in
    // the last row, where that key grows the grid and sets the default count.
    void UndoInACellTakesBackAllThatWasTyped_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // Rows count the header as 0. The test fills row 1 and leaves row 2 empty, so the first
        // two cases start from an empty cell and the third from a written one.
        QTest::newRow("a name in the last row") << 2 << 0;
        QTest::newRow("a count in the last row") << 2 << 1;
        QTest::newRow("a name in a row above") << 1 << 0;
    }
    void UndoInACellTakesBackAllThatWasTyped() {
        QFETCH(int, row);
        QFETCH(int, col);
        TEditGrid& grid = *App->Main->grdCharacters;
        App->FinishQueue();
        QVERIFY(App->ShowActive());
        grid.SetCells(0, 1, "Волк");
        grid.SetCells(1, 1, "1");
        grid.SetRowCount(3);
        const QString before = grid.Cells(col, row);
        grid.setFocus();
        grid.setCurrentCell(row - 1, col);
        QLineEdit* line = grid.EditorLine();
        QVERIFY(line);
        // Puts the cursor behind the text with nothing selected. Otherwise typing could replace
        // the name instead of adding to it, and the third case expects "Волк" to become
        // "ВолкGoat".
        line->end(false);
        QTest::keyClicks(line, "Goat");
        QCOMPARE(grid.Cells(col, row), before + "Goat");
        // The editor is asked for again, as typing may have grown the grid since the pointer was
        // taken.
        QTest::keyClick(grid.EditorLine(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid.EditorLine()->text(), before);
        QCOMPARE(grid.Cells(col, row), before);
    }

    // Writes in the last row, which adds a row, then empties that cell again: neither the new row
    // nor the new column goes away.
    void GrowthNeedsTheLastRowAndNeverShrinks() {
        TEditGrid& grid = *App->Main->grdDrivers;
        App->FinishQueue();
        QVERIFY(App->ShowActive());
        grid.setFocus();
        grid.setCurrentCell(0, 2);
        QTest::keyClicks(grid.EditorLine(), "x");
        QCOMPARE(grid.RowCount(), 3);
        // SetRow counts the header, so row 1 is the row just typed in, the one setCurrentCell
        // called 0.
        grid.SetRow(1);
        QTest::keyClick(grid.EditorLine(), Qt::Key_Backspace);
        QCOMPARE(grid.RowCount(), 3);
        // The third seat written, the boat gained a fourth, which stays as the rows do.
        QCOMPARE(grid.ColCount(), 4);
        // Two empty rows of four cells each, the cells joined by three bars.
        QCOMPARE(GridRows(grid), QStringList({"|||", "|||"}));
    }

    void PickLists_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("items");
        // What the raw names entered in the test should come to. Both entries of "Коза" stay, as
        // doubles are not merged.
        const QStringList names{"Волк", "Коза", "Коза"};
        QTest::newRow("counts") << "grdCharacters" << 1 << QStringList{"1", "2", "3", "4", "5"};
        // The first seat alone offers "(лодочник)"; the other seats start with "(любой)".
        QTest::newRow("seat 1") << "grdDrivers" << 0
                                << QStringList{"(лодочник)", "(любой)"} + names;
        QTest::newRow("seat 2") << "grdDrivers" << 1 << QStringList{"(любой)"} + names;
        QTest::newRow("seat 3") << "grdDrivers" << 2 << QStringList{"(любой)"} + names;
        QTest::newRow("relation") << "grdRules" << 1 << QStringList{"x", ">="};
        QTest::newRow("first") << "grdRules" << 0 << names;
        QTest::newRow("second") << "grdRules" << 2 << names;
        QTest::newRow("neutralizer") << "grdRules" << 3 << names;
    }
    void PickLists() {
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(QStringList, items);
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        // Names are trimmed; empty and blank ones are left out, doubles are kept.
        for (const QString name : {" Волк ", "", "Коза", "  ", "Коза"}) {
            AppendRow(*form.grdCharacters, {name, "1"});
        }
        auto* target = form.findChild<TEditGrid*>(grid);
        QVERIFY(target);
        QCOMPARE(target->GetEditStyle(col, 1), TEditStyle::esPickList);
        // The list passed in already holds an entry, so the comparison also proves that old items
        // are replaced and not added to.
        QCOMPARE(target->GetPickListItems(col, 1, {"left over"}), items);
    }

    void NamesHaveAPlainEditor() {
        App->FinishQueue();
        TEditGrid& grid = *App->Main->grdCharacters;
        QCOMPARE(grid.GetEditStyle(0, 1), TEditStyle::esSimple);
        grid.setCurrentCell(0, 0);
        // qobject_cast gives null both for another kind of widget and for no widget, so this holds
        // whichever the name column returns.
        QVERIFY(!qobject_cast<QComboBox*>(grid.EditList()));
        grid.setCurrentCell(0, 1);
        QVERIFY(qobject_cast<QComboBox*>(grid.EditList()));
    }

    void ClearLeavesHeadersAndOneEmptyRow() {
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        QVERIFY(App->ShowActive());
        AppendRow(*form.grdCharacters, {"Волк", "1"});
        AppendRow(*form.grdCharacters, {"Коза", "2"});
        AppendRow(*form.grdDrivers, {"(лодочник)", "Коза", ""});
        AppendRow(*form.grdRules, {"Волк", "x", "Коза", ""});
        // Puts the keyboard in another grid first, so that finding it in the characters grid
        // afterwards is the work of Clear.
        form.grdRules->setFocus();
        form.grdRules->SetRow(1);
        form.btnClear->click();
        for (TEditGrid* grid : {form.grdCharacters, form.grdDrivers, form.grdRules}) {
            QCOMPARE(grid->RowCount(), 2);
            // One empty row reads as one bar fewer than its columns: "|" for two columns, "||" for
            // three. A second row or leftover text would make the joined string differ.
            QCOMPARE(GridRows(*grid).join(""), QString(grid->ColCount() - 1, '|'));
            QVERIFY(!grid->Cells(0, 0).isEmpty());
            QVERIFY(grid->AlwaysShowEditor());
            QCOMPARE(grid->EditorLine()->text(), QString());
        }
        // The keyboard may be held by the cell editor inside the grid, so the check asks for an
        // ancestor and not for the grid itself.
        QVERIFY(form.grdCharacters->isAncestorOf(QApplication::focusWidget()));
        // Growing the grid again would bring back old text if Clear had only cut the row count and
        // left the cells filled.
        form.grdCharacters->SetRowCount(4);
        QCOMPARE(GridRows(*form.grdCharacters), QStringList({"|", "|", "|"}));
    }

    void RightAnchoredControlsFollowTheRightEdge() {
        TfrmMain& form = *App->Main;
        // Shown before it is resized: Qt holds back the resize event of a hidden widget until it
        // is shown.
        form.show();
        form.resize(1024, 738);
        QCOMPARE(form.lblTitle->geometry(), QRect(0, 0, 1024, 64));
        // 1001 + 23 = 1024, flush with the right edge. The drivers grid and Label2 below keep x =
        // 24, as they are not tied to that edge.
        QCOMPARE(form.btnClose->geometry(), QRect(1001, 0, 23, 22));
        QCOMPARE(form.grdRules->geometry(), QRect(643, 112, 355, 290));
        QCOMPARE(form.btnSave->geometry(), QRect(835, 680, 166, 72));
        QCOMPARE(form.grdDrivers->geometry(), QRect(24, 456, 355, 290));
        QCOMPARE(form.Label2->geometry(), QRect(24, 432, 260, 22));
        // Play sits in the free space between the rules and the command buttons.
        QCOMPARE(form.btnPlay->geometry(), QRect(643, 488, 166, 72));
        QVERIFY(form.btnPlay->geometry().top() > form.grdRules->geometry().bottom());
        QVERIFY(form.btnPlay->geometry().bottom() < form.btnSolve->geometry().top());
    }

    void EveryControlIsOnEveryScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        // The fractions are cut off: 1280 / 1.5 by 1024 / 1.5 gives 853 by 682, and 1366 by 768 at
        // 1.5 gives only 910 by 512, the lowest window here.
        QTest::newRow("1280x1024 at 1.5") << QSize(1280, 1024) << 1.5;
        QTest::newRow("1920x1080 at 1.5") << QSize(1920, 1080) << 1.5;
        QTest::newRow("1366x768 at 1.25") << QSize(1366, 768) << 1.25;
        QTest::newRow("1366x768 at 1.5") << QSize(1366, 768) << 1.5;
        QTest::newRow("1024x768 at 1.0") << QSize(1024, 768) << 1.0;
    }
    void EveryControlIsOnEveryScreen() {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        // The window fills its screen, measured in device-independent pixels.
        const QSize dips(static_cast<int>(screen.width() / scale),
                         static_cast<int>(screen.height() / scale));
        TfrmMain& form = *App->Main;
        // Replaces the form's own question for the screen size before the form is sized and shown,
        // so its layout is worked out for the pretended screen. The hook belongs to this form and
        // goes with it, so nothing has to be put back.
        form.ScreenSize = [dips] { return dips; };
        form.setGeometry(QRect(QPoint(0, 0), dips));
        form.show();
        App->FinishQueue();
        const QList<QWidget*> controls{form.Label1,     form.Label2,   form.Label3,
                                       form.btnPlay,    form.btnSolve, form.btnOpen,
                                       form.btnClear,   form.btnSave,  form.grdCharacters,
                                       form.grdDrivers, form.grdRules};
        // Close is checked apart from the list, because it lies on the title and would fail the
        // rule that controls start below it.
        QVERIFY(form.rect().contains(form.btnClose->geometry()));
        for (QWidget* control : controls) {
            const QString name = control->objectName();
            QVERIFY2(form.rect().contains(control->geometry()), qPrintable(name));
            QVERIFY2(!control->geometry().intersects(form.imgRiver->geometry()), qPrintable(name));
            QVERIFY2(control->geometry().top() >= form.lblTitle->geometry().bottom(),
                     qPrintable(name));
            for (QWidget* other : controls) {
                // A control always meets itself, so that pair is passed over.
                QVERIFY2(other == control || !control->geometry().intersects(other->geometry()),
                         qPrintable(name + " and " + other->objectName()));
            }
        }
        // The columns fit their grids: no scrolling sideways to reach a cell.
        for (TEditGrid* grid : {form.grdCharacters, form.grdDrivers, form.grdRules}) {
            int widths = 0;
            for (int col = 0; col < grid->ColCount(); ++col) widths += grid->columnWidth(col);
            QVERIFY2(widths <= grid->viewport()->width(),
                     qPrintable(QString("%1: %2 in %3")
                                    .arg(grid->objectName())
                                    .arg(widths)
                                    .arg(grid->viewport()->width())));
        }
        // A rule reads whole: ">=" beside its arrow where the columns shrink (as designed they
        // hold it), and a long name from its start.
        const int relation = form.grdRules->fontMetrics().horizontalAdvance(">=");
        // At scale 1.0 this is skipped, as the designed width of 29 is checked exactly further
        // down.
        QVERIFY2(scale == 1.0 || form.grdRules->columnWidth(1) >= relation + 11,
                 qPrintable(QString::number(form.grdRules->columnWidth(1))));
        const QString name("Миссионер_из_Северной_Провинции");
        form.grdRules->SetCells(0, 1, name);
        // Moves away and back, so that the editor opens anew on the cell after the name was
        // written into it.
        form.grdRules->setCurrentCell(0, 1);
        form.grdRules->setCurrentCell(0, 0);
        QVERIFY(form.grdRules->EditorLine());
        QCOMPARE(form.grdRules->EditorLine()->text(), name);
        // With the cursor at 0 a name too long for the cell is shown from its beginning and not
        // from its end.
        QCOMPARE(form.grdRules->EditorLine()->cursorPosition(), 0);
        if (scale == 1.0) {
            // Where the whole layout fits, it is the one designed, to the pixel.
            QCOMPARE(form.grdRules->geometry(), QRect(643, 112, 355, 290));
            QCOMPARE(form.btnSave->geometry(), QRect(835, 680, 166, 72));
            QCOMPARE(form.Label2->font().pixelSize(), 19);
            QCOMPARE(form.grdRules->columnWidth(1), 29);
        }
    }

    // Tab and Shift+Tab reach every control as the eye reads the window, and each shows that
    // it has the keyboard.
    void TabReachesEveryControlInReadingOrder() {
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        QVERIFY(App->ShowActive());
        const QStringList order{"grdCharacters", "grdDrivers", "grdRules", "btnPlay", "btnSolve",
                                "btnOpen",       "btnClear",   "btnSave",  "btnClose"};
        for (const bool backward : {false, true}) {
            // Each direction starts from the first grid, so the backward walk does not depend on
            // where the forward one ended.
            form.grdCharacters->setFocus(Qt::TabFocusReason);
            QCOMPARE(TabWalk(form, order, backward), RoundFrom(order, "grdCharacters", backward));
        }
        // Only the form's own buttons are asked; those nested deeper, in its child widgets, are
        // left out.
        for (auto* button : form.findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(ShowsFocus(*button), qPrintable(button->objectName()));
        }
        // Enter on a button with the keyboard presses it.
        form.btnClear->setFocus(Qt::TabFocusReason);
        AppendRow(*form.grdCharacters, {"Кот", "1"});
        QTest::keyClick(form.btnClear, Qt::Key_Return);
        QCOMPARE(GridRows(*form.grdCharacters), QStringList({"|"}));
        // Clear and Close have keys of their own.
        AppendRow(*form.grdCharacters, {"Кот", "1"});
        form.grdCharacters->setFocus();
        // Sent to whichever widget has the keyboard, so the shortcut is shown to work while the
        // grid or its cell editor would receive ordinary keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(GridRows(*form.grdCharacters), QStringList({"|"}));
        // Comes last, because it starts the closing slide, during which the other commands no
        // longer act.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form.btnClose->isEnabled());
    }

    void CommandButtonsNameTheirKeysInTheirTips_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        QTest::newRow("solve") << "btnSolve"
                               << "Решить задачу (F9)";
        QTest::newRow("open") << "btnOpen"
                              << "Открыть задачу (Ctrl+O)";
        QTest::newRow("save") << "btnSave"
                              << "Сохранить задачу (Ctrl+S)";
        QTest::newRow("clear") << "btnClear"
                               << "Очистить таблицы (Ctrl+N; вернуть их: Ctrl+Z)";
        QTest::newRow("play") << "btnPlay"
                              << "Переправить всех самому (F5)";
        QTest::newRow("close") << "btnClose"
                               << "Закрыть (Ctrl+Q)";
    }
    void CommandButtonsNameTheirKeysInTheirTips() {
        QFETCH(QString, button);
        QFETCH(QString, tip);
        auto* control = App->Main->findChild<TSpeedButton*>(button);
        // A wrong object name fails here instead of crashing on the null pointer in the next line.
        QVERIFY(control);
        QCOMPARE(control->toolTip(), tip);
        QVERIFY(App->Main->grdRules->horizontalHeader()->toolTip().contains("Ctrl+Delete"));
    }

    void TheAreaRightOfTheLastColumnHasTheCellColour() {
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (TEditGrid* grid : {form.grdCharacters, form.grdDrivers, form.grdRules}) {
            QHeaderView& header = *grid->horizontalHeader();
            const QImage image = header.grab().toImage();
            const int last = grid->ColCount() - 1;
            // The first x past the last column, in the header's viewport coordinates.
            const int end = header.sectionViewportPosition(last) + header.sectionSize(last);
            // There must be room right of the last column, or the pixel read next would lie
            // outside the picture.
            QVERIFY(end + 1 < image.width());
            QCOMPARE(image.pixelColor(end + 1, 2).rgb(), QColor(208, 224, 192).rgb());
            // Eight pixels back lies inside the last header section, so the two colours show that
            // the change falls at the column's edge.
            QCOMPARE(image.pixelColor(end - 8, 2).rgb(), QColor(153, 176, 128).rgb());
        }
    }

    void TheGridWithTheKeyboardAndItsCurrentRowAreMarked() {
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        QVERIFY(App->ShowActive());
        for (TEditGrid* grid : {form.grdCharacters, form.grdDrivers, form.grdRules}) {
            // Two full rows, so there is one current row and one other row to compare in each
            // grid.
            AppendRow(*grid, QStringList(grid->ColCount(), "Коза"));
            AppendRow(*grid, QStringList(grid->ColCount(), "Волк"));
        }
        const QColor title(160, 144, 96);
        const QColor plaque(199, 214, 121);
        const QColor cell(208, 224, 192);
        // The characters grid is never the focused one here and must look unmarked in both rounds.
        for (TEditGrid* focused : {form.grdDrivers, form.grdRules}) {
            focused->setFocus();
            focused->SetRow(2);
            // Focus can arrive through the event loop, so the test waits for it up to 10 seconds
            // before taking pictures.
            QTRY_VERIFY_WITH_TIMEOUT(focused->HasKeyboard(), 10000);
            for (TEditGrid* grid : {form.grdCharacters, form.grdDrivers, form.grdRules}) {
                const bool marked = grid == focused;
                // The grids without the keyboard get a current row as well, to show that theirs is
                // not coloured. Row 2 with the header counted is model row 1, used below.
                grid->SetRow(2);
                const QImage image = grid->grab().toImage();
                // Reads the left edge halfway down, which has the title's colour only around the
                // grid with the keyboard.
                QCOMPARE(image.pixelColor(0, image.height() / 2) == title, marked);
                // A cell of the current row away from the editor, and one of another row.
                const QRect current = grid->visualRect(grid->model()->index(1, 1));
                const QRect other = grid->visualRect(grid->model()->index(0, 1));
                // visualRect answers in viewport coordinates, but the picture covers the whole
                // grid with its frame and header, so the points must be shifted.
                const QPoint offset = grid->viewport()->mapTo(grid, QPoint(0, 0));
                // Three pixels in from the top right corner, away from the grid lines and the
                // start of the text.
                const QPoint inCurrent = current.topRight() + offset + QPoint(-3, 3);
                QCOMPARE(image.pixelColor(inCurrent) == plaque, marked);
                QCOMPARE(image.pixelColor(other.topRight() + offset + QPoint(-3, 3)), cell);
                // Only the grid with the keyboard shows its editor's drop-down button.
                auto* combo = qobject_cast<QComboBox*>(grid->EditList());
                // The name column of the characters grid has no combo box, so this part applies to
                // the drivers and rules grids.
                if (combo && grid->Col() == 0) {
                    const QImage editor = combo->grab().toImage();
                    bool plain = true;
                    // Looks through the right-hand 12 pixels, where the drop-down button would be,
                    // less 2 pixels at top and bottom. A single pixel of another colour means the
                    // button is drawn.
                    for (int x = editor.width() - 12; x < editor.width(); ++x) {
                        for (int y = 2; y < editor.height() - 2; ++y) {
                            plain = plain && editor.pixelColor(x, y) == cell;
                        }
                    }
                    QCOMPARE(plain, !marked);
                }
            }
        }
    }

    // The column is only 29 pixels wide, so the text must fit the editor while the opened list may
    // be wider than the column, without widening it.
    void TheRelationColumnKeepsItsWidthAndShowsItsText() {
        TfrmMain& form = *App->Main;
        App->FinishQueue();
        QVERIFY(App->ShowActive());
        TEditGrid& rules = *form.grdRules;
        AppendRow(rules, {"Миссионер", ">=", "Каннибал", ""});
        rules.setFocus();
        rules.setCurrentCell(0, 1);
        QCOMPARE(rules.columnWidth(1), 29);
        auto* combo = qobject_cast<QComboBox*>(rules.EditList());
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QString(">="));
        const QFontMetrics metrics(combo->lineEdit()->font());
        // The text field holds ">=" whole: QLineEdit keeps 2 pixels free on each side of its
        // text, less its text margins.
        const QLineEdit& line = *combo->lineEdit();
        // The width left for text: the field, less 2 pixels on each side, less its margins.
        const int room = line.width() - 4 - line.textMargins().left() - line.textMargins().right();
        QVERIFY2(room >= metrics.horizontalAdvance(">="),
                 qPrintable(QString("%1 for %2").arg(room).arg(metrics.horizontalAdvance(">="))));
        combo->showPopup();
        QWidget* popup = combo->view()->window();
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 10000);
        // The list must be as wide as its widest entry needs, whatever the column's width.
        QVERIFY(combo->view()->viewport()->width() >= combo->view()->sizeHintForColumn(0));
        QCOMPARE(combo->view()->textElideMode(), Qt::ElideNone);
        combo->hidePopup();
        QCOMPARE(rules.columnWidth(1), 29);
    }

    void GlyphsHaveTheirSizesAndTransparentSurroundings() {
        const QImage solve = CommandGlyph("Решить!", QColor(199, 214, 121));
        // Four pixels less each way than the 166 by 72 command buttons.
        QCOMPARE(solve.size(), QSize(162, 68));
        // The bottom left corner stays clear, while the point at the middle of the width and near
        // the top carries the colour passed in.
        QCOMPARE(solve.pixelColor(0, 67).alpha(), 0);
        QCOMPARE(solve.pixelColor(81, 10).rgb(), QColor(199, 214, 121).rgb());
        const QImage close = CloseGlyph(QColor(184, 172, 148));
        QCOMPARE(close.size(), QSize(48, 16));
        QCOMPARE(close.pixelColor(0, 0).alpha(), 0);
        // x = 16 + 7 is the middle of the second 16-pixel square, which has a red of its own and
        // not the colour passed in.
        QCOMPARE(close.pixelColor(16 + 7, 7).rgb(), QColor(247, 108, 108).rgb());
        QCOMPARE(TickGlyph().size(), QSize(32, 16));
        QCOMPARE(ProgramIcon().size(), QSize(32, 32));
    }

private:
    // Reads row 0, where the grid keeps its headers as ordinary cells; before the last startup
    // step these are empty strings.
    static QStringList GridHeader(const TEditGrid& grid) {
        QStringList texts;
        for (int col = 0; col < grid.ColCount(); ++col) texts << grid.Cells(col, 0);
        return texts;
    }

    // Owns the windows of the running test; references such as App->Main must not be kept past
    // cleanup, which destroys them.
    std::unique_ptr<TAppWindows> App;
};

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(MainTest)
#include "MainTest.moc"
