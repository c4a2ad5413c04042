/*
 * Runs scripted looks through a TWarningsWorker and compares which of their results reach its
 * callback with those that should. Looks run off the test thread and record themselves in a shared
 * TGate, which can hold one of them while the test starts newer looks, outdates them or destroys
 * the worker. The test thread keeps processing Qt events while it waits, because results are
 * delivered there. Waiting until a held look has started, before the next step, is what makes the
 * order of events certain.
 */
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "app/warnings/WarningsWorker.h"

namespace {

// Holds looks back until the test lets them go, and records what ran where.
struct TGate {
    // A look keeps this locked for its whole body except while it waits, so Ran, Threads and
    // SawStop are written under it.
    std::mutex Lock;
    std::condition_variable_any Changed;
    bool Opened = false;
    QStringList Ran;
    std::vector<std::thread::id> Threads;
    // Overwritten by each look that gets past the gate, so it tells of the last one only.
    bool SawStop = false;

    void Open() {
        {
            const std::lock_guard lock(Lock);
            Opened = true;
        }
        // Opened was set under the lock, so a look cannot miss it between testing the flag and
        // going to sleep. Notifying after the lock is released lets the woken look take it at
        // once.
        Changed.notify_all();
    }
    // True from the moment a look has begun, even while it is held: the name is noted before the
    // wait, and the wait releases the lock.
    [[nodiscard]] bool Started(const QString& name) {
        const std::lock_guard lock(Lock);
        return Ran.contains(name);
    }
};

// A look whose single warning names it; `hold` waits at the gate (until a stop too, when
// `heedStop`).
TWarningsWorker::TLook Look(std::shared_ptr<TGate> gate, QString name, bool hold = false,
                            bool heedStop = false) {
    return [gate, name, hold, heedStop](TStopToken stop) -> std::optional<TGridWarnings> {
        std::unique_lock lock(gate->Lock);
        gate->Ran << name;
        gate->Threads.push_back(std::this_thread::get_id());
        if (hold) {
            if (heedStop) {
                // The stop flag wakes no condition variable, so the wait looks at it now and then.
                while (!gate->Opened && !stop.StopRequested()) {
                    gate->Changed.wait_for(lock, std::chrono::milliseconds(5));
                }
            } else {
                // This wait ignores a stop, so an outdated look still runs to its end and offers a
                // result that the worker has to drop.
                gate->Changed.wait(lock, [&gate] { return gate->Opened; });
            }
        }
        gate->SawStop = stop.StopRequested();
        // The name also picks the ending. The run is already in Ran, so a look that throws or
        // finds nothing counts as run but not as shown.
        if (name == "throws") throw std::runtime_error("no look");
        if (name == "nothing") return std::nullopt;
        TGridWarnings found;
        found[0].push_back({1, 0, name});
        return found;
    };
}

}  // namespace

class WarningsWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void OnlyTheNewestLookIsShown_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QStringList>("shown");
        // "+name" starts a look held at the gate, "name" one that runs through, "edit" outdates.
        QTest::newRow("one look") << QStringList{"a"} << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("an edit after the start")
            << QStringList{"+a", "edit"} << QStringList{"a"} << QStringList{};
        QTest::newRow("an edit after a look that has ended")
            << QStringList{"a", "wait", "edit"} << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("a newer look")
            << QStringList{"+a", "b"} << QStringList{"a", "b"} << QStringList{"b"};
        // "b" never runs: while "a" is held, "c" takes its place in the queue. With "a" outdated
        // as well, only "c" is shown.
        QTest::newRow("a waiting look replaced")
            << QStringList{"+a", "b", "c"} << QStringList{"a", "c"} << QStringList{"c"};
        QTest::newRow("an edit after the newest look")
            << QStringList{"+a", "b", "edit"} << QStringList{"a", "b"} << QStringList{};
        QTest::newRow("nothing to show") << QStringList{"a", "wait", "nothing"}
                                         << QStringList{"a", "nothing"} << QStringList{"a"};
        QTest::newRow("a look that fails")
            << QStringList{"throws", "wait", "b"} << QStringList{"throws", "b"} << QStringList{"b"};
    }
    void OnlyTheNewestLookIsShown() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, shown);
        auto gate = std::make_shared<TGate>();
        QStringList seen;
        const std::thread::id window = std::this_thread::get_id();
        TWarningsWorker worker([&seen, window](const TGridWarnings& warnings) {
            // A failed QCOMPARE returns from this lambda only, so the name would then be absent
            // from `seen` too.
            QCOMPARE(std::this_thread::get_id(), window);
            seen << warnings[0].at(0).Text;
        });
        for (const QString& step : steps) {
            if (step == "edit") {
                worker.Outdate();
            } else if (step == "wait") {
                QTRY_VERIFY_WITH_TIMEOUT(!worker.Pending(), 20000);
            } else if (step.startsWith('+')) {
                worker.Start(Look(gate, step.mid(1), true));
                // Without this wait the next step could replace the look before it ran, and `ran`
                // would depend on timing.
                QTRY_VERIFY_WITH_TIMEOUT(gate->Started(step.mid(1)), 20000);
            } else {
                worker.Start(Look(gate, step));
            }
        }
        // Opened only after the last step, so held looks are still running when the edits and
        // newer looks arrive.
        gate->Open();
        QTRY_VERIFY_WITH_TIMEOUT(!worker.Pending(), 20000);
        // Whatever is still on its way would come with the next events.
        QCoreApplication::processEvents();
        QCOMPARE(seen, shown);
        const std::lock_guard lock(gate->Lock);
        QCOMPARE(gate->Ran, ran);
        for (const std::thread::id thread : gate->Threads) QVERIFY(thread != window);
    }

    void ANewerLookAsksTheOlderOneToStop() {
        auto gate = std::make_shared<TGate>();
        QStringList seen;
        TWarningsWorker worker(
            [&seen](const TGridWarnings& warnings) { seen << warnings[0].at(0).Text; });
        worker.Start(Look(gate, "a", true, true));
        QTRY_VERIFY_WITH_TIMEOUT(gate->Started("a"), 20000);
        worker.Start(Look(gate, "b"));
        // Only the stop lets the first look go: the gate stays shut.
        QTRY_VERIFY_WITH_TIMEOUT(!worker.Pending(), 20000);
        QCOMPARE(seen, QStringList{"b"});
    }

    void DestroyingTheWorkerStopsTheLookAndShowsNothing() {
        auto gate = std::make_shared<TGate>();
        int shows = 0;
        {
            TWarningsWorker worker([&shows](const TGridWarnings&) { ++shows; });
            worker.Start(Look(gate, "a", true, true));
            QTRY_VERIFY_WITH_TIMEOUT(gate->Started("a"), 20000);
        }
        // The gate was never opened, so only a stop could end the look; destroying the worker has
        // to request it.
        QVERIFY(gate->SawStop);
        // Gives a result that was already queued its chance to arrive, so that a count of zero
        // means something.
        QCoreApplication::processEvents();
        QCOMPARE(shows, 0);
    }
};

QTEST_MAIN(WarningsWorkerTest)
#include "WarningsWorkerTest.moc"
