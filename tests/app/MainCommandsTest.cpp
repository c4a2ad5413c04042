/*
 * Drives the main window of a river-crossing solver through clicks, key presses and direct handler
 * calls, then checks its grids, messages, files and result windows. The boxes and dialogs go
 * through replaceable functions, which init points at the test before it builds a new set of
 * windows. Scripted answers are taken from DialogAnswers and ChooseAction, and what the window
 * showed is collected in Messages and DialogsSeen. Clicks on Solve may not return until a window
 * is answered, so timers and TResultWatch callbacks press its buttons meanwhile. Tests of the
 * background look for warnings hold it at a gate shared between threads.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "AppFixture.h"
#include "app/common/Dialogs.h"
#include "app/common/SpeedButton.h"
#include "app/crossing/CrossingForm.h"
#include "app/graph/StateGraphForm.h"
#include "app/main/Questions.h"
#include "app/warnings/CellWarnings.h"
#include "app/warnings/TaskWarnings.h"
#include "solver/CodePage.h"

namespace {

// One box as the window asked for it. Both box hooks append here in order of showing, so the count
// of entries is also the count of boxes.
struct TShownMessage {
    TMessageIcon Icon;
    QString Caption;
    QString Text;
    QString Action;  ///< the box's second button, empty for a box with OK alone
};

// An unreadable file gives a marker text, which tells it from an empty file. Two unreadable files
// still compare equal, so a test comparing two files must also check what one of them holds.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed QVERIFY leaves this helper only: the calling test is marked as failed but goes on. The
// file is closed, and so flushed, when the helper returns, which lets a test open it straight
// away.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Converts through the program's own Cp1251, which takes UTF-8, so expected bytes and written task
// files follow the same table as the code under test.
QByteArray Cp1251Bytes(const QString& text) {
    return QByteArray::fromStdString(Cp1251(text.toStdString()));
}

// A task in the file's own form: characters, boat rows, rules, each section headed by a # line,
// with CRLF line ends. It shows three conversions the tests rely on: a name alone counts 1, the
// text after a name is kept whole as its count (10 шт), and a star becomes the seat (любой).
const QString TaskText = QStringLiteral(
    "# список персонажей\r\nВолк\r\nКоза\r\nКапуста 10 шт\r\n"
    "# кто может плыть в лодке\r\n(лодочник)\r\n(лодочник) *\r\n"
    "# список ограничений\r\nВолк x Коза\r\nКоза x Капуста\r\n");

// Stands in for the window's look for warnings: records the thread of every look and holds the
// first one back until the test lets it go (or the window stops it).
struct TLookGate {
    // Guards the fields below, which the looks write on their own threads while the test reads
    // them.
    std::mutex Lock;
    std::condition_variable_any Changed;
    bool Opened = false;
    bool Entered = false;
    // Taken when the first look leaves its wait, so it tells whether a stop had been requested by
    // then.
    bool SawStop = false;
    // One entry for each look, in the order they entered; the first entry is the look that is
    // held.
    std::vector<std::thread::id> Threads;
    // What the first look found, even if the window threw it away. Empty until that look has
    // ended, and still empty after it if the look gave up.
    std::optional<TGridWarnings> FirstFound;

    // Can be called more than once: the gate stays open. The flag is set under the lock, so a look
    // cannot miss it between its check and its wait, and the lock is released before the notice so
    // that the woken look need not wait for it.
    void Open() {
        {
            const std::lock_guard lock(Lock);
            Opened = true;
        }
        Changed.notify_all();
    }
    // Takes the lock because the test polls this while the look may be writing the flag.
    [[nodiscard]] bool HasEntered() {
        const std::lock_guard lock(Lock);
        return Entered;
    }
};

// `heedStop` false: the first look, once let go, runs to its end as if nothing had changed.
void HoldFirstLook(TfrmMain& form, const std::shared_ptr<TLookGate>& gate, bool heedStop) {
    // The look holds the gate by shared ownership, as it may still be running when the test
    // function has already given up its own pointer.
    form.FindWarnings = [gate, heedStop](const TGridTexts& texts, const TShownSeats& seats,
                                         TStopToken stop) {
        bool first = false;
        {
            std::unique_lock lock(gate->Lock);
            gate->Threads.push_back(std::this_thread::get_id());
            // Entering and counting happen under one lock, so just one look can find itself first,
            // even if two start together.
            first = gate->Threads.size() == 1;
            if (first) {
                gate->Entered = true;
                // A stop request notifies nobody, so the gate looks for it between short waits.
                while (!gate->Opened && !stop.StopRequested()) {
                    // The wait gives the lock back while it sleeps, so Open, HasEntered and later
                    // looks can get in. With 5 ms between checks a stop request is noticed soon
                    // after it is made.
                    gate->Changed.wait_for(lock, std::chrono::milliseconds(5));
                }
                gate->SawStop = stop.StopRequested();
            }
        }
        // The real work runs without the gate's lock, so the test can go on asking the gate. Only
        // the first look may be given a token of its own, cut off from the window's; later looks
        // get the window's.
        std::optional<TGridWarnings> found =
            TableWarnings(texts, seats, first && !heedStop ? TStopToken() : stop);
        // Recorded before the result goes back, so that a test can tell a look that found nothing
        // from one whose finding was dropped by the window.
        if (first) {
            const std::lock_guard lock(gate->Lock);
            gate->FirstFound = found;
        }
        return found;
    };
}

// Lets a held look go however the test ends, so the window never waits for it.
struct TOpenAtExit {
    std::shared_ptr<TLookGate> Gate;
    ~TOpenAtExit() { Gate->Open(); }
};

}  // namespace

// Solve, Open and Save with their dialogs and message boxes answered by the test.
class MainCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test and every data row. The hooks must be in place before
    // TAppWindows is built, so that a box raised while the windows are made is answered here and
    // not by a real one waiting for a user.
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        Messages.clear();
        DialogAnswers.clear();
        DialogsSeen.clear();
        RunMessageBox = [this](QWidget* owner, TMessageIcon icon, const QString& caption,
                               const QString& text) {
            // A failed comparison returns from this function only, so the message is then not
            // recorded and the test's own checks on Messages see one less.
            QCOMPARE(owner, static_cast<QWidget*>(frmMain));
            Messages.push_back({icon, caption, text, {}});
        };
        // Put back for each test: left true, it would have the next warning with a second button
        // answered by that button.
        ChooseAction = false;
        RunActionBox = [this](QWidget* owner, TMessageIcon icon, const QString& caption,
                              const QString& text, const QString& action) {
            // QCOMPARE contains a plain return, which a function returning a bool may not have, so
            // it runs inside a small void lambda. Unlike in the hook above, the message is
            // recorded even when the owner is wrong.
            [&] { QCOMPARE(owner, static_cast<QWidget*>(frmMain)); }();
            Messages.push_back({icon, caption, text, action});
            return ChooseAction;
        };
        RunFileDialog = [this](QWidget*, const TFileDialog& dialog) {
            // Gives entries such as "dlgOpen:" or "dlgOpen:/folder/task.tsk": which dialog came up
            // and the name it proposed.
            DialogsSeen << dialog.objectName() + ":" + dialog.FileName;
            // Answers are used up in order, one for each dialog. With none left the dialog gives
            // an empty name, which is a cancelled dialog to the window.
            return DialogAnswers.isEmpty() ? QString() : DialogAnswers.takeFirst();
        };
        // Unsaved tables are let go unless a test answers otherwise.
        RunQuestion = [](QWidget*, const QString&, const QString&, bool, const QString&) {
            return TAnswer::Discard;
        };
        App = std::make_unique<TAppWindows>();
        App->FinishQueue();
        // Borrowed from App, and good only until App is reset.
        Form = App->Main.get();
    }
    // The windows go first, while the test's hooks still answer; with the Qt functions already
    // back, a question asked on the way out would open a real box and hang the run.
    void cleanup() {
        App.reset();
        RunQuestion = RunQtQuestion;
        RunMessageBox = RunQtMessageBox;
        RunActionBox = RunQtActionBox;
        RunFileDialog = RunQtFileDialog;
    }

    void SolveShowsTheCrossingsThenAShorterSolveReplacesThem() {
        EnterWolfGoatCabbage();
        const QStringList first = SolveAndRead();
        // The move count and then one line for each of the 7 crossings. A line holds number,
        // direction and passengers; each passenger is followed by a blank, and a boatman rowing
        // alone leaves the last part empty, as in "2|<-|".
        QCOMPARE(first.size(), 8);
        QCOMPARE(first[0], QString("Количество ходов = 7"));
        QCOMPARE(first[1], QString("1|->|Коза "));
        QCOMPARE(first[2], QString("2|<-|"));
        QCOMPARE(first[7], QString("7|->|Коза "));
        QCOMPARE(frmResult->grdPath->currentRow(), 0);
        QVERIFY(Messages.empty());
        // The grids are read, never changed.
        QCOMPARE(GridRows(*Form->grdCharacters),
                 QStringList({"Волк|1", "Коза|1", "Капуста|1", "|"}));

        // The second task takes one crossing, so any of the seven old rows left in the result
        // window would show up in the comparison.
        Form->btnClearClick();
        AppendRow(*Form->grdCharacters, {"Кот", "1"});
        AppendRow(*Form->grdDrivers, {"(лодочник)", "(любой)", ""});
        QCOMPARE(SolveAndRead(), QStringList({"Количество ходов = 1", "1|->|Кот "}));
    }

    void WarningsLeaveTheResultWindowAlone_data() {
        QTest::addColumn<bool>("noBoat");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no boat rows") << true << "1"
                                      << "Решение не найдено";
        QTest::newRow("too many states") << false << "2000000000"
                                         << "Задача слишком велика";
    }
    // The first solve fills the result window with seven crossings. The second one fails, with a
    // warning in place of that window, and the seven must still be there afterwards.
    void WarningsLeaveTheResultWindowAlone() {
        QFETCH(bool, noBoat);
        QFETCH(QString, count);
        QFETCH(QString, caption);
        EnterWolfGoatCabbage();
        SolveAndRead();
        if (noBoat) Form->ClearGrid(*Form->grdDrivers);
        // Cells are addressed by column and then row, and row 0 is the heading, so this is the
        // count of Капуста. With 2000000000 of them the task has 2 x 2 x 2 x 2000000001 =
        // 16000000008 states, which is refused, while the 2^31 of the cancelled solve below is
        // accepted.
        Form->grdCharacters->SetCells(1, 3, count);
        const TResultWatch watch([] { frmResult->btnOK->click(); });
        Form->btnSolve->click();
        // Gives a result window that was merely queued the chance to appear before its absence is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(!watch.Shown);
        QCOMPARE(int(Messages.size()), 1);
        QCOMPARE(Messages[0].Icon, TMessageIcon::Warning);
        QCOMPARE(Messages[0].Caption, caption);
        QVERIFY(!Messages[0].Text.isEmpty());
        QVERIFY(!Messages[0].Text.contains('\r'));
        if (noBoat) {
            // The warning keeps its text; why there is no solution follows it.
            QCOMPARE(Messages[0].Text,
                     QString("Задача решения не имеет\nили условие составлено некорректно.\n\n"
                             "Никогда не попадут на другой берег: Волк, Коза, Капуста."));
        }
        QCOMPARE(frmResult->grdPath->rowCount(), 7);
        QCOMPARE(frmResult->lblMoves->text(), QString("Количество ходов = 7"));
    }

    // Solves a small task first, so that there is an old result to lose, then cancels a huge one
    // and checks grids, messages and result window against what was there before.
    void CancelledSolveLeavesEverythingAsItWas() {
        EnterWolfGoatCabbage();
        const QStringList first = SolveAndRead();
        // 2 x 32768 x 32768 = 2^31 states, and with no rule the search must wade through nearly
        // all of them: far longer than anyone waits for.
        Form->btnClearClick();
        AppendRow(*Form->grdCharacters, {"Миссионер", "32767"});
        AppendRow(*Form->grdCharacters, {"Каннибал", "32767"});
        AppendRow(*Form->grdDrivers, {"(любой)", "", ""});
        AppendRow(*Form->grdDrivers, {"(любой)", "(любой)", ""});
        AppendRow(*Form->grdDrivers, {"(любой)", "(любой)", "(любой)"});
        const QStringList grids = AllGridRows();
        const TResultWatch watch([] { frmResult->btnOK->click(); });
        QElapsedTimer sinceCancel;
        // The timer has to be running before the click, because the click does not return until
        // the solve has ended.
        CancelWhenProgressShows(sinceCancel);
        Form->btnSolve->click();
        const qint64 cancelMs = sinceCancel.elapsed();
        qInfo("A solve of 2^31 states ended %lld ms after Cancel", cancelMs);
        // The clock is started only by the press on Cancel, so an invalid one means that the
        // progress window was never seen. The elapsed time is worth checking only together with
        // this.
        QVERIFY(sinceCancel.isValid());
        QVERIFY2(cancelMs < 10000, "the search did not stop");
        QVERIFY(!watch.Shown);
        QVERIFY(Messages.empty());
        QCOMPARE(AllGridRows(), grids);
        QCOMPARE(frmResult->lblMoves->text(), first[0]);
        // One less than the lines read, since the first of them is the move count and not a
        // crossing.
        QCOMPARE(frmResult->grdPath->rowCount(), first.size() - 1);
        QVERIFY(!Form->findChild<QProgressDialog*>("dlgProgress"));

        // The next solve gives what an uncancelled one gives.
        Form->btnClearClick();
        EnterWolfGoatCabbage();
        QCOMPARE(SolveAndRead(), first);
    }

    // A long search shows its figures and the time in the progress window, whose title fits.
    void ProgressWindowShowsTheSearchFigures() {
        AppendRow(*Form->grdCharacters, {"Миссионер", "32767"});
        AppendRow(*Form->grdCharacters, {"Каннибал", "32767"});
        AppendRow(*Form->grdDrivers, {"(любой)", "", ""});
        AppendRow(*Form->grdDrivers, {"(любой)", "(любой)", ""});
        QString label;
        int width = 0;
        int titleWidth = 0;
        auto* poll = new QTimer(Form);
        QElapsedTimer waited;
        waited.start();
        // Looks every 20 ms for the line with the state figures, then copies what the checks need
        // and presses the button. After 60 seconds it does the same without the figures, so that
        // Solve returns and the checks below fail with the label they got.
        connect(poll, &QTimer::timeout, poll, [&, poll] {
            auto* progress = Form->findChild<QProgressDialog*>("dlgProgress");
            const bool figures =
                progress && progress->isVisible() && progress->labelText().contains("Состояний:");
            if (!figures && waited.elapsed() < 60000) return;
            if (progress) {
                label = progress->labelText();
                width = progress->width();
                // The title is measured in the bold form of the window's own font, so the check
                // does not pass merely because the plain text is narrower.
                QFont bold = progress->font();
                bold.setBold(true);
                titleWidth = QFontMetrics(bold).horizontalAdvance(progress->windowTitle());
                progress->findChild<QPushButton*>()->click();
            }
            poll->deleteLater();
        });
        poll->start(20);
        Form->btnSolve->click();
        QVERIFY(Messages.empty());
        const QStringList lines = label.split('\n');
        QCOMPARE(lines.value(0), QString("Поиск решения…"));
        // The total is 2 x 32768 x 32768 = 2147483648. One non-digit is allowed between groups of
        // three digits, as the separator depends on the locale.
        const QRegularExpression states(
            "^Состояний: ([\\d\\s\u00a0,.]+) из 2\\D?147\\D?483\\D?648$");
        // value() gives an empty string for a line that is not there, so a label that is too short
        // fails the match and does not stop the program.
        const QRegularExpressionMatch reached = states.match(lines.value(2));
        QVERIFY2(reached.hasMatch(), qPrintable(label));
        // A trimmed 0 would mean that the figures were drawn once at the start and never brought
        // up to date.
        QVERIFY2(reached.captured(1).trimmed() != "0", qPrintable(label));
        QVERIFY2(QRegularExpression(
                     "^Переправ: [\\d\\s\u00a0,.]+, состояний в секунду: [\\d\\s\u00a0,.]+$")
                     .match(lines.value(3))
                     .hasMatch(),
                 qPrintable(label));
        QVERIFY2(QRegularExpression("^Прошло: \\d+:\\d\\d$").match(lines.value(4)).hasMatch(),
                 qPrintable(label));
        QVERIFY2(width > titleWidth, qPrintable(QString("%1 <= %2").arg(width).arg(titleWidth)));
    }

    void CancelledOpenLeavesTheGridsAsTheyWere() {
        EnterWolfGoatCabbage();
        const QStringList grids = AllGridRows();
        // A pipe nobody writes to: the read waits until Cancel.
        const QString pipe = Folder->filePath("pipe.tsk");
        // Opening and reading a pipe without a writer blocks, which gives a read that lasts as
        // long as the test needs without a large file.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        DialogAnswers = {pipe};
        QElapsedTimer sinceCancel;
        CancelWhenProgressShows(sinceCancel);
        Form->btnOpen->click();
        QVERIFY(sinceCancel.isValid());
        QVERIFY(Messages.empty());
        QCOMPARE(AllGridRows(), grids);
        // The read left behind ends when the pipe closes; nothing of it reaches the grids. A
        // writer that finds no reader (ENXIO) knows the read has let the pipe go.
        const QByteArray pipeName = QFile::encodeName(pipe);
        // Opening the pipe for writing succeeds only while a reader has it. Closing it again at
        // once gives that reader the end of the file, so its read ends and a later try gets ENXIO.
        // Another error counts as not yet, and the try is repeated.
        const auto readerLetGo = [&pipeName] {
            const int writer = open(pipeName.constData(), O_WRONLY | O_NONBLOCK);
            if (writer < 0) return errno == ENXIO;
            close(writer);
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(readerLetGo(), 15000);
        // A result the late read may have posted is delivered here, so the comparison after it
        // would catch grids filled after Cancel.
        QCoreApplication::processEvents();
        QCOMPARE(AllGridRows(), grids);
    }

    void CtrlZBringsTheTablesBackAfterClearOrOpen_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("marked");
        QTest::newRow("after Clear") << false << false;
        QTest::newRow("after Open") << true << false;
        // The warnings' marks change as the new tables are looked at; that is no edit.
        QTest::newRow("after Clear, once a mark has gone") << false << true;
        QTest::newRow("after Open, once a mark has come") << true << true;
    }
    void CtrlZBringsTheTablesBackAfterClearOrOpen() {
        QFETCH(bool, open);
        QFETCH(bool, marked);
        // The keys below go to the widget with the focus, and there is one only in an active
        // window.
        QVERIFY(App->ShowActive());
        EnterWolfGoatCabbage();
        // An empty row between rules and a name with blanks around it: the way back must restore
        // the text cell by cell, not a tidied form of it.
        AppendRow(*Form->grdRules, {"", "", "", ""});
        AppendRow(*Form->grdRules, {" Коза ", ">=", "Волк", "Капуста"});
        Form->grdRules->SetRowCount(Form->grdRules->RowCount() - 1);  // no empty row at the end
        // This counts rows from the first one under the heading, while Row() counts the heading
        // too: row 1 here is Row() 2 in the check after Ctrl+Z.
        Form->grdDrivers->setCurrentCell(1, 2);
        if (marked) {
            // A count of 0 for the wolf earns a mark. The look runs in the background, so the test
            // waits until the mark is there before it takes the tables away.
            Form->grdCharacters->SetCells(1, 1, "0");
            QTRY_VERIFY_WITH_TIMEOUT(!CellWarning(*Form->grdCharacters, 1, 1).isEmpty(), 20000);
        }
        const QStringList before = AllGridRows();
        // Filling the cells does not offer the tables' own undo; only replacing them as a whole
        // does.
        QVERIFY(!Form->CanUndoTables());
        if (open) {
            const QString path = Folder->filePath("other.tsk");
            // In the marked case the file names Кот twice, so the new tables get a mark of their
            // own on the second name, in row 2.
            WriteBytes(path, Cp1251Bytes(marked ? "# список персонажей\r\nКот\r\nКот\r\n"
                                                : "# список персонажей\r\nКот\r\n"));
            DialogAnswers = {path};
            Form->btnOpen->click();
            QCOMPARE(GridRows(*Form->grdCharacters).first(), QString("Кот|1"));
        } else {
            Form->btnClear->click();
        }
        if (marked) {
            QTRY_VERIFY_WITH_TIMEOUT(!Form->WarningsPending(), 20000);
            QCOMPARE(CellWarning(*Form->grdCharacters, 1, 1), QString());
            // The second Кот is marked after Open, and the emptied table has nothing to mark after
            // Clear, hence the opposite of `open`.
            QCOMPARE(CellWarning(*Form->grdCharacters, 0, 2).isEmpty(), !open);
        }
        QVERIFY(AllGridRows() != before);
        QVERIFY(Form->CanUndoTables());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(AllGridRows(), before);
        QCOMPARE(Form->grdDrivers->Row(), 2);
        QCOMPARE(Form->grdDrivers->Col(), 2);
        // One level only: the next Ctrl+Z is the editor's again and the tables stay.
        QVERIFY(!Form->CanUndoTables());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(AllGridRows(), before);
        // The restored count is 0 again, so a new look must bring back the mark that went with the
        // old tables.
        if (marked) {
            QTRY_VERIFY_WITH_TIMEOUT(!CellWarning(*Form->grdCharacters, 1, 1).isEmpty(), 20000);
        }
    }

    void ClosingWithUnsavedTablesAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << int(TAnswer::Cancel) << false;
        QTest::newRow("discard") << int(TAnswer::Discard) << true;
        QTest::newRow("save") << int(TAnswer::Save) << true;
    }
    // Tries to close twice, first through the window and then through its button, with the same
    // answer each time, and counts the questions.
    void ClosingWithUnsavedTablesAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        int asked = 0;
        RunQuestion = [&](QWidget* owner, const QString&, const QString&, bool offerSave,
                          const QString&) {
            [&] { QCOMPARE(owner, static_cast<QWidget*>(Form)); }();
            [&] { QVERIFY(offerSave); }();
            ++asked;
            return TAnswer(answer);
        };
        Form->show();
        EnterWolfGoatCabbage();
        const QString path = Folder->filePath("kept.tsk");
        // Taken by the Save dialog, which comes up for the answer Save alone; the file's existence
        // then shows whether the tables were really written.
        DialogAnswers = {path};
        // Closed by the window manager, or by the close button.
        QCOMPARE(Form->close(), closes);
        QCOMPARE(asked, 1);
        QCOMPARE(QFileInfo::exists(path), answer == int(TAnswer::Save));
        if (closes) Form->show();
        Form->btnClose->click();
        // Once saved, the tables have nothing to lose and the second attempt asks nothing, so the
        // count stays 1. After Cancel or Discard the edits are still unsaved, so the question
        // comes again and the count is 2.
        QCOMPARE(asked, answer == int(TAnswer::Save) ? 1 : 2);
        // A close that goes through disables the button and leaves an entry in ActionQueue; a
        // cancelled one does neither, so the window stays usable.
        QCOMPARE(Form->btnClose->isEnabled(), !closes);
        QCOMPARE(ActionQueue->Empty(), !closes);
        // The hook above refers to `asked`, a local variable, so it is taken out before this
        // function returns.
        RunQuestion = RunQtQuestion;
    }

    // Every command that replaces the tables asks about unsaved edits as closing does.
    void ReplacingUnsavedTablesAsksFirst_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        // Three commands with three answers each give nine rows.
        for (const char* command : {"open", "clear", "file given"}) {
            QTest::addRow("%s, cancel", command) << command << int(TAnswer::Cancel);
            QTest::addRow("%s, discard", command) << command << int(TAnswer::Discard);
            QTest::addRow("%s, save", command) << command << int(TAnswer::Save);
        }
    }
    // Checks for each command that the question comes once, that Cancel keeps the tables and opens
    // no dialog, and that Save writes the file before the tables go.
    void ReplacingUnsavedTablesAsksFirst() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        int asked = 0;
        RunQuestion = [&](QWidget* owner, const QString&, const QString&, bool offerSave,
                          const QString&) {
            [&] { QCOMPARE(owner, static_cast<QWidget*>(Form)); }();
            [&] { QVERIFY(offerSave); }();
            ++asked;
            return TAnswer(answer);
        };
        const QString other = Folder->filePath("other.tsk");
        WriteBytes(other, Cp1251Bytes("# список персонажей\r\nКот\r\n"));
        const QString kept = Folder->filePath("kept.tsk");
        EnterWolfGoatCabbage();
        const QStringList edited = AllGridRows();
        // The unsaved tables are saved before the new file is chosen, so the name for Save must
        // stand ahead of the one for Open.
        if (answer == int(TAnswer::Save)) DialogAnswers << kept;
        if (command == "open") {
            DialogAnswers << other;
            Form->btnOpen->click();
        } else if (command == "clear") {
            Form->btnClear->click();
        } else {
            // The file is given by name, so no Open dialog comes up and only Save may use an entry
            // of DialogAnswers.
            Form->OpenStartupFile(other);
        }
        QCOMPARE(asked, 1);
        QCOMPARE(QFileInfo::exists(kept), answer == int(TAnswer::Save));
        if (answer == int(TAnswer::Cancel)) {
            QCOMPARE(AllGridRows(), edited);
            QVERIFY(DialogsSeen.isEmpty());
        } else {
            QVERIFY(!AllGridRows().contains("Волк|1"));
        }
        // What was just opened, or emptied, is let go without a question.
        asked = 0;
        if (answer != int(TAnswer::Cancel)) {
            Form->btnClear->click();
            QCOMPARE(asked, 0);
        }
    }

    // Four characters who may not be left two together: a boat of four seats takes them over
    // at once. The window solves, plays and saves the boat as the file writes it.
    void EverySeatOfTheFileIsSolvedPlayedAndSaved() {
        const QString path = Folder->filePath("four.tsk");
        WriteBytes(path, Cp1251Bytes("# список персонажей\r\nА\r\nБ\r\nВ\r\nГ\r\n"
                                     "# кто может плыть в лодке\r\nА * * *\r\nА\r\n"
                                     "# список ограничений\r\nА x Б\r\nА x В\r\nА x Г\r\n"
                                     "Б x В\r\nБ x Г\r\nВ x Г\r\n"));
        DialogAnswers = {path};
        Form->btnOpen->click();
        QVERIFY(Messages.empty());
        QCOMPARE(Form->grdDrivers->ColCount(), 4);
        QCOMPARE(Form->grdDrivers->Cells(3, 0), QString("Место 4"));
        // Each star of the file becomes a (любой) seat, so "А * * *" fills four columns, and the
        // short row is padded with empty seats to the same width. The last row is the empty one
        // for typing.
        QCOMPARE(GridRows(*Form->grdDrivers),
                 QStringList({"А|(любой)|(любой)|(любой)", "А|||", "|||"}));
        QCOMPARE(SolveAndRead().value(0), QString("Количество ходов = 1"));
        Form->btnPlay->click();
        QVERIFY(Form->frmPlay->PlayMode());
        // One key for each of the four characters: they must all be aboard, since a single
        // crossing is to solve the task.
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4}) {
            QTest::keyClick(Form->frmPlay, key);
        }
        QVERIFY(Form->frmPlay->btnCrossClick());
        // The crossing is brought to its end first; the message read next speaks of the finished
        // task.
        Form->frmPlay->FinishCrossing();
        QVERIFY(Form->frmPlay->lblMessage->text().startsWith("Решено за 1 "));
        Form->frmPlay->hide();
        const QString saved = Folder->filePath("saved.tsk");
        DialogAnswers = {saved};
        Form->btnSave->click();
        // Seats go back to the file as stars, and the empty seats that pad the second row leave
        // nothing behind it.
        QVERIFY(ReadBytes(saved).contains(Cp1251Bytes("\r\nА * * *\r\nА\r\n")));
        // Clear leaves the three seats of an empty boat; Ctrl+Z brings the fourth back.
        Form->btnClear->click();
        // Clear changes the width of the boat table as well as its text, so the way back has to
        // restore the fourth column before the text can fit.
        QCOMPARE(Form->grdDrivers->ColCount(), 3);
        Form->show();
        QVERIFY(App->ShowActive());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Form->grdDrivers->ColCount(), 4);
        QCOMPARE(GridRows(*Form->grdDrivers).value(0), QString("А|(любой)|(любой)|(любой)"));
    }

    // The user needs a seat more: writing the last seat column adds one.
    void WritingTheLastSeatAddsASeatColumn() {
        const int width = Form->grdDrivers->columnWidth(0);
        Form->grdDrivers->SetCells(2, 1, "Волк");
        Form->grdRulesSetEditText(*Form->grdDrivers, 2, 1, "Волк");
        QCOMPARE(Form->grdDrivers->ColCount(), 4);
        QCOMPARE(Form->grdDrivers->Cells(3, 0), QString("Место 4"));
        QCOMPARE(Form->grdDrivers->columnWidth(3), width);
        // Column 1 is no longer the last one, so writing there must leave the four seats as they
        // are.
        Form->grdRulesSetEditText(*Form->grdDrivers, 1, 1, "Коза");
        QCOMPARE(Form->grdDrivers->ColCount(), 4);
    }

    // The task's Save dialog and the picture and graph ones start in the task's folder with a
    // name taken from the task's file.
    void SaveDialogsStartBesideTheTask() {
        QVERIFY(QDir(Folder->path()).mkdir("tasks"));
        const QString path = Folder->filePath("tasks/river.tsk");
        WriteBytes(path, Cp1251Bytes(TaskText));
        DialogAnswers = {path};
        Form->btnOpen->click();
        QStringList proposed;
        // Notes the folder and the name each dialog would start with and answers as if cancelled,
        // so no file is written and the commands can follow one another.
        RunFileDialog = [&proposed](QWidget*, const TFileDialog& dialog) {
            proposed << dialog.InitialDir + "|" + dialog.FileName;
            return QString();
        };
        Form->btnSave->click();
        // Runs while the click on Solve below is under way. The graph button comes before the
        // export one, because the graph window is reached through the result window only once it
        // has been made. OK comes last and closes the result window.
        const TResultWatch watch([] {
            frmResult->btnPicture->click();
            frmResult->btnGraph->click();
            frmResult->StateGraphWindow()->btnExport->click();
            frmResult->StateGraphWindow()->hide();
            frmResult->btnOK->click();
        });
        Form->btnSolve->click();
        QVERIFY(watch.Shown);
        const QString folder = QFileInfo(path).absolutePath();
        // All three proposals keep the folder and the base name of river.tsk and differ only in
        // the ending.
        QCOMPARE(proposed, QStringList({folder + "|" + folder + "/river.tsk",
                                        folder + "|" + folder + "/river.pdf",
                                        folder + "|" + folder + "/river.svg"}));
    }

    void TablesAsOpenedOrSavedCloseWithoutAQuestion() {
        int asked = 0;
        // Cancel would keep the window open, so a question asked here fails both the close and the
        // count.
        RunQuestion = [&](QWidget*, const QString&, const QString&, bool, const QString&) {
            ++asked;
            return TAnswer::Cancel;
        };
        const QString path = Folder->filePath("task.tsk");
        WriteBytes(path, Cp1251Bytes(TaskText));
        DialogAnswers = {path};
        Form->btnOpen->click();
        QCOMPARE(GridRows(*Form->grdCharacters).size(), 4);
        // Row 4 is the empty row after the three characters. Once the text is taken back the
        // tables equal the opened file again, so what counts is a difference from the file and not
        // that something was typed.
        Form->grdCharacters->SetCells(0, 4, "Кот");
        Form->grdCharacters->SetCells(0, 4, "");  // typed and taken back: nothing to lose
        Form->show();
        QVERIFY(Form->close());
        QCOMPARE(asked, 0);
        RunQuestion = RunQtQuestion;
    }

    void CtrlZAfterClearSurvivesMovingAbout_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Down") << int(Qt::Key_Down) << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0;
        QTest::newRow("Tab to the next grid") << int(Qt::Key_Tab) << 0;
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier);
        // Key 0 marks the row that uses the mouse.
        QTest::newRow("a click on the rules") << 0 << 0;
    }
    // Each row moves the current cell or the focus after Clear, then asks that the undo of the
    // tables is still there and still restores everything.
    void CtrlZAfterClearSurvivesMovingAbout() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(App->ShowActive());
        EnterWolfGoatCabbage();
        const QStringList before = AllGridRows();
        Form->btnClear->click();
        const QStringList cleared = AllGridRows();
        if (key == 0) {
            TEditGrid& rules = *Form->grdRules;
            // A model index counts from the first row under the heading, so this is the third cell
            // of the first rule row.
            const QRect cell = rules.visualRect(rules.model()->index(0, 2));
            QTest::mouseClick(rules.viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
        }
        // Moving about changes no text: the way back stays.
        QCOMPARE(AllGridRows(), cleared);
        QVERIFY(Form->CanUndoTables());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(AllGridRows(), before);
    }

    void AnEditAfterOpenDropsTheWayBack_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("typing") << int(Qt::Key_X) << 0;
        QTest::newRow("a row inserted") << int(Qt::Key_Insert) << 0;
        QTest::newRow("a row deleted") << int(Qt::Key_Delete) << int(Qt::ControlModifier);
    }
    // The opposite of the moves above: one real edit after Open, and Ctrl+Z must not bring back
    // the tables from before it, which would lose that edit.
    void AnEditAfterOpenDropsTheWayBack() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(App->ShowActive());
        EnterWolfGoatCabbage();
        const QString path = Folder->filePath("cat.tsk");
        WriteBytes(path, Cp1251Bytes("# список персонажей\r\nКот\r\nПёс\r\n"));
        DialogAnswers = {path};
        Form->btnOpen->click();
        QVERIFY(Form->CanUndoTables());
        QLineEdit* editor = Form->grdCharacters->EditorLine();
        QVERIFY(editor);
        // Typing, inserting a row and deleting one all start from the cell's line editor, so the
        // key is sent there after giving it the focus.
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!Form->CanUndoTables());
        const QStringList edited = AllGridRows();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!AllGridRows().contains("Волк|1"));
        // After typing, Ctrl+Z is the editor's own and may take the letter back, so the text may
        // differ. For an inserted or deleted row it must change nothing.
        if (key != Qt::Key_X) QCOMPARE(AllGridRows(), edited);
    }

    void F9SolvesAndCtrlOOpens() {
        QVERIFY(App->ShowActive());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        // Solving empty tables gives a warning, which is enough to show that F9 reached the
        // command.
        QCOMPARE(int(Messages.size()), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        // No file has been opened or saved yet, so both dialogs propose an empty name. No answers
        // were prepared either, so both end as cancelled.
        QCOMPARE(DialogsSeen, QStringList({"dlgOpen:", "dlgSave:"}));
    }

    void F5PlaysTheTaskInTheGrids() {
        EnterWolfGoatCabbage();
        QVERIFY(App->ShowActive());
        QVERIFY(!Form->frmPlay->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QVERIFY(Form->frmPlay->isVisible());
        QVERIFY(Form->frmPlay->PlayMode());
        // One of each of the three characters and the boatman, all on the start bank. The shepherd
        // added below makes a fifth entry.
        QCOMPARE(Form->frmPlay->imgScene->Frame().Start, (std::vector<int64_t>{1, 1, 1, 1}));
        Form->frmPlay->TokenClick(TTokenPlace::Start, 2);
        QVERIFY(Form->frmPlay->btnCrossClick());
        // Playing again starts over on the grids as they are now.
        AppendRow(*Form->grdCharacters, {"Пастух", "1"});
        Form->btnPlay->click();
        // The crossing made before must be gone: the play begins again at position 0, with
        // everyone on the start bank.
        QCOMPARE(Form->frmPlay->Position(), 0);
        QCOMPARE(Form->frmPlay->imgScene->Frame().Start, (std::vector<int64_t>{1, 1, 1, 1, 1}));
        QVERIFY(Messages.empty());
    }

    // The task has 2 x 3001 x 3001 = 18012002 states. Play refuses that, though Solve takes on
    // 2^31, so the two commands have different limits.
    void TooBigATaskIsNotPlayed() {
        AppendRow(*Form->grdCharacters, {"Миссионер", "3000"});
        AppendRow(*Form->grdCharacters, {"Каннибал", "3000"});
        AppendRow(*Form->grdDrivers, {"(любой)", "(любой)", ""});
        Form->btnPlay->click();
        QVERIFY(!Form->frmPlay->isVisible());
        QCOMPARE(int(Messages.size()), 1);
        QCOMPARE(Messages[0].Caption, QString("Задача слишком велика"));
    }

    void ShowOpensTheCrossingWindowOnTheSolution() {
        EnterWolfGoatCabbage();
        // Stays -1 if the button made no window or the callback never ran, which tells that apart
        // from a window with no crossings.
        int crossings = -1;
        bool visible = false;
        const TResultWatch watch([&] {
            frmResult->btnShow->click();
            TfrmCrossing* window = frmResult->CrossingWindow();
            // The window is to play back the solution, not to let the user cross by hand, hence no
            // play mode.
            visible = window && window->isVisible() && !window->PlayMode();
            crossings = window ? window->CrossingCount() : -1;
            frmResult->btnOK->click();
        });
        Form->btnSolve->click();
        QVERIFY(watch.Shown);
        QVERIFY(visible);
        QCOMPARE(crossings, 7);
        // Closing the result window also hides the crossing window that was opened from it.
        QVERIFY(!frmResult->CrossingWindow()->isVisible());
    }

    void NoSolutionSaysWhyAndWhatWouldHelp_data() {
        QTest::addColumn<QStringList>("boat");
        QTest::addColumn<QStringList>("rule");
        QTest::addColumn<QString>("why");
        // An empty list keeps the rows of the usual task. Here the boatman can take nobody along,
        // and one more seat gives back the usual boat, hence the 7 crossings.
        QTest::newRow("the boatman rows alone")
            << QStringList{"(лодочник)", "", ""} << QStringList{}
            << "Никогда не попадут на другой берег: Волк, Коза, Капуста.\n"
               "С ещё одним местом в лодке решение есть, ходов: 7.";
        // No two may be left together now, so dropping any one of the three rules helps. With two
        // passengers it takes 3 crossings: two go over, one of them comes back, and that one goes
        // over with the third.
        QTest::newRow("the wolf may not stay with the cabbage either")
            << QStringList{} << QStringList{"Волк", "x", "Капуста", ""}
            << "Никогда не попадут на другой берег: Волк, Коза, Капуста.\n"
               "Без правила «Волк x Коза» решение есть, ходов: 7.\n"
               "Без правила «Коза x Капуста» решение есть, ходов: 7.\n"
               "Без правила «Волк x Капуста» решение есть, ходов: 7.\n"
               "С ещё одним местом в лодке решение есть, ходов: 3.";
    }
    void NoSolutionSaysWhyAndWhatWouldHelp() {
        QFETCH(QStringList, boat);
        QFETCH(QStringList, rule);
        QFETCH(QString, why);
        EnterWolfGoatCabbage();
        if (!boat.isEmpty()) {
            Form->ClearGrid(*Form->grdDrivers);
            AppendRow(*Form->grdDrivers, boat);
        }
        if (!rule.isEmpty()) AppendRow(*Form->grdRules, rule);
        Form->btnSolve->click();
        // The reasons are searched for before the box comes up, so the box may be later than the
        // return of the click.
        QTRY_COMPARE_WITH_TIMEOUT(int(Messages.size()), 1, 15000);
        QCOMPARE(Messages[0].Caption, QString("Решение не найдено"));
        QVERIFY2(Messages[0].Text.startsWith(
                     "Задача решения не имеет\nили условие составлено некорректно.\n\n"),
                 qPrintable(Messages[0].Text));
        // Everything after the first blank line: the reasons without the fixed beginning checked
        // above.
        QCOMPARE(Messages[0].Text.section("\n\n", 1), why);
        QCOMPARE(Messages[0].Action, QString("Граф состояний"));
        // ChooseAction is false, so the second button was offered but not pressed. The graph
        // window may not exist at all, which is as good as hidden.
        QVERIFY(!frmResult->StateGraphWindow() || !frmResult->StateGraphWindow()->isVisible());
    }

    // The graph of a task without a solution: the boatman may only cross alone, which would leave
    // the goat with the wolf, so the start is the one state and the goal is not reached.
    void TheNoSolutionWarningOpensTheStateGraph() {
        EnterWolfGoatCabbage();
        Form->ClearGrid(*Form->grdDrivers);
        AppendRow(*Form->grdDrivers, {"(лодочник)", "", ""});
        // Answers the box with its second button, the one that leads to the graph.
        ChooseAction = true;
        Form->btnSolve->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(Messages.size()), 1, 15000);
        const TfrmStateGraph* graph = frmResult->StateGraphWindow();
        QVERIFY(graph);
        QTRY_VERIFY_WITH_TIMEOUT(graph->isVisible(), 15000);
        // The graph window belongs to the result window but must open without it, as there is no
        // solution to show.
        QVERIFY(!frmResult->isVisible());
        QVERIFY(graph->Model());
        QCOMPARE(graph->Model()->StateCount(), uint64_t{1});
        QCOMPARE(graph->Model()->Nodes.size(), size_t{1});
        QVERIFY(!graph->Model()->Solvable());
    }

    // Makes two mistakes, a name in the wrong case and a name given twice, waits for their marks,
    // then mends both and waits for the marks to go.
    void WarningsMarkTheCellsAsTheUserTypes() {
        EnterWolfGoatCabbage();
        AppendRow(*Form->grdRules, {"Волк", "x", "капуста", ""});
        AppendRow(*Form->grdCharacters, {"Коза", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!CellWarning(*Form->grdRules, 2, 3).isEmpty(), 15000);
        QCOMPARE(CellWarning(*Form->grdRules, 2, 3),
                 QString("«капуста» нет в таблице персонажей; может быть, «Капуста»?"));
        QCOMPARE(CellWarning(*Form->grdCharacters, 0, 4),
                 QString("«Коза» уже есть выше: это ещё один персонаж с тем же именем; в лодку его "
                         "сажают только места «(любой)», а это имя в лодке и в правилах "
                         "означает первого."));
        // The rule's first name is right, and the first Коза is the one the boat and the rules
        // mean, so neither cell may be marked.
        QCOMPARE(CellWarning(*Form->grdRules, 0, 3), QString());
        QCOMPARE(CellWarning(*Form->grdCharacters, 0, 2), QString());
        Form->grdRules->SetCells(2, 3, "Капуста");
        Form->grdCharacters->ClearRow(4);
        QTRY_VERIFY_WITH_TIMEOUT(CellWarning(*Form->grdRules, 2, 3).isEmpty(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(CellWarning(*Form->grdCharacters, 0, 4).isEmpty(), 15000);
    }

    void AnOutdatedLookNeverShowsItsMarks() {
        EnterWolfGoatCabbage();
        // The looks started by filling the tables must be over first, or one of them could be
        // taken for the gate's first look in place of the one at the misspelt rule.
        QTRY_VERIFY_WITH_TIMEOUT(!Form->WarningsPending(), 20000);
        auto gate = std::make_shared<TLookGate>();
        const TOpenAtExit letGo{gate};
        // The held look is told to ignore the stop request, so it does come back with an outdated
        // finding, the case the window has to sort out by itself.
        HoldFirstLook(*Form, gate, false);
        // Every mark the window ever shows on the misspelt cell is recorded.
        bool staleShown = false;
        // The connection ends with this object. It is declared after staleShown and so goes before
        // it, and the callback cannot write to a variable that is gone.
        const QObject watch;
        connect(Form->grdRules->model(), &QAbstractItemModel::dataChanged, &watch,
                [this, &staleShown] {
                    if (!CellWarning(*Form->grdRules, 2, 3).isEmpty()) staleShown = true;
                });
        AppendRow(*Form->grdRules, {"Волк", "x", "капуста", ""});
        QTRY_VERIFY_WITH_TIMEOUT(gate->HasEntered(), 20000);
        // While the look is held, the window goes on taking edits.
        Form->grdRules->SetCells(2, 3, "Капуста");
        AppendRow(*Form->grdCharacters, {"Коза", "1"});
        gate->Open();
        // Waits for the mark of the second Коза, which only a look at the edited tables can give,
        // so by then the newer look has reported.
        QTRY_VERIFY_WITH_TIMEOUT(
            !Form->WarningsPending() && !CellWarning(*Form->grdCharacters, 0, 4).isEmpty(), 20000);
        QCoreApplication::processEvents();
        {
            const std::lock_guard lock(gate->Lock);
            // The outdated look did find the misspelling: shown, it would have marked the cell.
            QVERIFY(gate->FirstFound);
            // Index 2 holds the findings for the rules, the third grid. Row 3 with the heading as
            // row 0 and column 2 is the cell that held the misspelt name.
            QCOMPARE(gate->FirstFound->at(2).size(), size_t{1});
            QCOMPARE(gate->FirstFound->at(2)[0].Row, 3);
            QCOMPARE(gate->FirstFound->at(2)[0].Col, 2);
            // A second entry proves that the edits made meanwhile led to a new look, and the
            // thread numbers below prove that no look ran on the window's thread.
            QVERIFY(gate->Threads.size() >= 2);
            for (const std::thread::id thread : gate->Threads) {
                QVERIFY(thread != std::this_thread::get_id());
            }
        }
        QVERIFY(!staleShown);
        QCOMPARE(CellWarning(*Form->grdRules, 2, 3), QString());
        QCOMPARE(CellWarning(*Form->grdCharacters, 0, 4),
                 QString("«Коза» уже есть выше: это ещё один персонаж с тем же именем; в лодку его "
                         "сажают только места «(любой)», а это имя в лодке и в правилах "
                         "означает первого."));
        QCOMPARE(CellWarning(*Form->grdCharacters, 0, 2), QString());
    }

    void OpeningAFileStopsTheLookUnderWay() {
        ExpectStopsTheLookUnderWay([this] {
            const QString path = Folder->filePath("misspelt.tsk");
            WriteBytes(path, Cp1251Bytes("# список персонажей\r\nВолк\r\nКоза\r\n"
                                         "# кто может плыть в лодке\r\n(лодочник) *\r\n"
                                         "# список ограничений\r\nВолк x коза\r\n"));
            DialogAnswers = {path};
            Form->btnOpen->click();
            // QTRY_VERIFY returns from this lambda only; ExpectStopsTheLookUnderWay asks
            // afterwards whether the test has failed.
            QTRY_VERIFY_WITH_TIMEOUT(
                !Form->WarningsPending() && !CellWarning(*Form->grdRules, 2, 1).isEmpty(), 20000);
            QCOMPARE(CellWarning(*Form->grdRules, 2, 1),
                     QString("«коза» нет в таблице персонажей; может быть, «Коза»?"));
            QCOMPARE(CellWarning(*Form->grdCharacters, 0, 2), QString());
        });
    }

    void ClosingTheWindowStopsTheLookUnderWay() {
        ExpectStopsTheLookUnderWay([this] {
            // Form points into App, so it is cleared before the windows go. The reset in cleanup
            // then finds App empty and does nothing.
            Form = nullptr;
            App.reset();
            // Delivers what a look may have posted to the window that is gone.
            QCoreApplication::processEvents();
        });
    }

    void DialogsAreSetUpAndRememberTheLastFile() {
        QCOMPARE(Form->dlgOpen->Title, QString("Открыть задачу"));
        QCOMPARE(Form->dlgSave->Title, QString("Сохранить задачу"));
        for (const TFileDialog* dialog : {Form->dlgOpen, Form->dlgSave}) {
            QCOMPARE(dialog->Filter, QString("Задачи (*.tsk);;Все файлы (*)"));
            QCOMPARE(dialog->DefaultExt, QString("tsk"));
            QCOMPARE(dialog->InitialDir, QString("."));
        }
        // The bundled examples are one click away in Open, and only there.
        QVERIFY(QFileInfo::exists(Form->dlgOpen->Examples + "/wolf-goat-cabbage.tsk"));
        QVERIFY(Form->dlgSave->Examples.isEmpty());
        const QString path = Folder->filePath("remembered.tsk");
        WriteBytes(path, Cp1251Bytes(TaskText));
        DialogAnswers = {path};
        Form->btnOpen->click();
        Form->btnOpen->click();  // cancelled: nothing changes
        // The second dialog proposes the file opened by the first. Being cancelled, it leaves the
        // tables as they were.
        QCOMPARE(DialogsSeen, QStringList({"dlgOpen:", "dlgOpen:" + path}));
        // The heading, three characters and the empty row at the end.
        QCOMPARE(Form->grdCharacters->RowCount(), 5);
    }

    void OpenFillsTheGridsInFileOrder() {
        // A rule from before must not survive Open: the tables are replaced, not added to.
        AppendRow(*Form->grdRules, {"old", "x", "rule", ""});
        const QString path = Folder->filePath("three.tsk");
        WriteBytes(path, Cp1251Bytes(TaskText));
        DialogAnswers = {path};
        Form->btnOpen->click();
        QVERIFY(Messages.empty());
        QCOMPARE(GridRows(*Form->grdCharacters),
                 QStringList({"Волк|1", "Коза|1", "Капуста|10 шт", "|"}));
        QCOMPARE(GridRows(*Form->grdDrivers),
                 QStringList({"(лодочник)||", "(лодочник)|(любой)|", "||"}));
        QCOMPARE(GridRows(*Form->grdRules),
                 QStringList({"Волк|x|Коза|", "Коза|x|Капуста|", "|||"}));
    }

    // UTF-8 with and without the byte-order mark that some editors write first.
    void Utf8AndCodePageFilesOpenAlike() {
        const QString cp1251 = Folder->filePath("cp1251.tsk");
        const QString utf8 = Folder->filePath("utf8.tsk");
        const QString marked = Folder->filePath("utf8-bom.tsk");
        WriteBytes(cp1251, Cp1251Bytes(TaskText));
        WriteBytes(utf8, TaskText.toUtf8());
        WriteBytes(marked, "\xEF\xBB\xBF" + TaskText.toUtf8());
        // One file for each call of the lambda below, which opens the next one and joins the text
        // of the three grids.
        DialogAnswers = {cp1251, utf8, marked};
        const auto open = [this] {
            Form->btnOpen->click();
            return GridRows(*Form->grdCharacters) + GridRows(*Form->grdDrivers) +
                   GridRows(*Form->grdRules);
        };
        const QStringList fromCp1251 = open();
        QCOMPARE(open(), fromCp1251);
        QCOMPARE(open(), fromCp1251);
        QVERIFY(Messages.empty());
        QCOMPARE(fromCp1251.first(), QString("Волк|1"));
    }

    // The file is valid UTF-8, but the hedgehog has no place in the code page. The whole file is
    // refused and the tables stay, and the message names the character by its full code point, not
    // by the two halves QString keeps.
    void Utf8FileWithACharacterOutsideTheCodePageIsRefused() {
        EnterWolfGoatCabbage();
        const QStringList before = GridRows(*Form->grdCharacters);
        const QString path = Folder->filePath("hedgehog.tsk");
        WriteBytes(path, QString("# список персонажей\r\nЁж🦔\r\n").toUtf8());
        DialogAnswers = {path};
        Form->btnOpen->click();
        QCOMPARE(int(Messages.size()), 1);
        QVERIFY(Messages[0].Text.contains("U+1F994"));
        QCOMPARE(GridRows(*Form->grdCharacters), before);
    }

    void SaveOpenSaveGivesTheSameBytes() {
        EnterWolfGoatCabbage();
        // The blanks around the count are not written: the file gets "Капуста 2".
        Form->grdCharacters->SetCells(1, 3, " 2 ");
        AppendRow(*Form->grdRules, {"Волк", ">=", "Капуста", "Коза"});
        const QString first = Folder->filePath("first.tsk");
        const QString second = Folder->filePath("second.tsk");
        // Saved to the first file, opened from it again, saved to the second.
        DialogAnswers = {first, first, second};
        Form->btnSave->click();
        Form->btnOpen->click();
        Form->btnSave->click();
        QVERIFY(Messages.empty());
        QCOMPARE(ReadBytes(second), ReadBytes(first));
        // A count of 1 is left out, so the line is the name alone. This also rules out that both
        // files were missing, which the comparison above would take for equal.
        QVERIFY(ReadBytes(first).startsWith(Cp1251Bytes("# список персонажей\r\nВолк\r\n")));
        QVERIFY(ReadBytes(first).contains(Cp1251Bytes("Капуста 2\r\n")));
    }

    void FailedOpenReportsAndKeepsTheGrids_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing.tsk"
                                      << "File not found.";
        QTest::newRow("missing folder") << "nowhere/task.tsk"
                                        << "Invalid filename.";
        // Joined to the folder's path, this names the folder itself, which exists but cannot be
        // read as a file.
        QTest::newRow("a folder") << "."
                                  << "File access denied.";
    }
    void FailedOpenReportsAndKeepsTheGrids() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        EnterWolfGoatCabbage();
        const QStringList before = GridRows(*Form->grdCharacters) + GridRows(*Form->grdRules);
        DialogAnswers = {Folder->filePath(name)};
        Form->btnOpen->click();
        QCOMPARE(int(Messages.size()), 1);
        QCOMPARE(Messages[0].Icon, TMessageIcon::Error);
        QCOMPARE(Messages[0].Caption, QString("Решение задач на переправу"));
        QCOMPARE(Messages[0].Text, message);
        QCOMPARE(GridRows(*Form->grdCharacters) + GridRows(*Form->grdRules), before);
    }

    // A file given at startup has no dialog before it, yet its failure must reach the user through
    // the same kind of box.
    void StartupFileFailureIsReportedLikeOpen() {
        Form->OpenStartupFile(Folder->filePath("gone.tsk"));
        QCOMPARE(int(Messages.size()), 1);
        QCOMPARE(Messages[0].Text, QString("File not found."));
    }

    void SaveToAFullDiskReportsIt() {
        EnterWolfGoatCabbage();
        // On Linux this device accepts being opened and fails each write with "no space left",
        // which gives a full disk without filling one.
        DialogAnswers = {"/dev/full"};
        Form->btnSave->click();
        QCOMPARE(int(Messages.size()), 1);
        QCOMPARE(Messages[0].Caption, QString("Решение задач на переправу"));
        QCOMPARE(Messages[0].Text, QString("Disk full."));
    }

    void FailedSaveKeepsTheOldFile() {
        const QString path = Folder->filePath("old.tsk");
        WriteBytes(path, "old content\r\n");
        EnterWolfGoatCabbage();
        // A file-size limit makes the write fail half-way, as a full disk would.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tiny = saved;
        // Only the soft limit is lowered, so it can be raised again without special rights. The
        // first line of a task file alone has 21 bytes with its line end, more than these 16.
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
        DialogAnswers = {path};
        Form->btnSave->click();
        // Put back before the first check, since a failed check returns at once and would leave
        // the limit on for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(int(Messages.size()), 1);
        QVERIFY(Messages[0].Text.startsWith("I/O error"));
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
        // Hidden files are listed too, so a half-written temporary file left beside the old one
        // would be noticed.
        QCOMPARE(QDir(Folder->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"old.tsk"}));
    }

    void CharacterOutsideTheCodePageIsNamedAndNothingIsWritten() {
        EnterWolfGoatCabbage();
        AppendRow(*Form->grdRules, {"Волк", "x", "Ёж🦔", ""});
        const QString path = Folder->filePath("emoji.tsk");
        DialogAnswers = {path};
        Form->btnSave->click();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(int(Messages.size()), 1);
        // The message names both the table and the character, so the user can find the cell.
        QVERIFY(Messages[0].Text.contains("«Правила»"));
        QVERIFY(Messages[0].Text.contains("U+1F994"));
        // Solve must refuse the same cell: a second message and no result window.
        const TResultWatch watch([] { frmResult->btnOK->click(); });
        Form->btnSolve->click();
        QCoreApplication::processEvents();
        QVERIFY(!watch.Shown);
        QCOMPARE(int(Messages.size()), 2);
    }

    void SaveRefusesACellTheFileCannotGiveBack_data() {
        QTest::addColumn<int>("grid");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("where");
        // A blank parts a name from its count and one seat from the next, so "Серый волк" would
        // not come back as one name; a line beginning with # heads a section. The row in the
        // message counts without the heading: three characters and the new one make row 4.
        QTest::newRow("a name with a blank")
            << 0 << QStringList{"Серый волк", "1"} << "Строка 4 таблицы «Персонажи»";
        QTest::newRow("a seat with a blank") << 1 << QStringList{"(лодочник)", "Серый волк", ""}
                                             << "Строка 3 таблицы «Кто может управлять лодкой»";
        QTest::newRow("a rule beginning with #")
            << 2 << QStringList{"#Волк", "x", "Коза", ""} << "Строка 3 таблицы «Правила»";
    }
    void SaveRefusesACellTheFileCannotGiveBack() {
        QFETCH(int, grid);
        QFETCH(QStringList, row);
        QFETCH(QString, where);
        EnterWolfGoatCabbage();
        // In the order of the `grid` column of the data: 0 characters, 1 boat, 2 rules.
        const std::array<TEditGrid*, 3> grids{Form->grdCharacters, Form->grdDrivers,
                                              Form->grdRules};
        AppendRow(*grids[static_cast<size_t>(grid)], row);
        const QString path = Folder->filePath("grey.tsk");
        DialogAnswers = {path};
        Form->btnSave->click();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(int(Messages.size()), 1);
        QCOMPARE(Messages[0].Icon, TMessageIcon::Error);
        // Between two bools != asks for exactly one of them: the name must be quoted for the first
        // two grids and must not be for the rule, whose cell holds another text.
        QVERIFY2(Messages[0].Text.startsWith(where + ": ") &&
                     Messages[0].Text.contains("«Серый волк»") != (grid == 2) &&
                     Messages[0].Text.endsWith("Задача не сохранена."),
                 qPrintable(Messages[0].Text));
    }

    // Uses what the format can hold at its fullest: a name joined by an underscore, a count above
    // 1, a boat row of three seats and a rule of four parts.
    void WhatSaveWritesOpenReadsBackAsTheSameTables() {
        EnterWolfGoatCabbage();
        AppendRow(*Form->grdCharacters, {"Серый_волк", "2"});
        AppendRow(*Form->grdDrivers, {"(лодочник)", "Серый_волк", "Коза"});
        AppendRow(*Form->grdRules, {"Серый_волк", ">=", "Коза", "Капуста"});
        const QStringList before = AllGridRows();
        const QString path = Folder->filePath("same.tsk");
        DialogAnswers = {path, path};
        Form->btnSave->click();
        // Clears the tables in between, so that they cannot match simply because Open left them
        // alone.
        Form->btnClear->click();
        Form->btnOpen->click();
        QVERIFY(Messages.empty());
        QCOMPARE(AllGridRows(), before);
    }

    void OpenKeepsEverySeatOfTheBoatRows() {
        const QString path = Folder->filePath("five.tsk");
        WriteBytes(path, Cp1251Bytes("# список персонажей\r\nВолк 5\r\n"
                                     "# кто может плыть в лодке\r\n(лодочник) Волк\r\n"
                                     "* * * * *\r\n# список ограничений\r\n"));
        DialogAnswers = {path};
        Form->btnOpen->click();
        QVERIFY(Messages.empty());
        // The widest row sets the number of columns, here five, and the narrower row is padded
        // with empty seats.
        QCOMPARE(
            GridRows(*Form->grdDrivers),
            QStringList({"(лодочник)|Волк|||", "(любой)|(любой)|(любой)|(любой)|(любой)", "||||"}));
        // A file of narrower boat rows opens with the three seats of the design.
        DialogAnswers = {Folder->filePath("three.tsk")};
        WriteBytes(DialogAnswers[0], Cp1251Bytes(TaskText));
        Form->btnOpen->click();
        QVERIFY(Messages.empty());
        // The width must not stay at five from the file before.
        QCOMPARE(Form->grdDrivers->ColCount(), 3);
    }

    // A task far too large for the state graph still gets the reasons of a missing solution,
    // the progress window naming each search for them; Cancel there keeps the verdict.
    void ALargeTaskWithoutSolutionGetsItsReasons_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("cancel");
        // 1500 of each give 2 x 1501 x 1501 = 4506002 states. The 30000 below give 1800120002,
        // still under the 2^31 states that Solve takes on elsewhere in these tests.
        QTest::newRow("to the end") << "1500" << false;
        // The search without the rule runs for minutes: Cancel comes while it runs.
        QTest::newRow("cancelled while the reasons are looked for") << "30000" << true;
    }
    void ALargeTaskWithoutSolutionGetsItsReasons() {
        QFETCH(QString, count);
        QFETCH(bool, cancel);
        AppendRow(*Form->grdCharacters, {"А", count});
        AppendRow(*Form->grdCharacters, {"Б", count});
        AppendRow(*Form->grdDrivers, {"(любой)", "", ""});
        AppendRow(*Form->grdDrivers, {"(любой)", "(любой)", ""});
        AppendRow(*Form->grdRules, {"А", "x", "Б", ""});
        QStringList stages;
        QTimer poll;
        // Reads the first line of the progress label every 20 ms and keeps each stage text once.
        // Labels from before the verdict, which do not begin with "Решения нет.", are passed over.
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* progress = Form->findChild<QProgressDialog*>("dlgProgress");
            if (!progress || !progress->isVisible()) return;
            const QString stage = progress->labelText().section('\n', 0, 0);
            if (!stage.startsWith("Решения нет.")) return;
            if (!stages.contains(stage)) stages << stage;
            if (cancel) {
                // Stopped before the click, so that a tick coming while Cancel is handled cannot
                // press it a second time.
                poll.stop();
                progress->findChild<QPushButton*>()->click();
            }
        });
        poll.start(20);
        Form->btnSolve->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(Messages.size()), 1, 120000);
        poll.stop();
        QCOMPARE(Messages[0].Caption, QString("Решение не найдено"));
        // The reasons are incomplete after Cancel, so only the verdict is checked, along with the
        // fact that the search for reasons had really begun.
        if (cancel) {
            QVERIFY(!stages.isEmpty());
            return;
        }
        QVERIFY2(Messages[0].Text.contains("Без правила «А x Б» решение есть"),
                 qPrintable(Messages[0].Text));
        // Each search the window showed was named.
        for (const QString& stage : stages) {
            QVERIFY2(stage == "Решения нет. Поиск причин…" ||
                         stage == "Решения нет. Поиск решения без правила «А x Б»…" ||
                         stage == "Решения нет. Поиск решения с ещё одним местом в лодке…",
                     qPrintable(stage));
        }
    }

    void NoWiderBoatIsAdvisedWhereEveryRowIsFull() {
        // Four characters none of whom may be left together: a boatman and two passengers can
        // never cross; a third passenger would do, which the boat table has no column for.
        const QStringList names{"А", "Б", "В", "Г"};
        for (const QString& name : names) AppendRow(*Form->grdCharacters, {name, "1"});
        // Starting j after i gives each pair once: 3 + 2 + 1 = 6 rules for four names.
        for (qsizetype i = 0; i < names.size(); ++i) {
            for (qsizetype j = i + 1; j < names.size(); ++j) {
                AppendRow(*Form->grdRules, {names[i], "x", names[j], ""});
            }
        }
        AppendRow(*Form->grdDrivers, {"(лодочник)", "(любой)", "(любой)"});
        Form->btnSolve->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(Messages.size()), 1, 15000);
        QCOMPARE(Messages[0].Caption, QString("Решение не найдено"));
        // Advice about one more seat would contain this word, and the user could not follow it in
        // a table whose row is already full.
        QVERIFY2(!Messages[0].Text.contains("местом"), qPrintable(Messages[0].Text));
    }

private:
    // Holds the look that a second "Коза" starts, lets `stop` act meanwhile, and checks that the
    // look was told to stop and that what it found never came back.
    void ExpectStopsTheLookUnderWay(const std::function<void()>& stop) {
        EnterWolfGoatCabbage();
        auto gate = std::make_shared<TLookGate>();
        // Declared before the lock at the end, so it is destroyed after it: Open takes the same
        // lock and would otherwise wait for this very thread.
        const TOpenAtExit letGo{gate};
        HoldFirstLook(*Form, gate, true);
        // The gate is in place by now, so the look that this edit starts is the one held.
        AppendRow(*Form->grdCharacters, {"Коза", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(gate->HasEntered(), 20000);
        stop();
        if (QTest::currentTestFailed()) return;
        const std::lock_guard lock(gate->Lock);
        QVERIFY(gate->SawStop);
        QVERIFY(!gate->FirstFound);
    }

    // The usual task of these tests, solved in 7 crossings: the boatman rows alone or with one
    // passenger, and neither wolf and goat nor goat and cabbage may be left together. It adds rows
    // to what the grids hold, so a test wanting just this task starts from empty tables.
    void EnterWolfGoatCabbage() {
        for (const QString name : {"Волк", "Коза", "Капуста"}) {
            AppendRow(*Form->grdCharacters, {name, "1"});
        }
        AppendRow(*Form->grdDrivers, {"(лодочник)", "", ""});
        AppendRow(*Form->grdDrivers, {"(лодочник)", "(любой)", ""});
        AppendRow(*Form->grdRules, {"Волк", "x", "Коза", ""});
        AppendRow(*Form->grdRules, {"Коза", "x", "Капуста", ""});
    }

    // Characters, boat rows and rules in one list, including the empty rows at the ends, so a lost
    // or added empty row counts as a difference.
    QStringList AllGridRows() const {
        return GridRows(*Form->grdCharacters) + GridRows(*Form->grdDrivers) +
               GridRows(*Form->grdRules);
    }

    // Presses Cancel on the progress window as soon as it shows, starting `sinceCancel`.
    void CancelWhenProgressShows(QElapsedTimer& sinceCancel) {
        auto* poll = new QTimer(Form);
        QElapsedTimer waited;
        waited.start();
        // `waited` is copied because this function has long returned when the timer first fires.
        connect(poll, &QTimer::timeout, poll, [this, poll, waited, &sinceCancel] {
            auto* progress = Form->findChild<QProgressDialog*>("dlgProgress");
            if (progress && progress->isVisible()) {
                QCOMPARE(progress->labelText().isEmpty(), false);
                auto* cancel = progress->findChild<QPushButton*>();
                QVERIFY(cancel);
                QCOMPARE(cancel->text(), QString("Отмена"));
                // Started before the click, so that the time measured by the caller includes what
                // the click itself does.
                sinceCancel.start();
                cancel->click();
                poll->deleteLater();
            } else if (waited.elapsed() > 60000) {
                poll->deleteLater();
            }
        });
        poll->start(20);
    }

    // Clicks Solve, answers the result window, and gives its move count and rows.
    QStringList SolveAndRead() {
        QStringList shown;
        const TResultWatch watch([&shown] {
            shown << frmResult->lblMoves->text();
            QTableWidget& path = *frmResult->grdPath;
            for (int row = 0; row < path.rowCount(); ++row) {
                QStringList cells;
                for (int col = 0; col < 3; ++col) {
                    // A question mark shows a cell that was never made, which an empty text would
                    // hide.
                    cells << (path.item(row, col) ? path.item(row, col)->text() : "?");
                }
                shown << cells.join('|');
            }
            // The window has to be closed here, or the click on Solve would not return.
            frmResult->btnOK->click();
        });
        Form->btnSolve->click();
        return shown;
    }

    // Replaced by init, which removes the old folder with its files, so each test starts with an
    // empty one.
    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TAppWindows> App;
    // Not owned; it points into App and is null once a test has closed the windows itself.
    TfrmMain* Form = nullptr;
    std::vector<TShownMessage> Messages;
    bool ChooseAction = false;  ///< the answer to a box with a second button
    // File names for the coming dialogs, taken from the front.
    QStringList DialogAnswers;
    // One entry for each dialog that went through the hook of init, in order; a test that puts in
    // its own hook adds nothing here.
    QStringList DialogsSeen;
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(MainCommandsTest)
#include "MainCommandsTest.moc"
