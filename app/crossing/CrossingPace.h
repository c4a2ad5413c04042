#pragma once

// How fast the crossing window moves the boat, and how its numbers of crossings are worded.

#include <QString>
#include <QStringList>

/// Milliseconds between two frames of a crossing.
inline constexpr int MotionInterval = 20;
/// The index in SpeedNames of the normal speed, one crossing a second.
inline constexpr int NormalSpeed = 1;

/// The speeds the window offers, slowest first: "×0,5", "×1" up to "×32".
[[nodiscard]] QStringList SpeedNames();
/// Milliseconds a crossing takes at the speed of index `speed` in SpeedNames (clamped to it).
[[nodiscard]] int CrossingMilliseconds(int speed);

/// "переправа", "переправы" or "переправ", as the number `n` asks.
[[nodiscard]] QString CrossingsWord(int n);
/// "Ход 3 из 7".
[[nodiscard]] QString StepText(int crossing, int count);
