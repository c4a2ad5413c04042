#pragma once

// What a long search tells while it runs. The search calls one function of the caller's from its
// own thread, seldom enough to cost nothing measurable; front ends show the figures.

#include <chrono>
#include <cstdint>
#include <functional>

/// The figures of a search under way.
struct TSearchProgress {
    uint64_t States = 0;  ///< states reached so far, the start included
    uint32_t Layer = 0;   ///< crossings from the start to the states being expanded
    uint64_t Bound = 0;   ///< the task's state count: no search reaches more
};

/// Called by a search from the thread that runs it; it should return quickly.
using TProgressCallback = std::function<void(const TSearchProgress&)>;

/// The least time between two calls of a search's progress callback.
inline constexpr std::chrono::milliseconds ProgressInterval{250};
