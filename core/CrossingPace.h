#pragma once

// Part of the core: what every face of Ferrywise shows but does not paint.
//
// The pace of a replay as numbers: the speeds a face offers, how long a crossing takes at each,
// how many frames it is drawn in and where the boat is at each frame, eased in and out.

#include <array>

/// Milliseconds between two frames of a crossing.
inline constexpr int MotionInterval = 20;
/// Milliseconds per crossing at the normal speed.
inline constexpr int NormalCrossing = 1000;
/// The speeds, slowest first, as factors of the normal speed; their names come from SpeedName
/// (Words.h).
inline constexpr std::array<double, 7> SpeedFactors{0.5, 1, 2, 4, 8, 16, 32};
/// The index in SpeedFactors of the normal speed, one crossing a second.
inline constexpr int NormalSpeed = 1;
static_assert(SpeedFactors[NormalSpeed] == 1);

/// The factor of speed `speed` (clamped to the table).
[[nodiscard]] double SpeedFactor(int speed) noexcept;
/// Milliseconds a crossing takes at speed `speed` (clamped to the table).
[[nodiscard]] int CrossingMilliseconds(int speed) noexcept;
/// Frames a crossing of `milliseconds` is drawn in, MotionInterval apart; at least one.
[[nodiscard]] int CrossingFrames(int milliseconds) noexcept;
/// How far over the boat is at `share` (0 to 1) of a crossing's time: eased in and out along a
/// half sine wave, 0 at 0, 1 at 1, half way at half time.
[[nodiscard]] double EasedProgress(double share) noexcept;
