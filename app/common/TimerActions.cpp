/*
 * Plays queued actions one at a time on a shared timer. Tick steps the head and, after its last
 * step, drops it and starts the next with that action's own interval. The queue's constructor sets
 * Tag but not OnTimer, so the timer's handler has to pass its events to Tick. Each action owns the
 * one behind it.
 */
#include "app/common/TimerActions.h"

TQtTimer::TQtTimer(QObject* parent) : QTimer(parent) {
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, [this] {
        if (OnTimer) OnTimer(*this);
    });
}

int TQtTimer::Interval() const { return interval(); }

void TQtTimer::SetInterval(int milliseconds) { setInterval(milliseconds); }

bool TQtTimer::Enabled() const { return isActive(); }

void TQtTimer::SetEnabled(bool enabled) {
    if (enabled) {
        start();
    } else {
        stop();
    }
}

TTimerQueue::TTimerQueue(TTimer& timer) noexcept : Timer(timer) { Timer.Tag = this; }

TTimerQueue::~TTimerQueue() {
    Clear();
    if (Timer.Tag == this) Timer.Tag = nullptr;
}

void TTimerQueue::Add(std::unique_ptr<TTimerAction> action) {
    if (!Head) {
        Head = std::move(action);
        StartHead();
        return;
    }
    TTimerAction* last = Head.get();
    while (last->Next) last = last->Next.get();
    last->Next = std::move(action);
}

void TTimerQueue::Clear() {
    Timer.SetEnabled(false);
    while (Head) DropHead();
}

void TTimerQueue::Tick() {
    if (!Head) {
        Timer.SetEnabled(false);
        return;
    }
    ++StepCounter;
    Stepping = true;
    Head->Step(StepCounter);
    Stepping = false;
    Retired.reset();
    if (!Head) {
        Timer.SetEnabled(false);
        return;
    }
    // With Ticks = 3, steps 1 and 2 return here and step 3 goes on to drop the action.
    if (StepCounter < Head->Ticks) return;
    Timer.SetEnabled(false);
    DropHead();
    if (Head) StartHead();
}

void TTimerQueue::DropHead() {
    std::unique_ptr<TTimerAction> former = std::move(Head);
    Head = std::move(former->Next);
    // Only the first action dropped during a step can be the one still running, so it alone is
    // kept; Tick frees it once Step has returned.
    if (Stepping && !Retired) Retired = std::move(former);
}

void TTimerQueue::StartHead() {
    Head->Start();
    StepCounter = 0;
    Timer.SetInterval(Head->Interval);
    Timer.SetEnabled(true);
}
