#pragma once

// The task's warnings looked for on a thread of their own, so that typing into a large task
// never waits for them. The window takes the grids' texts and shows the marks; everything in
// between runs on the worker.
//
// Only the newest look counts: starting a look, or any edit of the tables (Outdate), makes every
// earlier look's result be dropped when it arrives, and asks that look to stop early. A result
// is shown on the window's thread, and only while nothing has changed since its texts were taken.

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "app/warnings/TaskWarnings.h"
#include "solver/StopFlag.h"

class TWarningsWorker {
public:
    /// One look: the warnings of texts it owns, or std::nullopt for none to show.
    using TLook = std::function<std::optional<TGridWarnings>(TStopToken)>;
    using TShow = std::function<void(TGridWarnings)>;

    /// `show` runs on the thread that creates the worker.
    explicit TWarningsWorker(TShow show);
    /// Stops the look under way and waits for its thread; results still on their way are
    /// dropped.
    ~TWarningsWorker();
    TWarningsWorker(const TWarningsWorker&) = delete;
    TWarningsWorker& operator=(const TWarningsWorker&) = delete;

    /// Starts `look` once the worker is free; a look that has not started yet is replaced.
    void Start(TLook look);
    /// The tables changed: no look started before now may show its result.
    void Outdate();
    /// Whether a look has been started whose result (shown or dropped) has not come back yet.
    [[nodiscard]] bool Pending() const noexcept { return Unanswered > 0; }

private:
    struct TJob {
        TLook Look;
        std::uint64_t Generation = 0;
    };
    void Run(std::stop_token quit);
    void Answer(std::uint64_t generation, std::optional<TGridWarnings> found);

    TShow Show;
    // Touched on the window's thread only.
    std::uint64_t Generation = 0;
    int Unanswered = 0;

    std::mutex Lock;  // guards Next and Current
    std::condition_variable_any Wake;
    std::optional<TJob> Next;
    TStopSource Current;  ///< the stop of the look under way or next to run

    /// Results are posted to it; destroyed after the thread, it takes undelivered ones along.
    QObject Receiver;
    std::jthread Thread;  // last: stopped and joined before anything above goes
};
