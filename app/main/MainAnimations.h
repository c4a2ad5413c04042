#pragma once

// The animations the main window plays on its action queue: the title that grows at start-up,
// a call made once after what is queued before it, the deferred set-up that call makes, and the
// slide with which the window closes; and where the river picture goes.

#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

#include "app/common/TimerActions.h"

/// The title's point size after step `step` of its growth, or 0 for a step that sets none.
[[nodiscard]] int TitlePointSize(int step) noexcept;

/// Where the river goes in a client area and where its pattern tiles land in it.
struct TRiverPlacement {
    QRect Bounds;               ///< in the window
    std::vector<int> TileTops;  ///< in the river's picture
};
[[nodiscard]] TRiverPlacement PlaceRiver(QSize client, QSize tile, int titleHeight);

/// Grows the main window's title from 8 to 36 pt in 14 steps of 15 ms.
class TGrowTitle final : public TTimerAction {
public:
    TGrowTitle() noexcept : TTimerAction(15, 14) {}
    void Step(int step) override;
};

/// Calls a procedure once, 10 ms after it starts.
class TCallback final : public TTimerAction {
public:
    explicit TCallback(std::function<void()> proc) : TTimerAction(10, 1), Proc(std::move(proc)) {}
    void Step(int step) override;

private:
    std::function<void()> Proc;
};

/// Slides the main window down in 30 steps of 30 ms, then closes it.
class TCloseWindow final : public TTimerAction {
public:
    TCloseWindow() noexcept : TTimerAction(30, 30) {}
    void Start() override;
    void Step(int step) override;

    int Delta = 0;  ///< pixels per step: the window's height when the slide starts, / 30
};

/// Writes the main window's grids' header rows and paints the river; run once the title has
/// grown.
void DeferredSetup();
