#pragma once

// Memory for the searches' per-state tables. A table of one entry per possible state comes from
// zeroed memory: calloc takes fresh pages for a large block, so a table of 2^31 entries costs only
// the pages a search writes. A queue grows by doubling as it fills, up to a cap, and large blocks
// grow by remapping their pages, without a copy.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace StateMemory {

struct TFree {
    void operator()(void* memory) const noexcept { std::free(memory); }
};

}  // namespace StateMemory

/// A block of zeroed entries, typed by the reader: one table may hold entries of different
/// widths from one use to the next.
class TZeroedTable {
public:
    /// Gives back the old block and takes `count` zeroed entries of `width` bytes. Throws
    /// std::bad_alloc, leaving the table empty.
    void Reset(size_t count, size_t width) {
        Reset();
        Block.reset(std::calloc(count, width));
        if (!Block) throw std::bad_alloc();
        Entries = count;
        Width = width;
    }
    void Reset() noexcept {
        Block.reset();
        Entries = 0;
        Width = 0;
    }
    template <typename T>
    [[nodiscard]] T* As() const noexcept {
        return static_cast<T*>(Block.get());
    }
    [[nodiscard]] size_t Count() const noexcept { return Entries; }
    /// Bytes per entry; 0 while empty.
    [[nodiscard]] size_t EntryBytes() const noexcept { return Width; }
    [[nodiscard]] size_t Bytes() const noexcept { return Entries * Width; }
    [[nodiscard]] bool Empty() const noexcept { return !Block; }

private:
    std::unique_ptr<void, StateMemory::TFree> Block;
    size_t Entries = 0;
    size_t Width = 0;
};

/// An array of trivially copyable entries whose capacity grows by doubling, never past a cap
/// (the number of entries it can ever need). Entries beyond those written are not initialised.
template <typename T>
class TGrowingQueue {
public:
    /// Makes room for at least `needed` entries, or the cap when `needed` exceeds it; keeps the
    /// entries. Throws std::bad_alloc, leaving the queue as it was.
    void Grow(size_t needed, size_t cap) {
        if (needed <= Room) return;
        const size_t capacity = std::min(cap, std::max(needed, Room * 2));
        Resize(capacity);
    }
    /// Shrinks the block to its first `count` entries, in place where the allocator can; keeps
    /// the larger block when it cannot.
    void ShrinkTo(size_t count) noexcept {
        if (count >= Room || count == 0) return;
        void* const shrunk = std::realloc(Block.get(), count * sizeof(T));
        if (shrunk == nullptr) return;
        (void)Block.release();  // realloc has taken it
        Block.reset(static_cast<T*>(shrunk));
        Room = count;
    }
    void Reset() noexcept {
        Block.reset();
        Room = 0;
    }
    [[nodiscard]] T* Data() const noexcept { return Block.get(); }
    [[nodiscard]] size_t Capacity() const noexcept { return Room; }

private:
    void Resize(size_t capacity) {
        void* const grown = std::realloc(Block.get(), capacity * sizeof(T));
        if (grown == nullptr) throw std::bad_alloc();
        (void)Block.release();  // realloc has taken it
        Block.reset(static_cast<T*>(grown));
        Room = capacity;
    }

    std::unique_ptr<T, StateMemory::TFree> Block;
    size_t Room = 0;
};

/// The move values, sorted, each at least half a cache line of `entryBytes`-byte entries past the
/// one kept before it: the lines of a table that the moves from one state reach, named once each.
[[nodiscard]] inline std::vector<int32_t> PrefetchOffsets(std::span<const int32_t> moves,
                                                          size_t entryBytes) {
    std::vector<int32_t> sorted(moves.begin(), moves.end());
    std::sort(sorted.begin(), sorted.end());
    const auto halfLine = static_cast<int32_t>(32 / entryBytes);
    std::vector<int32_t> offsets;
    for (const int32_t v : sorted) {
        if (offsets.empty() || v - offsets.back() >= halfLine) offsets.push_back(v);
    }
    return offsets;
}

/// Asks early for the lines of `table` that the moves `offsets` from state `state` reach, so that
/// a search reading them a few states later does not wait. Addresses are worked out as plain
/// unsigned numbers: a move that does not fit the state points outside the table, which a
/// prefetch may ask for without harm.
template <typename T>
inline void PrefetchEntries(const T* table, uint32_t state, std::span<const int32_t> offsets) {
    const auto base = reinterpret_cast<uintptr_t>(table);
    const bool outward = (state & 1) != 0;  // the boat at the starting bank: moves subtract
    for (const int32_t v : offsets) {
        const uint32_t index =
            outward ? state - static_cast<uint32_t>(v) : state + static_cast<uint32_t>(v);
        __builtin_prefetch(reinterpret_cast<const void*>(base + uintptr_t{index} * sizeof(T)));
    }
}
