#include "solver/Counting.h"

#include <chrono>
#include <cstdint>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace {

// A count is held in digits of `Bits` bits, each in a 64-bit limb whose spare top bits take the
// carries of the additions into it until the layer is complete. A state is reached from at most
// one state per move, so the spare bits hold the number of moves, and one more the carries.
struct TDigits {
    int Bits = 0;
    uint64_t Mask = 0;

    explicit TDigits(size_t moves) {
        int spare = 1;
        while ((uint64_t{1} << spare) < moves + 1) ++spare;
        Bits = 63 - spare;
        Mask = (uint64_t{1} << Bits) - 1;
    }
};

// The counts of one layer's states, which lie at the same distance from the goal: each count is
// `Stride` digits, least significant first, in one arena, and none has a non-zero digit at or
// above `Width`.
struct TLayer {
    std::vector<int32_t> States;  ///< in the order first reached
    std::vector<uint64_t> Digits;
    size_t Stride = 1;
    size_t Width = 1;

    [[nodiscard]] const uint64_t* Count(size_t i) const { return Digits.data() + i * Stride; }
    [[nodiscard]] uint64_t* Count(size_t i) { return Digits.data() + i * Stride; }
};

// Which slot of the layer being gathered a state has: open addressing on the state, emptied
// bucket by bucket so that a small layer after a large one costs little.
class TSlots {
public:
    TSlots() : Buckets(64) {}

    /// Forgets every state, keeping the table's size.
    void Clear() {
        for (const size_t b : Filled) Buckets[b] = TBucket{};
        Filled.clear();
    }

    /// The slot of `state`; when it has none yet, records and returns `fresh()`.
    template <typename TFresh>
    uint32_t Find(int32_t state, TFresh&& fresh) {
        const size_t b = Probe(state);
        if (Buckets[b].State == state) return Buckets[b].Slot;
        const uint32_t slot = fresh();
        Buckets[b] = {state, slot};
        Filled.push_back(b);
        if (Filled.size() * 2 > Buckets.size()) Grow();
        return slot;
    }

private:
    struct TBucket {
        int32_t State = -1;
        uint32_t Slot = 0;
    };

    // The bucket holding `state`, else the empty one where it belongs.
    [[nodiscard]] size_t Probe(int32_t state) const {
        const size_t mask = Buckets.size() - 1;
        size_t b = (uint64_t{static_cast<uint32_t>(state)} * 0x9E3779B97F4A7C15u) >> Shift;
        while (Buckets[b].State != state && Buckets[b].State >= 0) b = (b + 1) & mask;
        return b;
    }

    void Grow() {
        std::vector<TBucket> old(Buckets.size() * 2);
        std::swap(old, Buckets);
        --Shift;
        Filled.clear();
        for (const TBucket& bucket : old) {
            if (bucket.State < 0) continue;
            const size_t b = Probe(bucket.State);
            Buckets[b] = bucket;
            Filled.push_back(b);
        }
    }

    std::vector<TBucket> Buckets;
    std::vector<size_t> Filled;  ///< the buckets in use
    int Shift = 58;              ///< 64 less the bits of a bucket's index
};

// Passes each digit's carry on to the next, leaving every digit below 2^Bits; returns whether the
// top digit is in use. All carries are taken from the sums at once, which needs no chain from digit
// to digit; only when a carry makes its digit overflow again, which is rare, do they ripple.
bool Normalize(uint64_t* count, size_t stride, const TDigits& digits) {
    uint64_t carry = 0;
    uint64_t all = 0;
    for (size_t i = 0; i < stride; ++i) {
        const uint64_t sum = count[i];
        count[i] = (sum & digits.Mask) + carry;
        carry = sum >> digits.Bits;
        all |= count[i];
    }
    if ((all >> digits.Bits) != 0) {
        for (size_t i = 0; i < stride; ++i) {
            const uint64_t digit = count[i] + carry;
            count[i] = digit & digits.Mask;
            carry = digit >> digits.Bits;
        }
    }
    return count[stride - 1] != 0;
}

// Adds digit by digit: no carries pass between digits. Counts of one or two digits, the usual
// ones, add without a loop.
void AddDigits(uint64_t* to, const uint64_t* from, size_t width) {
    if (width <= 2) {
        to[0] += from[0];
        if (width == 2) to[1] += from[1];
        return;
    }
    for (size_t d = 0; d < width; ++d) to[d] += from[d];
}

// Every state of `layer`, `left` crossings from the goal, passes its count on to the states one
// step closer that it can cross to, gathered in `next` one digit wider than `layer`: the sum of
// fewer than 2^Bits counts gains at most one digit. Returns false when a stop is requested.
bool Advance(const TDistances& distances, const TDigits& digits, uint32_t left, const TLayer& layer,
             TLayer& next, TSlots& slots, const TStopToken& stop) {
    const size_t width = layer.Width;
    slots.Clear();
    next.States.clear();
    next.Digits.clear();
    next.Stride = width + 1;
    next.Width = width;
    for (size_t i = 0; i < layer.States.size(); ++i) {
        if (i % 4096 == 4095 && stop.StopRequested()) return false;
        const uint64_t* const from = layer.Count(i);
        distances.ForEachCloser(layer.States[i], left, [&](TCrossing crossing) {
            const uint32_t slot = slots.Find(crossing.Next, [&] {
                next.States.push_back(crossing.Next);
                next.Digits.resize(next.Digits.size() + next.Stride, 0);
                return static_cast<uint32_t>(next.States.size() - 1);
            });
            AddDigits(next.Count(slot), from, width);
        });
    }
    for (size_t i = 0; i < next.States.size(); ++i) {
        if (Normalize(next.Count(i), next.Stride, digits)) next.Width = next.Stride;
    }
    return true;
}

// The count's digits repacked into 64-bit limbs.
TBigCount ToBigCount(std::span<const uint64_t> count, const TDigits& digits) {
    std::vector<uint64_t> limbs;
    uint64_t limb = 0;
    int filled = 0;
    for (const uint64_t digit : count) {
        limb |= digit << filled;
        filled += digits.Bits;
        if (filled >= 64) {
            limbs.push_back(limb);
            filled -= 64;
            limb = filled == 0 ? 0 : digit >> (digits.Bits - filled);
        }
    }
    limbs.push_back(limb);
    return TBigCount(limbs);
}

}  // namespace

TShortestCount CountShortestSolutions(const TDistances& distances, TStopToken stop,
                                      const TProgressCallback& progress) {
    TShortestCount result;
    result.Status = distances.Status();
    if (result.Status != TAnalysisStatus::Done) return result;
    result.Length = distances.Distance(distances.Model().StartState());
    if (result.Length == TDistances::Unreachable) return result;
    bool cancelled = false;
    try {
        const TDigits digits(distances.Model().Moves().size());
        TLayer layer{{distances.Model().StartState()}, {1}};
        TLayer next;
        TSlots slots;
        uint64_t counted = 0;
        auto nextReport = std::chrono::steady_clock::now() + ProgressInterval;
        for (uint32_t left = result.Length; left > 0 && !cancelled; --left) {
            counted += layer.States.size();
            if (progress && std::chrono::steady_clock::now() >= nextReport) {
                nextReport = std::chrono::steady_clock::now() + ProgressInterval;
                progress({counted, result.Length - left, distances.StatesReachingGoal()});
            }
            cancelled =
                stop.StopRequested() || !Advance(distances, digits, left, layer, next, slots, stop);
            std::swap(layer, next);
        }
        if (!cancelled && !layer.States.empty()) {
            result.Solutions = ToBigCount(std::span(layer.Count(0), layer.Width), digits);
        }
    } catch (const std::bad_alloc&) {
        result.Status = TAnalysisStatus::TooBig;
        result.Solutions = TBigCount();
    }
    if (cancelled) {
        result.Status = TAnalysisStatus::Cancelled;
        result.Solutions = TBigCount();
    }
    return result;
}
