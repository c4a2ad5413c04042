/*
 * Runs work on a second thread while the calling thread keeps processing events, and shows a
 * progress window with a cancel button if it takes long. RunLongWork and RunOnWorker share a
 * TWorkState: the worker sets Done and posts a wake-up, the caller waits for Done or a cancel.
 * Figures travel separately, from the work through TWorkProgress into the window's label. A
 * finished worker is joined and its exception rethrown; a cancelled one is detached and ends on
 * its own.
 */
#include "app/common/LongWork.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "app/common/Dialogs.h"

namespace {

// Shared by the window and the worker; a worker left running keeps it alive on its own.
struct TWorkState {
    std::function<void(TStopToken)> Work;
    TStopSource Stop;
    std::atomic<bool> Done = false;
    // Written by the worker before it ends and read only after join, so it needs no lock.
    std::exception_ptr Failure;
    std::mutex Lock;             // guards Waiting
    QObject* Waiting = nullptr;  // woken when the work ends; null once nobody waits
};

void RunOnWorker(const std::shared_ptr<TWorkState>& state) {
    try {
        state->Work(state->Stop.Token());
    } catch (...) {
        state->Failure = std::current_exception();
    }
    // Done is set before the wake-up is posted, so the woken loop finds it true. The lock below is
    // held across the test and the post, so the waiting object cannot go away between them.
    state->Done = true;
    const std::lock_guard lock(state->Lock);
    if (state->Waiting) {
        // An empty call is enough to wake the window's event loop.
        QMetaObject::invokeMethod(
            state->Waiting, [] {}, Qt::QueuedConnection);
    }
}

// 75000 ms gives 1:15 and 3725000 ms gives 1:02:05; the minutes are padded to two digits only when
// hours stand before them.
QString Clock(qint64 ms) {
    const qint64 seconds = ms / 1000;
    const QString minutesAndSeconds =
        QString("%1:%2").arg(seconds / 60 % 60).arg(seconds % 60, 2, 10, QChar('0'));
    if (seconds < 3600) return minutesAndSeconds;
    return QString("%1:%2").arg(seconds / 3600).arg(minutesAndSeconds.rightJustified(5, '0'));
}

// The window's text: the work's own, then the search's figures, then the time so far.
QString ProgressText(const QString& text, const TWorkProgress* progress, qint64 elapsedMs) {
    const QLocale locale;
    const QString stage = progress ? progress->Stage() : QString();
    QString shown = (stage.isEmpty() ? text : stage) + "\n";
    if (const std::optional<TSearchProgress> figures =
            progress ? progress->Latest() : std::nullopt) {
        // At least one millisecond is assumed, which avoids a division by zero. The rate is an
        // average over the whole time: 500000 states after 2000 ms show as 250000.
        const double seconds = static_cast<double>(std::max<qint64>(elapsedMs, 1)) / 1000;
        const auto rate = static_cast<qulonglong>(static_cast<double>(figures->States) / seconds);
        shown += "\n" + QCoreApplication::translate("LongWork", "Состояний: %1 из %2")
                            .arg(locale.toString(qulonglong{figures->States}),
                                 locale.toString(qulonglong{figures->Bound}));
        shown +=
            "\n" + QCoreApplication::translate("LongWork", "Переправ: %1, состояний в секунду: %2")
                       .arg(locale.toString(figures->Layer), locale.toString(rate));
    }
    return shown + "\n" +
           QCoreApplication::translate("LongWork", "Прошло: %1").arg(Clock(elapsedMs));
}

// The title bar is drawn by the window manager, in its own font and with its buttons: room for
// the title in a bold font a quarter larger, and for three buttons and an icon.
int WidthForTitle(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height() + 32;
}

}  // namespace

void TWorkProgress::Publish(const TSearchProgress& progress) noexcept {
    States.store(progress.States, std::memory_order_relaxed);
    Bound.store(progress.Bound, std::memory_order_relaxed);
    Layer.store(progress.Layer, std::memory_order_relaxed);
    // The release store pairs with the acquire load in Latest, so a reader that sees the flag also
    // sees the figures stored before it.
    Published.store(true, std::memory_order_release);
}

std::optional<TSearchProgress> TWorkProgress::Latest() const noexcept {
    if (!Published.load(std::memory_order_acquire)) return std::nullopt;
    return TSearchProgress{States.load(std::memory_order_relaxed),
                           Layer.load(std::memory_order_relaxed),
                           Bound.load(std::memory_order_relaxed)};
}

void TWorkProgress::SetStage(QString stage) {
    const std::lock_guard lock(StageLock);
    StageText = std::move(stage);
}

QString TWorkProgress::Stage() const {
    const std::lock_guard lock(StageLock);
    return StageText;
}

TProgressCallback TWorkProgress::PublishTo(std::shared_ptr<TWorkProgress> progress) {
    // The callback holds its own share of the progress, so a cancelled search can go on publishing
    // after RunLongWork has returned.
    return [progress = std::move(progress)](const TSearchProgress& figures) {
        progress->Publish(figures);
    };
}

bool RunLongWork(QWidget* owner, const QString& text, std::function<void(TStopToken)> work,
                 std::shared_ptr<const TWorkProgress> progress) {
    QObject waiter;
    auto state = std::make_shared<TWorkState>();
    state->Work = std::move(work);
    state->Waiting = &waiter;
    std::thread worker(RunOnWorker, state);

    const auto waitUntil = [&state](const std::function<bool()>& stop, bool userInput) {
        // WaitForMoreEvents sleeps until an event arrives, so a condition that turns true without
        // one goes unnoticed until the next; that is why the worker posts a call after setting
        // Done.
        const auto flags = QEventLoop::WaitForMoreEvents |
                           (userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        while (!state->Done && !stop()) QCoreApplication::processEvents(flags);
    };

    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ProgressDelayMs);
    waitUntil([&clock] { return clock.elapsed() >= ProgressDelayMs; }, false);

    bool cancelled = false;
    if (!state->Done) {
        QProgressDialog window(ProgressText(text, progress.get(), clock.elapsed()),
                               QCoreApplication::translate("LongWork", "Отмена"), 0, 0, owner);
        window.setObjectName("dlgProgress");
        // The main window's caption is the application's title.
        if (owner) window.setWindowTitle(owner->window()->windowTitle());
        window.setMinimumWidth(WidthForTitle(window.windowTitle()));
        window.setWindowModality(Qt::ApplicationModal);
        window.setMinimumDuration(0);
        window.setAutoClose(false);
        window.setAutoReset(false);
        QObject::connect(&window, &QProgressDialog::canceled, &window,
                         [&cancelled] { cancelled = true; });
        QTimer refresh;
        QObject::connect(&refresh, &QTimer::timeout, &window, [&] {
            window.setLabelText(ProgressText(text, progress.get(), clock.elapsed()));
        });
        refresh.start(ProgressRefreshMs);
        window.show();
        waitUntil([&cancelled] { return cancelled; }, true);
        refresh.stop();
        window.hide();
        ReturnKeyboard(owner);
    }

    // A cancel wins even if the work ended at the same moment, and an exception from cancelled
    // work is not passed on.
    if (cancelled) {
        state->Stop.RequestStop();
        {
            // Waits for a post in progress to finish; after that the worker finds null and no
            // longer touches the waiter, which is destroyed on return.
            const std::lock_guard lock(state->Lock);
            state->Waiting = nullptr;
        }
        worker.detach();
        return false;
    }
    // Joining also ensures that the worker is done with the waiter and that Failure can be read.
    worker.join();
    if (state->Failure) std::rethrow_exception(state->Failure);
    return true;
}
