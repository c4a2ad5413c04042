#pragma once

// What the page takes on. WebAssembly addresses 32 bits, so the page's memory ends at 4 GiB
// whatever the computer has; a task is refused before anything is allocated for it when its
// search could need more: per state a mark of up to 2 bytes and a queue entry of 4.

#include <cstdint>

/// The page's memory at most: WebAssembly's 32-bit address space.
inline constexpr uint64_t WebMemoryBytes = uint64_t{4} << 30;
/// The most states the page searches: their marks and queue stay
/// within half of the memory, leaving room for the analyses.
inline constexpr uint64_t WebStateLimit = uint64_t{1} << 28;
static_assert(WebStateLimit * 6 <= WebMemoryBytes / 2);
