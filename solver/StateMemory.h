#pragma once

// Memory for the searches' per-state tables. A table of one entry per possible state comes from
// zeroed memory: calloc takes fresh pages for a large block, so a table of 2^31 entries costs only
// the pages a search writes. A queue grows by doubling as it fills, up to a cap, and large blocks
// grow by remapping their pages, without a copy. All of them together may be held to a budget of
// bytes, below what the system would give: a block past it is refused as the system refuses one.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace StateMemory {

struct TFree {
    void operator()(void* memory) const noexcept { std::free(memory); }
};

inline std::atomic<size_t> HeldBytes{0};
inline std::atomic<size_t> BudgetBytes{SIZE_MAX};

/// Counts `bytes` more as held, unless that would pass the budget.
[[nodiscard]] inline bool Take(size_t bytes) noexcept {
    const size_t budget = BudgetBytes.load(std::memory_order_relaxed);
    size_t held = HeldBytes.load(std::memory_order_relaxed);
    do {
        if (held > budget || bytes > budget - held) return false;
    } while (!HeldBytes.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
    return true;
}
inline void Give(size_t bytes) noexcept { HeldBytes.fetch_sub(bytes, std::memory_order_relaxed); }

/// While it lives, the state tables and queues of every search in the process may hold no more
/// than `bytes` together, those held already included: a block that would pass it fails as if
/// memory had run out. It lets a test meet the end of memory at a chosen size, on any machine.
class TBudget {
public:
    explicit TBudget(size_t bytes) noexcept : Before(BudgetBytes.exchange(bytes)) {}
    ~TBudget() { BudgetBytes.store(Before); }
    TBudget(const TBudget&) = delete;
    TBudget& operator=(const TBudget&) = delete;

private:
    size_t Before;
};

/// The bytes the budget leaves to the state tables and queues.
[[nodiscard]] inline size_t BudgetRoom() noexcept {
    const size_t budget = BudgetBytes.load(std::memory_order_relaxed);
    const size_t held = HeldBytes.load(std::memory_order_relaxed);
    return held < budget ? budget - held : 0;
}

/// The bytes the state tables and queues of the process hold now.
[[nodiscard]] inline size_t Held() noexcept { return HeldBytes.load(std::memory_order_relaxed); }

}  // namespace StateMemory

/// A block of zeroed entries, typed by the reader: one table may hold entries of different
/// widths from one use to the next.
class TZeroedTable {
public:
    TZeroedTable() = default;
    TZeroedTable(TZeroedTable&& other) noexcept
        : Block(std::move(other.Block)), Entries(other.Entries), Width(other.Width) {
        other.Entries = 0;
        other.Width = 0;
    }
    TZeroedTable& operator=(TZeroedTable&& other) noexcept {
        if (this != &other) {
            Reset();
            Block = std::move(other.Block);
            Entries = std::exchange(other.Entries, 0);
            Width = std::exchange(other.Width, 0);
        }
        return *this;
    }
    ~TZeroedTable() { Reset(); }

    /// Gives back the old block and takes `count` zeroed entries of `width` bytes. Throws
    /// std::bad_alloc, leaving the table empty.
    void Reset(size_t count, size_t width) {
        Reset();
        size_t bytes = 0;
        if (__builtin_mul_overflow(count, width, &bytes) || !StateMemory::Take(bytes)) {
            throw std::bad_alloc();
        }
        Block.reset(std::calloc(count, width));
        if (!Block) {
            StateMemory::Give(bytes);
            throw std::bad_alloc();
        }
        Entries = count;
        Width = width;
    }
    void Reset() noexcept {
        if (Block) StateMemory::Give(Entries * Width);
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
    TGrowingQueue() = default;
    TGrowingQueue(TGrowingQueue&& other) noexcept
        : Block(std::move(other.Block)), Room(std::exchange(other.Room, 0)) {}
    TGrowingQueue& operator=(TGrowingQueue&& other) noexcept {
        if (this != &other) {
            Reset();
            Block = std::move(other.Block);
            Room = std::exchange(other.Room, 0);
        }
        return *this;
    }
    ~TGrowingQueue() { Reset(); }

    /// Makes room for at least `needed` entries, or the cap when `needed` exceeds it; keeps the
    /// entries. The room doubles until it is enough, so the sizes a queue takes do not depend on
    /// how far ahead its user asks. Throws std::bad_alloc, leaving the queue as it was.
    void Grow(size_t needed, size_t cap) {
        if (needed <= Room) return;
        size_t capacity = Room == 0 ? needed : Room;
        while (capacity < needed && capacity < cap) capacity *= 2;
        Resize(std::min(cap, capacity));
    }
    /// Shrinks the block to its first `count` entries, in place where the allocator can; keeps
    /// the larger block when it cannot.
    void ShrinkTo(size_t count) noexcept {
        if (count >= Room || count == 0) return;
        void* const shrunk = std::realloc(Block.get(), count * sizeof(T));
        if (shrunk == nullptr) return;
        (void)Block.release();  // realloc has taken it
        Block.reset(static_cast<T*>(shrunk));
        StateMemory::Give((Room - count) * sizeof(T));
        Room = count;
    }
    void Reset() noexcept {
        if (Block) StateMemory::Give(Room * sizeof(T));
        Block.reset();
        Room = 0;
    }
    [[nodiscard]] T* Data() const noexcept { return Block.get(); }
    [[nodiscard]] size_t Capacity() const noexcept { return Room; }

private:
    void Resize(size_t capacity) {
        size_t bytes = 0;
        if (__builtin_mul_overflow(capacity - Room, sizeof(T), &bytes) ||
            !StateMemory::Take(bytes)) {
            throw std::bad_alloc();
        }
        void* const grown = std::realloc(Block.get(), capacity * sizeof(T));
        if (grown == nullptr) {
            StateMemory::Give(bytes);
            throw std::bad_alloc();
        }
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
