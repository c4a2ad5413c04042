/*
 * Checks a queue that runs timed actions one after another on a single timer. Most tests use a
 * fake timer and call Tick by hand, so the order of events does not depend on the clock. Each
 * action logs its start, its steps and its destruction, and the tests compare that log with the
 * timer's interval and on/off state. The last test lets a real Qt timer drive the queue through
 * the event loop.
 */
#include <QTest>
#include <memory>

#include "FakeTimer.h"
#include "app/common/TimerActions.h"

namespace {

// Writes what happens to it into a shared log: "a start", "a 1", "a 2", "a freed".
class TLoggedAction final : public TTimerAction {
public:
    // The log is held by reference and must outlive the action, since even the destructor writes
    // to it.
    TLoggedAction(QStringList& log, QString name, int interval, int ticks,
                  std::function<void()> onStep = {})
        : TTimerAction(interval, ticks),
          Log(log),
          Name(std::move(name)),
          OnStep(std::move(onStep)) {}
    ~TLoggedAction() override { Log << Name + " freed"; }
    void Start() override { Log << Name + " start"; }
    void Step(int step) override {
        // The step is logged before the callback runs, so whatever the callback causes appears
        // after it in the log.
        Log << Name + " " + QString::number(step);
        if (OnStep) OnStep();
    }

private:
    QStringList& Log;
    QString Name;
    std::function<void()> OnStep;
};

}  // namespace

class TimerActionsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. The log and timer are shared
    // members, and the tag would otherwise still point to the queue of the previous test.
    void init() {
        Log.clear();
        Timer.On = false;
        Timer.CurrentInterval = 0;
        Timer.Tag = nullptr;
    }

    void BindsItselfToTheTimer() {
        TTimerQueue queue(Timer);
        QCOMPARE(Timer.Tag, &queue);
        QVERIFY(!Timer.On);
    }

    void AddToEmptyQueueStartsInsideAdd() {
        TTimerQueue queue(Timer);
        // The first action starts without waiting for a tick: Add itself calls Start, sets the
        // interval to 15 and turns the timer on.
        queue.Add(Action("a", 15, 3));
        QCOMPARE(Log, QStringList{"a start"});
        QVERIFY(Timer.On);
        QCOMPARE(Timer.CurrentInterval, 15);
    }

    void AddToBusyQueueChangesNothingThatRuns() {
        TTimerQueue queue(Timer);
        queue.Add(Action("a", 15, 3));
        queue.Tick();
        queue.Add(Action("b", 40, 1));
        QCOMPARE(Log, (QStringList{"a start", "a 1"}));
        // The counter belongs to the running action, which has done one step; the 40 of the
        // waiting action is not applied before its own start.
        QCOMPARE(queue.Counter(), 1);
        QCOMPARE(Timer.CurrentInterval, 15);
        QVERIFY(Timer.On);
    }

    void ActionsRunInOrderEachStartingInTheLastStepsEvent() {
        TTimerQueue queue(Timer);
        queue.Add(Action("a", 15, 2));
        queue.Add(Action("b", 10, 1));
        queue.Add(Action("c", 30, 1));
        queue.Tick();
        // The second tick is the last of "a": it steps, is freed, and "b" starts with its interval
        // of 10, all within this one call.
        queue.Tick();
        QCOMPARE(Log, (QStringList{"a start", "a 1", "a 2", "a freed", "b start"}));
        QCOMPARE(Timer.CurrentInterval, 10);
        QVERIFY(Timer.On);
        queue.Tick();
        QCOMPARE(Timer.CurrentInterval, 30);
        queue.Tick();
        // The first five entries were checked above, so the comparison goes on from the sixth.
        // After "c" nothing waits, and the timer stops.
        QCOMPARE(Log.mid(5), (QStringList{"b 1", "b freed", "c start", "c 1", "c freed"}));
        QVERIFY(!Timer.On);
        QVERIFY(queue.Empty());
    }

    void FewTicksStillGiveOneStep_data() {
        QTest::addColumn<int>("ticks");
        // The step comes before the end is decided, so 1, 0 and -5 ticks all give the same single
        // step.
        QTest::newRow("one") << 1;
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
    }
    void FewTicksStillGiveOneStep() {
        QFETCH(int, ticks);
        TTimerQueue queue(Timer);
        queue.Add(Action("a", 10, ticks));
        queue.Tick();
        QCOMPARE(Log, (QStringList{"a start", "a 1", "a freed"}));
        QVERIFY(!Timer.On);
    }

    void ClearCutsTheRunningActionAndFreesTheWaiting() {
        TTimerQueue queue(Timer);
        queue.Add(Action("a", 15, 5));
        queue.Add(Action("b", 10, 1));
        queue.Tick();
        queue.Clear();
        // The running action goes first, then the waiting one, which is freed without ever having
        // started.
        QCOMPARE(Log, (QStringList{"a start", "a 1", "a freed", "b freed"}));
        QVERIFY(!Timer.On);
        QVERIFY(queue.Empty());

        queue.Add(Action("c", 30, 2));
        // A cleared queue can be used again, and the step count begins anew.
        QCOMPARE(queue.Counter(), 0);
        QVERIFY(Timer.On);
        QCOMPARE(Timer.CurrentInterval, 30);
        queue.Tick();
        QCOMPARE(Log.mid(4), (QStringList{"c start", "c 1"}));
    }

    void StepThatClearsTheQueueLeavesItEmptyAndStopped() {
        TTimerQueue queue(Timer);
        // The step empties the queue that is calling it, with "b" already waiting by the time Tick
        // runs.
        queue.Add(Action("a", 15, 5, [&queue] { queue.Clear(); }));
        queue.Add(Action("b", 10, 1));
        queue.Tick();
        // The running action outlives its own step, which is still on the stack.
        QCOMPARE(Log, (QStringList{"a start", "a 1", "b freed", "a freed"}));
        QVERIFY(queue.Empty());
        QVERIFY(!Timer.On);
    }

    void StepThatClearsAndAddsRunsTheNewAction() {
        TTimerQueue queue(Timer);
        queue.Add(Action("a", 15, 5, [this, &queue] {
            queue.Clear();
            // After Clear the queue counts as empty, so "b" starts inside this Add while the step
            // of "a" is still running. That is why "b start" comes before "a freed".
            queue.Add(Action("b", 30, 2));
        }));
        queue.Tick();
        QCOMPARE(Log, (QStringList{"a start", "a 1", "b start", "a freed"}));
        // Finishing the tick of "a" must neither stop the timer nor count a step for "b", whose
        // first step comes with the next tick.
        QVERIFY(Timer.On);
        QCOMPARE(Timer.CurrentInterval, 30);
        queue.Tick();
        QCOMPARE(Log.last(), QString("b 1"));
    }

    void DestroyingTheQueueFreesEverythingSilently() {
        {
            // The inner block destroys the queue before the log is read. Its destructor frees both
            // actions, starts or steps none of them, and stops the timer.
            TTimerQueue queue(Timer);
            queue.Add(Action("a", 15, 5));
            queue.Add(Action("b", 10, 1));
        }
        QCOMPARE(Log, (QStringList{"a start", "a freed", "b freed"}));
        QVERIFY(!Timer.On);
    }

    void QtTimerDrivesTheQueueThroughItsTag() {
        QObject owner;
        TQtTimer timer(&owner);
        // Declared after the timer, the queue is destroyed first, while the timer it has to stop
        // still exists.
        TTimerQueue queue(timer);
        // The handler finds its queue only through the tag, which the queue's constructor set.
        timer.OnTimer = [](TTimer& sender) { sender.Tag->Tick(); };
        queue.Add(Action("a", 5, 2));
        QVERIFY(timer.Enabled());
        // This keeps handling events until the queue is empty, so a slow machine only makes the
        // test longer, up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(queue.Empty(), 20000);
        QCOMPARE(Log, (QStringList{"a start", "a 1", "a 2", "a freed"}));
        QVERIFY(!timer.Enabled());
    }

private:
    std::unique_ptr<TTimerAction> Action(const QString& name, int interval, int ticks,
                                         std::function<void()> onStep = {}) {
        return std::make_unique<TLoggedAction>(Log, name, interval, ticks, std::move(onStep));
    }

    QStringList Log;
    TFakeTimer Timer;
};

// The real timer needs an event loop but no window, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TimerActionsTest)
#include "TimerActionsTest.moc"
