#pragma once

// Whether a search's next steps run on one thread or on several, chosen by their measured speed.
// Both give the same result, so only time is at stake, and which is faster depends on the machine,
// its load and the task: the threads share cache lines, meet after every step and wait for cores.
// So both are timed in turn, for a short while each; the faster then runs for a longer while,
// after which the slower is timed again, in case the machine or the layers have changed.

#include <array>
#include <chrono>
#include <cstdint>

class TStepChooser {
public:
    /// How long a trial of the mode that is not running lasts, and how long the faster runs.
    static constexpr std::chrono::nanoseconds Trial = std::chrono::milliseconds(20);
    static constexpr std::chrono::nanoseconds Run = std::chrono::milliseconds(500);

    /// Whether the next steps run on several threads. The first trial is theirs.
    [[nodiscard]] bool Parallel() const noexcept { return Current == Several; }

    /// Counts `states` taken off the queue in `time` by steps of the current mode; at the end of
    /// a trial or a run, chooses the mode of the next steps.
    void Record(uint64_t states, std::chrono::nanoseconds time) noexcept {
        States += states;
        Time += time;
        if (Time < (Trying ? Trial : Run)) return;
        Rate[Current] = static_cast<double>(States) / static_cast<double>(Time.count());
        States = 0;
        Time = std::chrono::nanoseconds(0);
        const size_t other = 1 - Current;
        const size_t faster = Rate[Several] > Rate[One] ? Several : One;
        if (Rate[other] == 0) {  // not timed yet
            Current = other;
        } else if (Trying || Current != faster) {
            Current = faster;
            Trying = false;
            return;
        } else {
            Current = other;
        }
        Trying = true;
    }

private:
    static constexpr size_t One = 0;
    static constexpr size_t Several = 1;
    size_t Current = Several;
    bool Trying = true;  ///< whether the current mode is on trial rather than running
    uint64_t States = 0;
    std::chrono::nanoseconds Time{0};
    std::array<double, 2> Rate{};  ///< states per nanosecond, when last timed; 0 before
};
