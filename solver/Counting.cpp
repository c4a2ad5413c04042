#include "solver/Counting.h"

#include <new>
#include <utility>

namespace {

__extension__ using TWide = unsigned __int128;

// The counts of one layer's states, which lie at the same distance from the goal: each count is
// `Stride` limbs of 64 bits, least significant first, in one arena, and none has a non-zero limb
// at or above `Width`.
struct TLayer {
    std::vector<int32_t> States;  ///< in the order first reached
    std::vector<uint64_t> Limbs;
    size_t Stride = 1;
    size_t Width = 1;

    [[nodiscard]] const uint64_t* Count(size_t i) const { return Limbs.data() + i * Stride; }
    [[nodiscard]] uint64_t* Count(size_t i) { return Limbs.data() + i * Stride; }
};

// Which slot of the layer being gathered a state has: open addressing on the state.
class TSlots {
public:
    /// Empties the table, sized for about `expected` states.
    void Reset(size_t expected) {
        int bits = 6;
        while ((size_t{1} << bits) < 2 * expected) ++bits;
        Buckets.assign(size_t{1} << bits, TBucket{});
        Shift = 64 - bits;
        Used = 0;
    }

    /// The slot of `state`; `fresh`, now recorded as its slot, when it had none.
    uint32_t Find(int32_t state, uint32_t fresh) {
        TBucket& bucket = Probe(state);
        if (bucket.State == state) return bucket.Slot;
        bucket = {state, fresh};
        if (++Used * 2 > Buckets.size()) Grow();
        return fresh;
    }

private:
    struct TBucket {
        int32_t State = -1;
        uint32_t Slot = 0;
    };

    // The bucket holding `state`, else the empty one where it belongs.
    TBucket& Probe(int32_t state) {
        const size_t mask = Buckets.size() - 1;
        size_t b = (uint64_t{static_cast<uint32_t>(state)} * 0x9E3779B97F4A7C15u) >> Shift;
        while (Buckets[b].State != state && Buckets[b].State >= 0) b = (b + 1) & mask;
        return Buckets[b];
    }

    void Grow() {
        std::vector<TBucket> old(Buckets.size() * 2);
        std::swap(old, Buckets);
        --Shift;
        for (const TBucket& bucket : old) {
            if (bucket.State >= 0) Probe(bucket.State) = bucket;
        }
    }

    std::vector<TBucket> Buckets;
    int Shift = 64;
    size_t Used = 0;
};

// Adds the `width` limbs at `from` to the `width` + 1 limbs at `to`, which hold the sum. Returns
// whether a carry reached the top limb. One and two limbs add in one step.
bool AddInto(uint64_t* to, const uint64_t* from, size_t width) {
    uint64_t carry = 0;
    if (width == 1) {
        const TWide sum = TWide{to[0]} + from[0];
        to[0] = static_cast<uint64_t>(sum);
        carry = static_cast<uint64_t>(sum >> 64);
    } else if (width == 2) {
        const TWide a = (TWide{to[1]} << 64) | to[0];
        const TWide sum = a + ((TWide{from[1]} << 64) | from[0]);
        to[0] = static_cast<uint64_t>(sum);
        to[1] = static_cast<uint64_t>(sum >> 64);
        carry = sum < a ? 1 : 0;
    } else {
        for (size_t i = 0; i < width; ++i) {
            const TWide sum = TWide{to[i]} + from[i] + carry;
            to[i] = static_cast<uint64_t>(sum);
            carry = static_cast<uint64_t>(sum >> 64);
        }
    }
    to[width] += carry;
    return carry != 0;
}

// Every state of `layer`, `left` crossings from the goal, passes its count on to the states one
// step closer that it can cross to, gathered in `next` one step wider than `layer`, since the sum
// of fewer than 2^64 counts gains at most one limb. Returns false when a stop is requested.
bool Advance(const TDistances& distances, uint32_t left, const TLayer& layer, TLayer& next,
             TSlots& slots, const std::stop_token& stop) {
    const TTaskModel& model = distances.Model();
    const size_t width = layer.Width;
    next.States.clear();
    next.Limbs.clear();
    next.Stride = width + 1;
    next.Width = width;
    slots.Reset(layer.States.size());
    bool carried = false;
    for (size_t i = 0; i < layer.States.size(); ++i) {
        if (i % 4096 == 4095 && stop.stop_requested()) return false;
        const uint64_t* const from = layer.Count(i);
        model.ForEachCrossing(layer.States[i], [&](TCrossing crossing) {
            if (distances.Distance(crossing.Next) + 1 != left) return;
            const auto fresh = static_cast<uint32_t>(next.States.size());
            const uint32_t slot = slots.Find(crossing.Next, fresh);
            if (slot == fresh) {
                next.States.push_back(crossing.Next);
                next.Limbs.insert(next.Limbs.end(), from, from + width);
                next.Limbs.push_back(0);
            } else {
                carried |= AddInto(next.Count(slot), from, width);
            }
        });
    }
    if (carried) next.Width = width + 1;
    return true;
}

}  // namespace

TShortestCount CountShortestSolutions(const TDistances& distances, std::stop_token stop) {
    TShortestCount result;
    result.Status = distances.Status();
    if (result.Status != TAnalysisStatus::Done) return result;
    result.Length = distances.Distance(distances.Model().StartState());
    if (result.Length == TDistances::Unreachable) return result;
    bool cancelled = false;
    try {
        TLayer layer{{distances.Model().StartState()}, {1}};
        TLayer next;
        TSlots slots;
        for (uint32_t left = result.Length; left > 0 && !cancelled; --left) {
            cancelled =
                stop.stop_requested() || !Advance(distances, left, layer, next, slots, stop);
            std::swap(layer, next);
        }
        if (!cancelled && !layer.States.empty()) {
            result.Solutions = TBigCount(std::span(layer.Count(0), layer.Width));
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
