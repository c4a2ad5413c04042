/*
 * Runs work on its own thread while the calling thread keeps handling events until the work ends
 * or the user cancels. Both sides share a TWorkState: the worker sets Done and posts an empty call
 * to Waiting, which wakes the event loop. Finished work is joined and its exception thrown again;
 * cancelled work is detached, and an exception from it is dropped.
 */
#include "app/LongWork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "app/Dialogs.h"

namespace {

// Shared by the window and the worker; a worker left running keeps it alive on its own.
struct TWorkState {
    std::function<void(std::stop_token)> Work;
    std::stop_source Stop;
    std::atomic<bool> Done = false;
    std::exception_ptr Failure;
    std::mutex Lock;             // guards Waiting
    QObject* Waiting = nullptr;  // woken when the work ends; null once nobody waits
};

void RunOnWorker(const std::shared_ptr<TWorkState>& state) {
    try {
        state->Work(state->Stop.get_token());
    } catch (...) {
        state->Failure = std::current_exception();
    }
    state->Done = true;
    // The lock is held while posting, so the waiting side cannot clear Waiting and destroy the
    // object between the test and the call.
    const std::lock_guard lock(state->Lock);
    if (state->Waiting)
        QMetaObject::invokeMethod(
            state->Waiting, [] {}, Qt::QueuedConnection);
}

}  // namespace

bool RunLongWork(QWidget* owner, const QString& text, std::function<void(std::stop_token)> work) {
    QObject waiter;
    auto state = std::make_shared<TWorkState>();
    state->Work = std::move(work);
    state->Waiting = &waiter;
    std::thread worker(RunOnWorker, state);

    const auto waitUntil = [&state](const std::function<bool()>& stop, bool userInput) {
        const auto flags = QEventLoop::WaitForMoreEvents |
                           (userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        while (!state->Done && !stop()) QCoreApplication::processEvents(flags);
    };

    QElapsedTimer clock;
    clock.start();
    // Wakes the event loop when the delay is over; with no events coming in, WaitForMoreEvents
    // would sleep past it.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ProgressDelayMs);
    waitUntil([&clock] { return clock.elapsed() >= ProgressDelayMs; }, false);

    bool cancelled = false;
    if (!state->Done) {
        QProgressDialog progress(text, QStringLiteral("Отмена"), 0, 0, owner);
        progress.setObjectName("dlgProgress");
        // The main window's caption is the application's title.
        if (owner) progress.setWindowTitle(owner->window()->windowTitle());
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QObject::connect(&progress, &QProgressDialog::canceled, &progress,
                         [&cancelled] { cancelled = true; });
        progress.show();
        waitUntil([&cancelled] { return cancelled; }, true);
        progress.hide();
        ReturnKeyboard(owner);
    }

    if (cancelled) {
        state->Stop.request_stop();
        {
            // Must happen before returning, because `waiter` is a local of this function and the
            // detached worker may still end later.
            const std::lock_guard lock(state->Lock);
            state->Waiting = nullptr;
        }
        worker.detach();
        return false;
    }
    worker.join();
    if (state->Failure) std::rethrow_exception(state->Failure);
    return true;
}
