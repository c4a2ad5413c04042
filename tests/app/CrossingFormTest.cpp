/*
 * Drives the crossing window, and the result window that opens it, by clicks, keys and direct
 * calls, and compares what they then show with the solver's answer or with banks worked out by
 * hand. For each test row init builds a new window on a fake timer, so a crossing's animation
 * stands still until the test fires the timer or calls FinishCrossing. Position counts a crossing
 * as soon as it sets off, so tests that look at the banks first let the animation end. Banks and
 * Counts bring a scene frame and a task into one form, lists indexed by character, so that they
 * compare directly. The expected texts are the Russian ones.
 */
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "ExampleTasks.h"
#include "FakeTimer.h"
#include "KeyboardWalk.h"
#include "app/common/SpeedButton.h"
#include "app/crossing/CrossingForm.h"
#include "app/grid/TaskText.h"
#include "app/main/Questions.h"
#include "app/result/ResultForm.h"
#include "core/CrossingPace.h"
#include "core/CrossingTask.h"
#include "core/Words.h"
#include "solver/SolveTask.h"

namespace {

// How many of each character the task has, in the layout of a per-character list. Element 0, the
// boat's, stays 0 to match what Banks leaves there: the wolf, goat and cabbage task gives {0, 1,
// 1, 1}.
std::vector<int64_t> Counts(const TCrossingTask& task) {
    std::vector<int64_t> counts(static_cast<size_t>(task.CharacterCount()) + 1, 0);
    for (int k = 1; k <= task.CharacterCount(); ++k) counts[static_cast<size_t>(k)] = task.Count(k);
    return counts;
}

// The banks and the boat without the boat's own digit, which only the model reads.
struct TBanks {
    std::vector<int64_t> Start;
    std::vector<int64_t> Boat;
    std::vector<int64_t> Far;
    // 0 at the starting bank and 1 at the far one, in between while a crossing is animated. It
    // takes part in the comparison, so two frames with the same passengers differ while their
    // boats are in different places.
    double BoatAt;
    bool operator==(const TBanks&) const = default;
};

// Copies the parts of a frame that the tests compare and clears the boat's element in each list,
// so that expected lists can be written with a 0 in front wherever the boat lies.
TBanks Banks(const TSceneFrame& frame) {
    TBanks banks{frame.Start, frame.Boat, frame.Far, frame.BoatAt};
    for (auto* place : {&banks.Start, &banks.Boat, &banks.Far}) {
        // An empty list has no element 0 to write to.
        if (!place->empty()) (*place)[0] = 0;
    }
    return banks;
}

// Milliseconds allowed where a test waits for the real event loop: a whole solution playing, or a
// window becoming active. It is an upper bound, as the waits end once their condition holds.
constexpr int Patience = 15000;

}  // namespace

// Qt Test runs init before and cleanup after each test function, once for each data row, so no row
// sees the window another row has used. A slot whose name ends in _data fills the rows for the
// slot of the same name without that ending, which reads them back with QFETCH.
class CrossingFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Form = std::make_unique<TfrmCrossing>();
        // The fastest speed keeps the animations short; they run on a timer the test steps.
        Form->cmbSpeed->setCurrentIndex(Form->cmbSpeed->count() - 1);
        // Starts from a fresh timer, so nothing an earlier row scheduled can fire into the new
        // window.
        Timer = TFakeTimer();
        Form->UseTimer(Timer);
    }
    // The window goes before the next init replaces the timer it was given.
    void cleanup() { Form.reset(); }

    void SteppingForwardReachesTheFarBank_data() { AddExamples(); }
    // Plays each example forward one click at a time. After every click the position has moved on
    // while the animation still runs, and firing the timer to its end must settle it without
    // changing the step text's count.
    void SteppingForwardReachesTheFarBank() {
        QFETCH(QString, file);
        const TSolved solved(Example(file));
        QCOMPARE(solved.Outcome.Kind, TOutcomeKind::Solution);
        Form->ShowSolution(solved.Task, solved.Task->SolutionMoves());
        const int n = static_cast<int>(solved.Outcome.Rows.size());
        QCOMPARE(Form->CrossingCount(), n);
        QCOMPARE(Form->lblStep->text(), QString::fromStdString(StepText(0, n, TLanguage::Russian)));
        const std::vector<int64_t> all = Counts(*solved.Task);
        // Before the first crossing everybody stands on the starting bank.
        QCOMPARE(Banks(Form->imgScene->Frame()).Start, std::vector<int64_t>(all));
        for (int i = 1; i <= n; ++i) {
            Form->btnForwardClick();
            QCOMPARE(Form->Position(), i);
            QVERIFY(Form->Animating());
            QVERIFY(Timer.FireAll() > 0);
            QVERIFY(!Form->Animating());
            QCOMPARE(Form->lblStep->text(),
                     QString::fromStdString(StepText(i, n, TLanguage::Russian)));
        }
        // One click more than there are crossings: the position stays at n and the final banks
        // stay as they are.
        Form->btnForwardClick();
        QCOMPARE(Form->Position(), n);
        const TBanks end = Banks(Form->imgScene->Frame());
        QCOMPARE(end.Far, all);
        QCOMPARE(end.Start, std::vector<int64_t>(all.size(), 0));
        QCOMPARE(end.Boat, std::vector<int64_t>(all.size(), 0));
        QCOMPARE(end.BoatAt, 1.0);
        // A token has an empty rectangle where none of its character stands, so at the end each
        // character must have one on the far bank and none on the starting bank.
        for (int k = 1; k <= solved.Task->CharacterCount(); ++k) {
            QVERIFY(!Form->imgScene->TokenRect(TTokenPlace::Far, k).isEmpty());
            QVERIFY(Form->imgScene->TokenRect(TTokenPlace::Start, k).isEmpty());
        }
    }

    void SteppingBackRestoresEachBank_data() { AddExamples(); }
    // Records the banks after every crossing on the way out, then expects the same pictures in
    // reverse on the way back and after jumps.
    void SteppingBackRestoresEachBank() {
        QFETCH(QString, file);
        const TSolved solved(Example(file));
        Form->ShowSolution(solved.Task, solved.Task->SolutionMoves());
        const int n = Form->CrossingCount();
        // seen[i] holds the banks after i crossings, so the list ends with n + 1 entries and
        // seen[0] is the start.
        std::vector<TBanks> seen{Banks(Form->imgScene->Frame())};
        for (int i = 1; i <= n; ++i) {
            Form->btnForwardClick();
            // Ends the animation at once without the timer; the banks recorded next are therefore
            // settled ones and can be compared with later frames, BoatAt included.
            Form->FinishCrossing();
            seen.push_back(Banks(Form->imgScene->Frame()));
            // Every crossing moves somebody or at least the boat.
            QVERIFY(seen[static_cast<size_t>(i)] != seen[static_cast<size_t>(i - 1)]);
        }
        for (int i = n - 1; i >= 0; --i) {
            Form->btnBackClick();
            QCOMPARE(Form->Position(), i);
            Timer.FireAll();
            QVERIFY(!Form->Animating());
            QCOMPARE(Banks(Form->imgScene->Frame()), seen[static_cast<size_t>(i)]);
        }
        // Back at the start there is nothing to step back over, and the position must not fall
        // below 0.
        Form->btnBackClick();
        QCOMPARE(Form->Position(), 0);
        // A jump shows its banks at once: the frame is compared without firing the timer. Reading
        // seen[3] needs an example of at least three crossings.
        Form->GoTo(3);
        QCOMPARE(Banks(Form->imgScene->Frame()), seen[3]);
        Form->btnEndClick();
        QCOMPARE(Banks(Form->imgScene->Frame()), seen.back());
        Form->btnStartClick();
        QCOMPARE(Banks(Form->imgScene->Frame()), seen.front());
    }

    void MidCrossingTheLoadIsInTheBoat() {
        const TSolved solved(Example("wolf-goat-cabbage.tsk"));
        // The slowest speed, so that ten timer steps leave the boat still on the water. At the
        // fastest speed, which init sets, the crossing might be over before the frame is looked
        // at.
        Form->cmbSpeed->setCurrentIndex(0);
        Form->ShowSolution(solved.Task, solved.Task->SolutionMoves());
        Form->btnForwardClick();
        // Steps of the crossing move the boat out one way only, and it lands at the far bank.
        double at = 0;
        // Each step must have something to fire and must bring the boat strictly nearer the far
        // bank; a step that stood still or went back would fail here.
        for (int step = 0; step < 10; ++step) {
            QVERIFY(Timer.Fire());
            QVERIFY(Form->imgScene->Frame().BoatAt > at);
            at = Form->imgScene->Frame().BoatAt;
        }
        QVERIFY(at < 1);
        // Lists read as boat, wolf, goat, cabbage. While the boat is between banks its passenger
        // is counted in Boat alone, so the three lists together still add up to one of each.
        const TBanks mid = Banks(Form->imgScene->Frame());
        // The goat crosses first: in the boat, on neither bank.
        QCOMPARE(mid.Boat, (std::vector<int64_t>{0, 0, 1, 0}));
        QCOMPARE(mid.Start, (std::vector<int64_t>{0, 1, 0, 1}));
        QCOMPARE(mid.Far, (std::vector<int64_t>{0, 0, 0, 0}));
        QVERIFY(!Form->imgScene->TokenRect(TTokenPlace::Boat, 2).isEmpty());
        Timer.FireAll();
        QCOMPARE(Form->imgScene->Frame().BoatAt, 1.0);
        QCOMPARE(Banks(Form->imgScene->Frame()).Far, (std::vector<int64_t>{0, 0, 1, 0}));
    }

    // The window's own timer drives the crossings here, as in the program.
    void PlayRunsToTheEndAndKeysDriveIt() {
        // Replaces the window from init with one that was never given the fake timer; the fastest
        // speed is set again because the new window does not have it.
        Form = std::make_unique<TfrmCrossing>();
        Form->cmbSpeed->setCurrentIndex(Form->cmbSpeed->count() - 1);
        const TSolved solved(Example("missionaries-cannibals.tsk"));
        Form->ShowSolution(solved.Task, solved.Task->SolutionMoves());
        Form->show();
        QTest::keyClick(Form.get(), Qt::Key_Space);
        QVERIFY(Form->Running());
        // Both conditions are needed: the position reaches the last crossing when that crossing
        // sets off, while its animation has yet to run.
        QTRY_VERIFY_WITH_TIMEOUT(Form->Position() == Form->CrossingCount() && !Form->Animating(),
                                 Patience);
        QVERIFY(!Form->Running());
        QTest::keyClick(Form.get(), Qt::Key_Home);
        QCOMPARE(Form->Position(), 0);
        QTest::keyClick(Form.get(), Qt::Key_Right);
        QCOMPARE(Form->Position(), 1);
        QTest::keyClick(Form.get(), Qt::Key_End);
        QCOMPARE(Form->Position(), Form->CrossingCount());
        QTest::keyClick(Form.get(), Qt::Key_Left);
        QCOMPARE(Form->Position(), Form->CrossingCount() - 1);
        // Space at the end starts over from the beginning.
        Form->btnEndClick();
        QTest::keyClick(Form.get(), Qt::Key_Space);
        // Playing restarts from 0 and the first crossing sets off within the key press, so the
        // position is already 1. The next Space stops the run.
        QCOMPARE(Form->Position(), 1);
        QTest::keyClick(Form.get(), Qt::Key_Space);
        QVERIFY(!Form->Running());
    }

    void RefusedCrossingsLeaveTheBanksAndSayWhy_data() {
        QTest::addColumn<QString>("file");
        // Indexes of the characters to board, one click each, in the order of the task's character
        // table: in the wolf task 1 is the wolf, 2 the goat and 3 the cabbage.
        QTest::addColumn<QList<int>>("aboard");
        QTest::addColumn<QString>("message");
        QTest::newRow("the goat left with the cabbage")
            << "wolf-goat-cabbage.tsk" << QList<int>{1}
            << "Нельзя: на левом берегу нарушится правило «Коза x Капуста».";
        QTest::newRow("the wolf left with the goat")
            << "wolf-goat-cabbage.tsk" << QList<int>{3}
            << "Нельзя: на левом берегу нарушится правило «Волк x Коза».";
        QTest::newRow("two passengers and the boatman")
            << "wolf-goat-cabbage.tsk" << QList<int>{1, 2}
            << "Нельзя: ни одна строка таблицы «Кто может управлять лодкой» не позволяет "
               "плыть в таком составе.";
        // An empty boat is refused here because a missionary or a cannibal has to row, whereas in
        // the wolf task the boatman is no character and may cross with nobody aboard. The refusal
        // has its own wording for the empty boat.
        QTest::newRow("nobody rows")
            << "missionaries-cannibals.tsk" << QList<int>{}
            << "Нельзя: ни одна строка таблицы «Кто может управлять лодкой» не позволяет "
               "плыть пустой лодке.";
        // The missionaries left behind are then fewer than the three cannibals beside them. The
        // rule applies because some missionaries remain; a bank without any could hold any number
        // of cannibals.
        QTest::newRow("missionaries outnumbered")
            << "missionaries-cannibals.tsk" << QList<int>{1}
            << "Нельзя: на левом берегу нарушится правило «Миссионер >= Каннибал».";
        QTest::newRow("a neutralizer as written")
            << "family-and-thief.tsk" << QList<int>{5}
            << "Нельзя: на левом берегу нарушится правило «Вор x Отец : Полицейский».";
    }
    // Loads the boat from the starting bank, tries to sail and expects a refusal that changes
    // neither position, state nor load, and a message naming the reason.
    void RefusedCrossingsLeaveTheBanksAndSayWhy() {
        QFETCH(QString, file);
        QFETCH(QList<int>, aboard);
        QFETCH(QString, message);
        auto task = TCrossingTask::FromSheet(Example(file));
        QVERIFY(task);
        Form->StartPlay(task);
        const TBanks before = Banks(Form->imgScene->Frame());
        for (const int k : aboard) Form->TokenClick(TTokenPlace::Start, k);
        // Taken after boarding, since a refusal is to leave the passengers in the boat; comparing
        // with the banks before boarding would be wrong at this point.
        const TBanks loaded = Banks(Form->imgScene->Frame());
        QVERIFY(!Form->btnCrossClick());
        QCOMPARE(Form->lblMessage->text(), message);
        QCOMPARE(Form->Position(), 0);
        QCOMPARE(Form->State(), task->Start());
        QVERIFY(!Form->Animating());
        QCOMPARE(Banks(Form->imgScene->Frame()), loaded);
        // Taking them ashore again gives back the banks of the start.
        for (const int k : aboard) Form->TokenClick(TTokenPlace::Boat, k);
        QCOMPARE(Banks(Form->imgScene->Frame()), before);
    }

    // Boarding is bounded by how many of a character stand on the boat's bank, and clicks on the
    // other bank board nobody.
    void OnlyTheBoatsBankBoards() {
        auto task = TCrossingTask::FromSheet(Example("missionaries-cannibals.tsk"));
        Form->StartPlay(task);
        for (int i = 0; i < 5; ++i) Form->TokenClick(TTokenPlace::Start, 2);
        // Three cannibals stand there; a fourth click boards nobody.
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 3}));
        // A click on a token in the boat takes one passenger ashore, so two of the three cannibals
        // sail.
        Form->TokenClick(TTokenPlace::Boat, 2);
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 2}));
        QVERIFY(Form->btnCrossClick());
        Form->FinishCrossing();
        QCOMPARE(Banks(Form->imgScene->Frame()).Far, (std::vector<int64_t>{0, 0, 2}));
        // The boat now lies at the far bank, so a missionary on the starting bank cannot board:
        // the load stays empty and the message says why.
        Form->TokenClick(TTokenPlace::Start, 1);
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 0}));
        QCOMPARE(Form->lblMessage->text(), QString("Лодка у другого берега."));
    }

    void FollowingHintsSolvesInTheShortestNumber_data() { AddExamples(); }
    // Follows the window's hints from start to goal. Each hint seats the passengers of a best next
    // crossing, so the number it announces must drop by one every time: 7, 6 and so on down to 1
    // for the wolf task.
    void FollowingHintsSolvesInTheShortestNumber() {
        QFETCH(QString, file);
        const TTaskSheet sheet = Example(file);
        // The search's own answer is the yardstick: one row for each crossing of a shortest
        // solution.
        const int shortest = static_cast<int>(SolveTask(sheet).Rows.size());
        auto task = TCrossingTask::FromSheet(sheet);
        QCOMPARE(task->Shortest(), shortest);
        Form->StartPlay(task);
        for (int made = 0; made < shortest; ++made) {
            Form->btnHintClick();
            // The blank after the number belongs to the match: without it a hint of 11 crossings
            // would pass for one of 1.
            QVERIFY2(Form->lblMessage->text().contains(
                         QStringLiteral("самое меньшее %1 ").arg(shortest - made)),
                     qPrintable(Form->lblMessage->text()));
            QVERIFY(Form->btnCrossClick());
            Form->FinishCrossing();
        }
        // State 0 is the goal: nobody and no boat left on the starting bank.
        QCOMPARE(Form->State(), 0);
        QVERIFY2(Form->lblMessage->text().startsWith(QStringLiteral("Решено за %1 ").arg(shortest)),
                 qPrintable(Form->lblMessage->text()));
        QVERIFY(!Form->btnCross->isEnabled());
    }

    void HintSaysWhenTheGoalCannotBeReached() {
        // Only the wolf may row, so the goat never leaves. (Sheets hold code page 1251; plain
        // Latin names read the same in it.)
        const TTaskSheet sheet{{{"Wolf", "1"}, {"Goat", "1"}}, {{"Wolf", "", ""}}, {}};
        // The sheet lists characters, boat rows and rules, here with no rules. The wolf weighs 2
        // and the goat 4, so the start is 1 + 2 + 4 = 7; the wolf's crossing takes off 3 and leads
        // to 4, from which it can only return to 7. State 0 is never met, hence -1 for the
        // shortest solution.
        auto task = TCrossingTask::FromSheet(sheet);
        QVERIFY(task);
        QCOMPARE(task->Shortest(), -1);
        Form->StartPlay(task);
        Form->TokenClick(TTokenPlace::Start, 1);
        QVERIFY(Form->btnCrossClick());
        Form->FinishCrossing();
        // Asked after a legal crossing, not at the start, so the answer has to hold for the state
        // reached. A hint without a way to the goal seats nobody.
        Form->btnHintClick();
        QCOMPARE(Form->lblMessage->text(),
                 QString("Отсюда до цели не добраться: у задачи нет решения."));
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 0}));
    }

    // Mixes refusals, undo and redo and follows the state through them. With weights 2, 4 and 8
    // for wolf, goat and cabbage and 1 for the boat, the start is 15.
    void UndoAfterARefusalDoesNoHarm() {
        auto task = TCrossingTask::FromSheet(Example("wolf-goat-cabbage.tsk"));
        Form->StartPlay(task);
        Form->TokenClick(TTokenPlace::Start, 1);
        QVERIFY(!Form->btnCrossClick());
        // With no crossing to take back, undo still empties the boat: the wolf boarded above must
        // be ashore again, or the goat boarded below would make a load of two, which no boat row
        // allows.
        Form->btnUndoClick();
        QCOMPARE(Form->Position(), 0);
        QCOMPARE(Form->State(), task->Start());
        QVERIFY(!Form->Animating());
        QCOMPARE(Form->CrossingCount(), 0);
        // After one crossing and a refusal, undo takes back that one crossing only; redo
        // brings it again.
        Form->TokenClick(TTokenPlace::Start, 2);
        QVERIFY(Form->btnCrossClick());
        Form->FinishCrossing();
        // The goat's crossing is worth 1 + 4, so this is 15 - 5 = 10: wolf and cabbage on the
        // starting bank, the boat away.
        const int32_t afterGoat = Form->State();
        Form->TokenClick(TTokenPlace::Far, 2);
        Form->btnCrossClick();
        Form->FinishCrossing();
        QCOMPARE(Form->State(), task->Start());  // taking the goat back is allowed
        Form->TokenClick(TTokenPlace::Start, 1);
        QVERIFY(!Form->btnCrossClick());
        // The refused wolf never became a crossing, so this takes back the goat's return, leading
        // from 15 to 10 again, and clears the wolf from the boat as well.
        Form->btnUndoClick();
        Timer.FireAll();
        QVERIFY(!Form->Animating());
        QCOMPARE(Form->State(), afterGoat);
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 0, 0}));
        Form->btnUndoClick();
        // One undo more than there are crossings left. The presses follow each other without
        // finishing the animation in between, so a press during a crossing has to count too.
        Form->btnUndoClick();
        Form->FinishCrossing();
        QCOMPARE(Form->Position(), 0);
        Form->btnRedoClick();
        Form->btnRedoClick();
        // Two crossings can be redone, so the third press must do nothing and the position ends at
        // 2.
        Form->btnRedoClick();
        Form->FinishCrossing();
        QCOMPARE(Form->Position(), 2);
        QCOMPARE(Form->State(), task->Start());
        // A new crossing after an undo drops what could have been redone.
        Form->btnUndoClick();
        Form->FinishCrossing();
        // The goat boards and goes ashore again, which leaves the boat empty for a crossing other
        // than the one undone.
        Form->TokenClick(TTokenPlace::Far, 2);
        Form->TokenClick(TTokenPlace::Boat, 2);
        QVERIFY(Form->btnCrossClick());  // the boatman alone
        Form->FinishCrossing();
        // The goat's crossing and the boatman's return: the undone second crossing was replaced,
        // not kept beside the new one. The state is 10 + 1 = 11 instead of 15.
        QCOMPARE(Form->CrossingCount(), 2);
        QCOMPARE(Form->Position(), 2);
        QVERIFY(Form->State() != task->Start());
        QVERIFY(!Form->btnRedo->isEnabled());
        // The wolf joins the goat; the boat may not leave them alone on the far bank.
        Form->TokenClick(TTokenPlace::Start, 1);
        QVERIFY(Form->btnCrossClick());
        Form->FinishCrossing();
        // The wolf's crossing takes 3 from 11 and leaves 8, the cabbage alone on the starting
        // bank. Wolf and goat are on the far bank, where the boat still keeps the peace until it
        // tries to leave.
        const int32_t together = Form->State();
        QVERIFY(!Form->btnCrossClick());
        QCOMPARE(Form->lblMessage->text(),
                 QString("Нельзя: на правом берегу нарушится правило «Волк x Коза»."));
        QCOMPARE(Form->State(), together);
        Form->btnUndoClick();
        Form->FinishCrossing();
        QCOMPARE(Form->Position(), 2);
    }

    // The path grid and the crossing window follow each other: grid row r, counted from 0, belongs
    // to position r + 1, and position 0 has no row.
    void ResultWindowShowsAndFollowsTheCrossing() {
        TfrmResult result;
        const TSolved solved(Example("wolf-goat-cabbage.tsk"));
        result.FillOutcome(solved.Outcome, solved.Task);
        QCOMPARE(result.grdPath->rowCount(), 7);
        QCOMPARE(result.grdPath->item(0, 2)->text(), QString("Коза "));
        QCOMPARE(result.lblMoves->text(), QString("Количество ходов = 7"));
        QVERIFY(result.btnShow->isEnabled());
        QCOMPARE(result.btnShow->text(), QString("&Показать"));
        // The button has to fit the 488 by 526 area without covering its neighbours.
        QVERIFY(QRect(0, 0, 488, 526).contains(result.btnShow->geometry()));
        QVERIFY(!result.btnShow->geometry().intersects(result.btnOK->geometry()));
        QVERIFY(!result.btnShow->geometry().intersects(result.grdPath->geometry()));
        result.show();
        result.btnShow->click();
        TfrmCrossing* crossing = result.CrossingWindow();
        QVERIFY(crossing);
        QVERIFY(crossing->isVisible());
        QCOMPARE(crossing->Position(), 0);
        crossing->cmbSpeed->setCurrentIndex(crossing->cmbSpeed->count() - 1);
        crossing->btnForwardClick();
        crossing->btnForwardClick();
        // Two crossings made select the second row, which is row 1.
        QCOMPARE(result.grdPath->currentRow(), 1);
        QVERIFY(result.grdPath->item(1, 0)->isSelected());
        // A click on a row jumps there.
        const QRect row5 = result.grdPath->visualItemRect(result.grdPath->item(4, 1));
        // The fifth row, so the position becomes 5 although the window stood at 2, and it does so
        // without an animation.
        QTest::mouseClick(result.grdPath->viewport(), Qt::LeftButton, {}, row5.center());
        QCOMPARE(crossing->Position(), 5);
        QVERIFY(!crossing->Animating());
        crossing->GoTo(0);
        QVERIFY(result.grdPath->selectedItems().isEmpty());
        // Closing the result window with OK takes the crossing window away with it.
        result.btnOK->click();
        QVERIFY(!crossing->isVisible());
    }

    void ResultWindowWorksFromTheKeyboard() {
        TfrmResult result;
        const TSolved solved(Example("wolf-goat-cabbage.tsk"));
        result.FillOutcome(solved.Outcome, solved.Task);
        result.show();
        QApplication::setActiveWindow(&result);
        QVERIFY(QTest::qWaitForWindowActive(&result, 20000));
        result.grdPath->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(result.grdPath, Qt::Key_Down);
        QCOMPARE(result.grdPath->currentRow(), 3);
        // Moving through the grid does not create the crossing window by itself; until it is first
        // opened there is none to return.
        QVERIFY(!result.CrossingWindow());
        // Enter opens the crossing window on the current row.
        QTest::keyClick(result.grdPath, Qt::Key_Return);
        TfrmCrossing* crossing = result.CrossingWindow();
        QVERIFY(crossing);
        QVERIFY(crossing->isVisible());
        // Row 3 stands for the fourth crossing.
        QCOMPARE(crossing->Position(), 4);
        // The arrow keys move the crossing window along with the grid.
        for (int i = 0; i < 3; ++i) QTest::keyClick(result.grdPath, Qt::Key_Down);
        QCOMPARE(result.grdPath->currentRow(), 6);
        QCOMPARE(crossing->Position(), 7);
        QTest::keyClick(result.grdPath, Qt::Key_Up);
        QCOMPARE(crossing->Position(), 6);
        QTest::keyClick(result.grdPath, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(crossing->Position(), 1);
        QVERIFY(!crossing->Animating());
        // The speed list is reached with Tab.
        QApplication::setActiveWindow(crossing);
        QVERIFY(QTest::qWaitForWindowActive(crossing, 20000));
        // Tabs on until the list has the keyboard; the limit of 20 ends the loop if it is never
        // reached, and the comparison after it then fails.
        for (int i = 0; i < 20 && QApplication::focusWidget() != crossing->cmbSpeed; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : static_cast<QWidget*>(crossing),
                            Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(crossing->cmbSpeed));
        const int speed = crossing->cmbSpeed->currentIndex();
        // In the list itself Down still picks the next entry, here one speed faster.
        QTest::keyClick(crossing->cmbSpeed, Qt::Key_Down);
        QCOMPARE(crossing->cmbSpeed->currentIndex(), speed + 1);
        // Closed, the crossing window comes back with the button's mnemonic.
        crossing->hide();
        QApplication::setActiveWindow(&result);
        QVERIFY(QTest::qWaitForWindowActive(&result, 20000));
        // The mnemonic is the Cyrillic first letter of the button's text, so the event is sent
        // with both the key code and the text spelled out.
        QTest::sendKeyEvent(QTest::Click, result.grdPath, Qt::Key(U'П'), QString("п"),
                            Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(crossing->isVisible(), 20000);
        // The button opens the window at the start even though the grid's first row is current;
        // Enter in the grid opens it at the current row instead.
        QCOMPARE(crossing->Position(), 0);
    }

    // Opened from the result window, the crossing window's keys move the crossing whichever of
    // its controls has the keyboard; the speed has + and − and starts normal in the next window.
    void CrossingKeysActWhereverTheKeyboardIs_data() {
        QTest::addColumn<QString>("holder");
        // An empty name moves no focus: the keys go wherever the opening window put the keyboard.
        QTest::newRow("as the window opens") << QString();
        QTest::newRow("the speed list") << QString("cmbSpeed");
        QTest::newRow("the window") << QString("frmCrossing");
    }
    void CrossingKeysActWhereverTheKeyboardIs() {
        QFETCH(QString, holder);
        TfrmResult result;
        const TSolved solved(Example("wolf-goat-cabbage.tsk"));
        result.FillOutcome(solved.Outcome, solved.Task);
        result.show();
        QApplication::setActiveWindow(&result);
        QVERIFY(QTest::qWaitForWindowActive(&result, 20000));
        QTest::keyClick(result.grdPath, Qt::Key_Return);
        TfrmCrossing* crossing = result.CrossingWindow();
        QVERIFY(crossing);
        // This window was made by the result window, not by init, so it needs the fake timer
        // handed to it before its crossings can be stepped.
        crossing->UseTimer(Timer);
        QApplication::setActiveWindow(crossing);
        QVERIFY(QTest::qWaitForWindowActive(crossing, 20000));
        if (!holder.isEmpty()) {
            // findChild looks among a widget's descendants and would not find the window itself,
            // so its own name is compared first.
            auto* control =
                holder == crossing->objectName() ? crossing : crossing->findChild<QWidget*>(holder);
            QVERIFY(control);
            control->setFocus();
            QCOMPARE(QApplication::focusWidget(), control);
        }
        // Looks up the focus afresh for each key, as a key may move it. Without a focused control
        // the key goes to the active window.
        const auto press = [](Qt::Key key) {
            QWidget* keyboard = QApplication::focusWidget();
            QTest::keyClick(keyboard ? keyboard : QApplication::activeWindow(), key);
        };
        const int speed = crossing->cmbSpeed->currentIndex();
        QCOMPARE(speed, NormalSpeed);
        press(Qt::Key_End);
        QCOMPARE(crossing->Position(), crossing->CrossingCount());
        press(Qt::Key_Home);
        QCOMPARE(crossing->Position(), 0);
        press(Qt::Key_Right);
        QCOMPARE(crossing->Position(), 1);
        Timer.FireAll();
        press(Qt::Key_Left);
        QCOMPARE(crossing->Position(), 0);
        Timer.FireAll();
        press(Qt::Key_Space);
        QVERIFY(crossing->Running());
        press(Qt::Key_Space);
        QVERIFY(!crossing->Running());
        // A combo box would normally use keys such as Home and End to change its own entry; here
        // they moved the crossing and left the speed alone, even when the list had the keyboard.
        QCOMPARE(crossing->cmbSpeed->currentIndex(), speed);
        press(Qt::Key_Plus);
        press(Qt::Key_Plus);
        QCOMPARE(crossing->cmbSpeed->currentIndex(), speed + 2);
        press(Qt::Key_Minus);
        QCOMPARE(crossing->cmbSpeed->currentIndex(), speed + 1);
        // More presses than there are speeds: the slowest is the end, with no wrapping round to
        // the fastest.
        for (int i = 0; i < 20; ++i) press(Qt::Key_Minus);
        QCOMPARE(crossing->cmbSpeed->currentIndex(), 0);
        // Closed and opened again, the window plays at the normal speed.
        crossing->close();
        result.btnShow->click();
        QVERIFY(crossing->isVisible());
        QCOMPARE(crossing->cmbSpeed->currentIndex(), NormalSpeed);
    }

    // Twelve kinds: past the ten digit keys, Up and Down choose a character and Space seats it
    // or takes it ashore; every one is reached, both ways round.
    void EveryCharacterIsReachedByKey() {
        // Twelve characters of count 1 give 2 to the power 13, or 8192 states, a small task; what
        // matters is that there are more characters than digit keys.
        TTaskSheet sheet;
        for (int k = 1; k <= 12; ++k) {
            sheet.Characters.push_back({QString("K%1").arg(k).toStdString(), "1"});
        }
        // One boat row with two seats that anybody may take, so each character can be seated
        // alone.
        sheet.Boat = {{AnySeat(), AnySeat(), ""}};
        Form->StartPlay(TCrossingTask::FromSheet(sheet));
        // The guide names the arrows where the digits run out.
        QVERIFY(Form->lblMessage->text().contains("↑"));
        Form->show();
        const std::vector<int64_t> nobody(13, 0);
        for (int k = 1; k <= 12; ++k) {
            // With nobody chosen, the first Down picks character 1, so k presses reach character
            // k.
            for (int i = 0; i < k; ++i) QTest::keyClick(Form.get(), Qt::Key_Down);
            QCOMPARE(Form->imgScene->Chosen(), k);
            QTest::keyClick(Form.get(), Qt::Key_Space);
            std::vector<int64_t> one = nobody;
            one[static_cast<size_t>(k)] = 1;
            QCOMPARE(Form->Aboard(), one);
            QTest::keyClick(Form.get(), Qt::Key_Space);
            QCOMPARE(Form->Aboard(), nobody);
            // Down past the last comes round to the first; Up goes back the other way.
            for (int i = k; i <= 12; ++i) QTest::keyClick(Form.get(), Qt::Key_Down);
            // The loop above presses 13 - k times. From 3 that is ten presses: nine to reach 12
            // and one more to come round to 1.
            QCOMPARE(Form->imgScene->Chosen(), 1);
            QTest::keyClick(Form.get(), Qt::Key_Up);
            QCOMPARE(Form->imgScene->Chosen(), 12);
            // Clears the choice so that the next round counts its presses from nothing chosen
            // again.
            Form->imgScene->SetChosen(0);
        }
        QVERIFY(Form->imgScene->TokenTip(TTokenPlace::Start, 12).contains("↑"));
    }

    // Tab and Shift+Tab reach every control of the result and crossing windows as the eye
    // reads them, and every button shows when it has the keyboard.
    void TabReachesEveryControlInReadingOrder_data() {
        // Which window the row shows; the order column lists object names of controls, starting
        // with the one the walk sets out from.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("result") << "result"
                                << QStringList{"grdPath",  "btnGraph",   "btnOK",   "btnShow",
                                               "btnClose", "btnPicture", "btnPrint"};
        QTest::newRow("crossing") << "crossing"
                                  << QStringList{"btnPicture", "btnPrint", "btnStart",
                                                 "btnBack",    "btnPlay",  "btnForward",
                                                 "btnEnd",     "cmbSpeed"};
        QTest::newRow("play") << "play" << QStringList{"btnPicture", "btnPrint", "btnUndo",
                                                       "btnRedo",    "btnHint",  "btnCross"};
    }
    // Brings each window into a state in which its listed controls are enabled, since Tab passes
    // over a disabled one, then walks round it in both directions.
    void TabReachesEveryControlInReadingOrder() {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        TfrmResult result;
        const TSolved solved(Example("wolf-goat-cabbage.tsk"));
        result.FillOutcome(solved.Outcome, solved.Task);
        QWidget* shown = &result;
        if (window == "result") {
            result.show();
        } else {
            Form->show();
            shown = Form.get();
            if (window == "crossing") {
                Form->ShowSolution(solved.Task, solved.Task->SolutionMoves());
                // One crossing in, there is a way both back and forward, so none of the stepping
                // buttons is at its limit.
                Form->GoTo(1);
            } else {
                // Two crossings made and one taken back: undo and redo both have work.
                Form->StartPlay(solved.Task);
                for (int i = 0; i < 2; ++i) {
                    Form->btnHintClick();
                    QVERIFY(Form->btnCrossClick());
                    Timer.FireAll();
                }
                Form->btnUndoClick();
                Timer.FireAll();
            }
        }
        QApplication::setActiveWindow(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown, 20000));
        auto* first = shown->findChild<QWidget*>(order.first());
        QVERIFY(first);
        // Both walks start at the same control, so the backward one is expected as the list read
        // in reverse from there.
        for (const bool backward : {false, true}) {
            first->setFocus(Qt::TabFocusReason);
            QCOMPARE(TabWalk(*shown, order, backward), RoundFrom(order, order.first(), backward));
        }
        for (const QString& name : order) {
            // Entries that are no TSpeedButton, such as the grid and the speed list, give null and
            // are skipped.
            if (auto* button = shown->findChild<TSpeedButton*>(name)) {
                QVERIFY2(ShowsFocus(*button), qPrintable(name));
                // Each button's tip must end in a parenthesis with something in it, where the tips
                // name their key.
                QVERIFY2(button->toolTip().contains(QRegularExpression("\\(.+\\)$")),
                         qPrintable(name + ": " + button->toolTip()));
            }
        }
    }

    void AWholeGameIsPlayedWithKeysAlone() {
        // In states the game runs 15, 10, 11, 8, 13, 4, 5, 0: each crossing takes off, or on the
        // way back adds, 1 for the boat and the passenger's weight of 2, 4 or 8.
        auto task = TCrossingTask::FromSheet(Example("wolf-goat-cabbage.tsk"));
        Form->StartPlay(task);
        Form->show();
        // The goat over, back alone, the wolf over, the goat back, the cabbage over, back alone,
        // the goat over: each crossing is the keys of those aboard, then Enter.
        const QList<QList<int>> crossings{{Qt::Key_2}, {}, {Qt::Key_1}, {Qt::Key_2},
                                          {Qt::Key_3}, {}, {Qt::Key_2}};
        for (const QList<int>& aboard : crossings) {
            for (const int key : aboard) QTest::keyClick(Form.get(), Qt::Key(key));
            QTest::keyClick(Form.get(), Qt::Key_Return);
            // The animation must have started and is run to its end before the keys of the next
            // crossing.
            QVERIFY(Timer.FireAll() > 0);
        }
        QCOMPARE(Form->State(), 0);
        QVERIFY2(Form->lblMessage->text().startsWith("Решено за 7 "),
                 qPrintable(Form->lblMessage->text()));
    }

    // Keys typed as the window opens go where the keyboard is, not to the window by hand.
    void AWindowJustOpenedSailsOnEnter() {
        auto task = TCrossingTask::FromSheet(Example("wolf-goat-cabbage.tsk"));
        Form->StartPlay(task);
        Form->show();
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get(), Patience));
        const auto keyboard = [this] {
            return QApplication::focusWidget() ? QApplication::focusWidget() : Form.get();
        };
        // The window itself holds the keyboard, not one of its buttons, so Enter reaches the
        // window's own key handling and makes the boat sail.
        QCOMPARE(keyboard(), static_cast<QWidget*>(Form.get()));
        QTest::keyClick(keyboard(), Qt::Key_2);
        QTest::keyClick(keyboard(), Qt::Key_Return);
        QVERIFY(Timer.FireAll() > 0);
        // The goat's weight and the boat's 1 are gone from the starting bank: 15 - 4 - 1 = 10.
        QCOMPARE(Form->State(), task->Start() - task->TaskModel().Character(2).Weight - 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // A digit key seats one more of its character with each press until the bank has no more to
    // give; the next press empties that character's seats. Backspace empties the whole boat, and H
    // asks for a hint.
    void KeysSeatUnseatAndHint() {
        auto task = TCrossingTask::FromSheet(Example("missionaries-cannibals.tsk"));
        Form->StartPlay(task);
        Form->show();
        QTest::keyClick(Form.get(), Qt::Key_2);
        QTest::keyClick(Form.get(), Qt::Key_2);
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 2}));
        QTest::keyClick(Form.get(), Qt::Key_2);
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 3}));
        // With every cannibal of the bank aboard, the key takes them all ashore again.
        QTest::keyClick(Form.get(), Qt::Key_2);
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 0}));
        QTest::keyClick(Form.get(), Qt::Key_1);
        QTest::keyClick(Form.get(), Qt::Key_2);
        QTest::keyClick(Form.get(), Qt::Key_Backspace);
        QCOMPARE(Form->Aboard(), (std::vector<int64_t>{0, 0, 0}));
        QTest::keyClick(Form.get(), Qt::Key_H);
        QVERIFY2(Form->lblMessage->text().startsWith("Подсказка"),
                 qPrintable(Form->lblMessage->text()));
        // The hint seats its passengers as well as naming them, so the boat is no longer empty.
        QVERIFY(Form->Aboard() != (std::vector<int64_t>{0, 0, 0}));
        // The keys are named where the user looks for them.
        QVERIFY(Form->btnHint->toolTip().contains("(H)"));
        QVERIFY(Form->imgScene->TokenTip(TTokenPlace::Start, 1).contains("Клавиша 1"));
    }

    // Escape closes an untouched game at once, but once a crossing has been made it asks, and the
    // window closes or stays according to the answer.
    void EscapeAfterCrossingsAsksFirst() {
        int asked = 0;
        TAnswer answer = TAnswer::Cancel;
        // Stands in for the dialog, which would wait for a user: it counts the questions and
        // returns whatever answer holds at that moment.
        RunQuestion = [&](QWidget*, const QString&, const QString&, bool, const QString&) {
            ++asked;
            return answer;
        };
        auto task = TCrossingTask::FromSheet(Example("wolf-goat-cabbage.tsk"));
        Form->StartPlay(task);
        Form->show();
        QTest::keyClick(Form.get(), Qt::Key_Escape);
        QCOMPARE(asked, 0);
        QVERIFY(!Form->isVisible());
        Form->show();
        Form->TokenClick(TTokenPlace::Start, 2);
        QVERIFY(Form->btnCrossClick());
        Timer.FireAll();
        // The answer is still Cancel: the window stays open and the game keeps its position.
        QTest::keyClick(Form.get(), Qt::Key_Escape);
        QCOMPARE(asked, 1);
        QVERIFY(Form->isVisible());
        QCOMPARE(Form->Position(), 1);
        answer = TAnswer::Discard;
        QTest::keyClick(Form.get(), Qt::Key_Escape);
        QCOMPARE(asked, 2);
        QVERIFY(!Form->isVisible());
        // The replacement refers to local variables of this test, so the real question is put back
        // before they go out of scope.
        RunQuestion = RunQtQuestion;
    }

    void TheWindowGrowsAndTheSceneWithIt() {
        const TSolved solved(Example("wolf-goat-cabbage.tsk"));
        Form->ShowSolution(solved.Task, solved.Task->SolutionMoves());
        Form->show();
        QVERIFY(Form->maximumSize().width() > Form->minimumSize().width());
        const QSize designed = Form->size();
        Form->resize(designed + QSize(400, 300));
        // The scene takes up all the added width and height. Across, 24 pixels of the window stay
        // free beside it; its height grows from 400 to 700.
        QCOMPARE(Form->imgScene->size(), QSize(designed.width() - 24 + 400, 400 + 300));
        const QRect inside = Form->rect();
        // Direct children only, because a widget's geometry is given in its parent's coordinates
        // and can be compared with the window's rectangle just for these.
        for (QWidget* control : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible())
                QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
        }
        // QRect's right() is the last pixel inside, so width - 13 leaves a margin of 12: in a
        // window 900 wide the list ends at pixel 887.
        QCOMPARE(Form->cmbSpeed->geometry().right(), Form->width() - 13);
        QVERIFY(Form->lblMessage->geometry().top() > Form->btnStart->geometry().bottom());
        QVERIFY(Form->btnStart->geometry().top() > Form->imgScene->geometry().bottom());
    }

    // Tests the scene alone, without a window around it: a name too long for its token, a count of
    // four digits, and more kinds than fit in a few rows.
    void LongNamesLargeCountsAndManyKinds() {
        TRiverScene scene;
        scene.resize(876, 400);
        QStringList names{QString()};
        for (int k = 1; k <= 24; ++k) {
            names << (k == 1 ? QString("A character with a name far too long for its token")
                             : QString("Kind %1").arg(k));
        }
        scene.SetNames(names);
        TSceneFrame frame;
        frame.Start.assign(25, 1);
        frame.Start[1] = 1234;
        frame.Boat.assign(25, 0);
        frame.Far.assign(25, 0);
        scene.SetFrame(frame);
        const QRect token = scene.TokenRect(TTokenPlace::Start, 1);
        const QString label = scene.TokenLabel(1, 1234, token.width() - 30);
        // The name gives way, never the count: the label has to fit the width it is given and
        // still end in the full number, while the tip shows the name whole.
        QVERIFY2(label.endsWith(" ×1234"), qPrintable(label));
        QVERIFY(QFontMetrics(scene.font()).horizontalAdvance(label) <= token.width() - 30);
        QVERIFY(scene.TokenTip(TTokenPlace::Start, 1).startsWith(names[1] + " ×1234"));
        scene.show();
        // A tool tip event sent by hand, so the test needs no resting mouse pointer; the tip's
        // text is then awaited.
        QHelpEvent help(QEvent::ToolTip, token.center(), scene.mapToGlobal(token.center()));
        QApplication::sendEvent(&scene, &help);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), scene.TokenTip(TTokenPlace::Start, 1), 10000);
        for (const int kinds : {24, 40}) {
            // The unnamed boat entry, the long name and kinds - 1 short ones make kinds + 1 names,
            // the length of a per-character list.
            scene.SetNames(names.mid(0, 2) + QStringList(kinds - 1, "Kind"));
            frame.Start.assign(static_cast<size_t>(kinds) + 1, 1);
            scene.SetFrame(frame);
            for (int k = 1; k <= kinds; ++k) {
                const QRect at = scene.TokenRect(TTokenPlace::Start, k);
                QVERIFY(!at.isEmpty());
                QVERIFY2(!at.intersects(scene.CaptionRect(TTokenPlace::Start)),
                         qPrintable(QString("%1 kinds, token %2").arg(kinds).arg(k)));
                // Even with 40 kinds the tokens of the starting bank must stay clear of the boat,
                // as well as of the bank's caption.
                QVERIFY(at.right() < scene.BoatRect().left());
            }
        }
    }

private:
    std::unique_ptr<TfrmCrossing> Form;
    // Steps the animations of the windows it is given through UseTimer: Fire makes one step,
    // FireAll runs them until nothing is left.
    TFakeTimer Timer;
};

// Supplies a main with a QApplication, which the widgets here need before the first window is
// made.
QTEST_MAIN(CrossingFormTest)
#include "CrossingFormTest.moc"
