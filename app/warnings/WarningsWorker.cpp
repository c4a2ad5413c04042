/*
 * Runs looks one at a time on a background thread and brings results back through Qt's event
 * queue. Start fills a single slot, Run empties it and posts the outcome, and Answer drops that
 * outcome if the generation has moved on.
 */
#include "app/warnings/WarningsWorker.h"

#include <exception>
#include <utility>

TWarningsWorker::TWarningsWorker(TShow show)
    : Show(std::move(show)), Thread([this](std::stop_token quit) { Run(std::move(quit)); }) {}

TWarningsWorker::~TWarningsWorker() {
    {
        const std::lock_guard lock(Lock);
        // The look is handed this stop, not the thread's, so it needs a request of its own.
        Current.RequestStop();
    }
    Thread.request_stop();
}

void TWarningsWorker::Start(TLook look) {
    // Comes before the lock, as Outdate takes the same non-recursive mutex.
    Outdate();
    const std::lock_guard lock(Lock);
    // A replaced look never ran, so it answers now.
    if (Next) --Unanswered;
    Current = TStopSource();
    Next = TJob{std::move(look), Generation};
    ++Unanswered;
    Wake.notify_one();
}

void TWarningsWorker::Outdate() {
    ++Generation;
    const std::lock_guard lock(Lock);
    Current.RequestStop();
}

void TWarningsWorker::Run(std::stop_token quit) {
    for (;;) {
        TJob job;
        TStopToken stop;
        {
            std::unique_lock lock(Lock);
            Wake.wait(lock, quit, [this] { return Next.has_value(); });
            if (quit.stop_requested()) return;
            job = std::move(*Next);
            Next.reset();
            // Taken under the same lock as the job, so that the two belong together.
            stop = Current.Token();
        }
        std::optional<TGridWarnings> found;
        try {
            found = job.Look(stop);
        } catch (const std::exception&) {
            // Warnings are a help, not a command: a look that fails shows nothing.
        }
        // Posted even without a result, or Unanswered would stay up.
        QMetaObject::invokeMethod(
            &Receiver,
            [this, generation = job.Generation, found = std::move(found)]() mutable {
                Answer(generation, std::move(found));
            },
            Qt::QueuedConnection);
    }
}

void TWarningsWorker::Answer(std::uint64_t generation, std::optional<TGridWarnings> found) {
    --Unanswered;
    if (generation == Generation && found) Show(std::move(*found));
}
