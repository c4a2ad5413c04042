/*
 * Turns the numbered steps of a queued timer action into eased progress for one callback and ends
 * with a call to another.
 */
#include "app/crossing/EasedMotion.h"

#include "core/CrossingPace.h"

TEasedMotion::TEasedMotion(TTimerQueue& queue, int interval, int ticks,
                           std::function<void(double)> frame, std::function<void()> landed)
    : TTimerAction(interval, ticks),
      Queue(queue),
      Frame(std::move(frame)),
      Landed(std::move(landed)) {}

void TEasedMotion::Step(int step) {
    if (step < Ticks) {
        // The cast keeps the fraction: step 5 of 10 gives 0.5.
        Frame(EasedProgress(static_cast<double>(step) / Ticks));
        return;
    }
    // The queue keeps this motion alive until the step returns.
    Queue.Clear();
    Landed();
}
