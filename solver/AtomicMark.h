#pragma once

// A plain integer of a table (a mark, a distance) read and written atomically by the parallel
// searches while the rest of the table stays plain memory. Relaxed order throughout: the
// searches' barriers order what the threads see between steps.

#include <type_traits>

template <typename T>
class TAtomicMark {
    static_assert(std::is_integral_v<T>);

public:
    explicit TAtomicMark(T& value) noexcept : Value(&value) {}

    [[nodiscard]] T Load() const noexcept { return __atomic_load_n(Value, __ATOMIC_RELAXED); }
    void Store(T value) const noexcept { __atomic_store_n(Value, value, __ATOMIC_RELAXED); }
    /// Writes `desired` when the value is `expected`; otherwise `expected` receives the value.
    /// May fail spuriously, so it belongs in a loop.
    bool CompareExchangeWeak(T& expected, T desired) const noexcept {
        return __atomic_compare_exchange_n(Value, &expected, desired, true, __ATOMIC_RELAXED,
                                           __ATOMIC_RELAXED);
    }
    bool CompareExchangeStrong(T& expected, T desired) const noexcept {
        return __atomic_compare_exchange_n(Value, &expected, desired, false, __ATOMIC_RELAXED,
                                           __ATOMIC_RELAXED);
    }

private:
    T* Value;
};
