#pragma once

// A timer that fires only when the test says so: the queue bound to it is stepped by Fire()
// instead of waiting in real time.

#include "app/common/TimerActions.h"

class TFakeTimer final : public TTimer {
public:
    int Interval() const override { return CurrentInterval; }
    void SetInterval(int milliseconds) override { CurrentInterval = milliseconds; }
    bool Enabled() const override { return On; }
    void SetEnabled(bool enabled) override { On = enabled; }

    /// One event, as the program's timer would deliver it, while the timer is on.
    bool Fire() {
        if (!On || !OnTimer) return false;
        OnTimer(*this);
        return true;
    }
    /// Fires until the timer goes off; `limit` guards against one that never does.
    int FireAll(int limit = 10000) {
        int fired = 0;
        while (fired < limit && Fire()) ++fired;
        return fired;
    }

    int CurrentInterval = 0;
    bool On = false;
};
