/*
 * Computes the timing of a replayed crossing, clamping a speed or share that is out of range.
 */
#include "core/CrossingPace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double SpeedFactor(int speed) noexcept {
    const int index = std::clamp(speed, 0, static_cast<int>(SpeedFactors.size()) - 1);
    return SpeedFactors[static_cast<size_t>(index)];
}

int CrossingMilliseconds(int speed) noexcept {
    return static_cast<int>(NormalCrossing / SpeedFactor(speed));
}

int CrossingFrames(int milliseconds) noexcept {
    // Rounds to the nearest count: 31 ms gives 41 / 20 = 2, while 5 ms gives 0, raised to 1.
    return std::max(1, (milliseconds + MotionInterval / 2) / MotionInterval);
}

double EasedProgress(double share) noexcept {
    const double t = std::clamp(share, 0.0, 1.0);
    return -0.5 * (std::cos(std::numbers::pi * t) - 1);
}
