#pragma once

// A movement played on an action queue: a frame per step, eased in and out from 0 to 1
// (EasedProgress), and a landing at the last step instead of its frame.

#include <functional>

#include "app/common/TimerActions.h"

class TEasedMotion final : public TTimerAction {
public:
    /// `frame` receives the eased progress of each step but the last; `landed` runs at the
    /// last, after the queue has been cleared of the motion, so that it may queue the next.
    TEasedMotion(TTimerQueue& queue, int interval, int ticks, std::function<void(double)> frame,
                 std::function<void()> landed);
    void Step(int step) override;

private:
    TTimerQueue& Queue;
    std::function<void(double)> Frame;
    std::function<void()> Landed;
};
