#pragma once

// Work that may take a while (reading a large task, a long search) runs on a worker thread
// while the window stays responsive. Work that ends within half a second passes unnoticed, as
// a click; longer work shows a progress window whose Cancel button asks it to stop.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "solver/SearchProgress.h"
#include "solver/StopFlag.h"

class QWidget;

/// How long work runs before the progress window shows.
inline constexpr int ProgressDelayMs = 500;

/// The figures of a search that the progress window shows, and what the work is doing when it
/// runs one search after another: published by the work's thread, read by the window's.
class TWorkProgress {
public:
    void Publish(const TSearchProgress& progress) noexcept;
    /// The last figures published; none before the first.
    [[nodiscard]] std::optional<TSearchProgress> Latest() const noexcept;
    /// Shown in place of the work's own text from now on; empty for the work's own text.
    void SetStage(QString stage);
    [[nodiscard]] QString Stage() const;
    /// A callback for a search that publishes here; `progress` outlives it.
    [[nodiscard]] static TProgressCallback PublishTo(std::shared_ptr<TWorkProgress> progress);

private:
    std::atomic<uint64_t> States = 0;
    std::atomic<uint64_t> Bound = 0;
    std::atomic<uint32_t> Layer = 0;
    std::atomic<bool> Published = false;
    mutable std::mutex StageLock;
    QString StageText;  ///< guarded by StageLock
};

/// How often the progress window shows the figures and the time anew.
inline constexpr int ProgressRefreshMs = 250;

/// Runs `work` on a worker thread and returns when it has ended (true) or the user cancelled
/// it (false). User input waits while the progress window is not shown yet; once it is, it is
/// modal. An exception thrown by the work is thrown again here.
///
/// Cancel asks the work to stop through its token and returns at once: work may be slow to
/// notice (a pipe that never delivers, a large table being cleared), so it finishes unseen and
/// must own everything it uses.
///
/// The progress window shows below `text` the time since the work began and, once the work has
/// published some, the figures in `progress`.
bool RunLongWork(QWidget* owner, const QString& text, std::function<void(TStopToken)> work,
                 std::shared_ptr<const TWorkProgress> progress = nullptr);
