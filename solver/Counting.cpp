#include "solver/Counting.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Counts are added in 128 bits; from the first layer where that would overflow on, in TBigCount.
__extension__ using TWide = unsigned __int128;

template <typename TNumber>
using TLayer = std::vector<std::pair<int32_t, TNumber>>;

bool Add(TWide& to, TWide value) {
    if (to > ~TWide{0} - value) return false;
    to += value;
    return true;
}

bool Add(TBigCount& to, const TBigCount& value) {  // never overflows
    to += value;
    return true;
}

TBigCount Big(TWide value) {
    TBigCount big(static_cast<uint64_t>(value >> 64));
    for (int i = 0; i < 64; ++i) big += big;
    big += TBigCount(static_cast<uint64_t>(value));
    return big;
}

// The states of one layer lie at the same distance from the goal; each passes its count on to
// the states one step closer that it can cross to, gathered by sorting. Steps from `left`
// crossings to the goal down to 0, where only the goal is left; stops early, leaving `layer` as
// it was before the step and `left` at it, when a count would overflow.
template <typename TNumber>
bool Advance(const TDistances& distances, TLayer<TNumber>& layer, uint32_t& left,
             const std::stop_token& stop, bool& cancelled) {
    const TTaskModel& model = distances.Model();
    TLayer<TNumber> next;
    std::vector<std::pair<int32_t, uint32_t>> passed;  ///< a state reached, from which of layer
    for (; left > 0; --left) {
        if (stop.stop_requested()) {
            cancelled = true;
            return false;
        }
        passed.clear();
        for (size_t i = 0; i < layer.size(); ++i) {
            model.ForEachCrossing(layer[i].first, [&](TCrossing crossing) {
                if (distances.Distance(crossing.Next) + 1 == left) {
                    passed.emplace_back(crossing.Next, static_cast<uint32_t>(i));
                }
            });
        }
        std::sort(passed.begin(), passed.end());
        next.clear();
        for (const auto& [state, from] : passed) {
            if (!next.empty() && next.back().first == state) {
                if (!Add(next.back().second, layer[from].second)) return false;
            } else {
                next.emplace_back(state, layer[from].second);
            }
        }
        std::swap(layer, next);
    }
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
        uint32_t left = result.Length;
        TLayer<TWide> wide{{distances.Model().StartState(), 1}};
        if (Advance(distances, wide, left, stop, cancelled)) {
            result.Solutions = wide.empty() ? TBigCount() : Big(wide.front().second);
        } else if (!cancelled) {
            TLayer<TBigCount> big;
            for (const auto& [state, count] : wide) big.emplace_back(state, Big(count));
            wide = {};
            if (Advance(distances, big, left, stop, cancelled) && !big.empty()) {
                result.Solutions = big.front().second;
            }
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
