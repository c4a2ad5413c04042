#pragma once

// Work that may take a while (reading a large task, a long search) runs on a worker thread
// while the window stays responsive. Work that ends within half a second passes unnoticed, as
// a click; longer work shows a progress window whose Cancel button asks it to stop.

#include <QString>
#include <functional>
#include <stop_token>

class QWidget;

/// How long work runs before the progress window shows.
inline constexpr int ProgressDelayMs = 500;

/// Runs `work` on a worker thread and returns when it has ended (true) or the user cancelled
/// it (false). User input waits while the progress window is not shown yet; once it is, it is
/// modal. An exception thrown by the work is thrown again here.
///
/// Cancel asks the work to stop through its token and returns at once: work may be slow to
/// notice (a pipe that never delivers, a large table being cleared), so it finishes unseen and
/// must own everything it uses.
bool RunLongWork(QWidget* owner, const QString& text, std::function<void(std::stop_token)> work);
