#pragma once

// Short timed animations played one after another on one timer. The queue knows nothing of
// windows: it needs a timer with an interval, an enabled switch, a user value and an event.

#include <QTimer>
#include <functional>
#include <memory>

class TTimerQueue;

/// The timer a queue drives. Disabling it stops further events at once.
class TTimer {
public:
    virtual ~TTimer() = default;

    [[nodiscard]] virtual int Interval() const = 0;
    virtual void SetInterval(int milliseconds) = 0;
    [[nodiscard]] virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    /// The user value: the queue bound to this timer keeps itself here.
    TTimerQueue* Tag = nullptr;
    /// Called on the GUI thread with the timer that fired.
    std::function<void(TTimer&)> OnTimer;
};

/// The program's timer component: a QTimer, owned by its window like any other control.
class TQtTimer final : public QTimer, public TTimer {
    Q_OBJECT
public:
    explicit TQtTimer(QObject* parent);

    [[nodiscard]] int Interval() const override;
    void SetInterval(int milliseconds) override;
    [[nodiscard]] bool Enabled() const override;
    void SetEnabled(bool enabled) override;
};

/// One animation: `Ticks` steps, one every `Interval` milliseconds, once it runs.
class TTimerAction {
public:
    TTimerAction(int interval, int ticks) noexcept : Interval(interval), Ticks(ticks) {}
    virtual ~TTimerAction() = default;
    TTimerAction(const TTimerAction&) = delete;
    TTimerAction& operator=(const TTimerAction&) = delete;

    /// Called once when the action becomes the running one, before its first step.
    virtual void Start() {}
    /// Called on every timer event while the action runs; `step` counts from 1.
    virtual void Step(int step) = 0;

    std::unique_ptr<TTimerAction> Next;  ///< the action queued behind this one
    const int Interval;
    const int Ticks;
};

/// First in, first out. Between timer events the timer is enabled exactly while an action runs,
/// and its interval is then the running action's.
class TTimerQueue {
public:
    /// The timer must be disabled; its Tag receives the queue.
    explicit TTimerQueue(TTimer& timer) noexcept;
    ~TTimerQueue();
    TTimerQueue(const TTimerQueue&) = delete;
    TTimerQueue& operator=(const TTimerQueue&) = delete;

    /// Takes the action; it starts at once when the queue was empty.
    void Add(std::unique_ptr<TTimerAction> action);
    /// Stops the timer and frees every action, the running one included, without notice.
    void Clear();
    /// One timer event.
    void Tick();

    [[nodiscard]] bool Empty() const noexcept { return !Head; }
    [[nodiscard]] int Counter() const noexcept { return StepCounter; }

private:
    void DropHead();
    void StartHead();

    TTimer& Timer;
    int StepCounter = 0;
    std::unique_ptr<TTimerAction> Head;
    // A step may clear the queue that runs it; the action then lives until its step returns.
    bool Stepping = false;
    std::unique_ptr<TTimerAction> Retired;
};
