#include "solver/Counting.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <utility>

namespace {

// Counts are added in 128 bits, and only when these overflow, all over again in TBigCount.
__extension__ using TWide = unsigned __int128;

template <typename TNumber>
bool Add(TNumber& to, TNumber value) {
    if (to > static_cast<TNumber>(~TNumber{0}) - value) return false;
    to += value;
    return true;
}
bool Add(TBigCount& to, const TBigCount& value) {  // never overflows
    to += value;
    return true;
}

// The states of one layer lie at the same distance from the goal; each passes its count on to
// the states one step closer that it can cross to, gathered by sorting. At the last layer only
// the goal is left.
template <typename TNumber>
std::optional<TNumber> Count(const TDistances& distances, uint32_t length,
                             const std::stop_token& stop, bool& cancelled) {
    const TTaskModel& model = distances.Model();
    std::vector<std::pair<int32_t, TNumber>> layer{{model.StartState(), TNumber(1)}};
    std::vector<std::pair<int32_t, TNumber>> next;
    std::vector<std::pair<int32_t, uint32_t>> passed;  ///< a state reached, from which of layer
    for (uint32_t left = length; left > 0; --left) {
        if (stop.stop_requested()) {
            cancelled = true;
            return std::nullopt;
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
                if (!Add(next.back().second, layer[from].second)) return std::nullopt;
            } else {
                next.emplace_back(state, layer[from].second);
            }
        }
        std::swap(layer, next);
    }
    return layer.empty() ? TNumber() : layer.front().second;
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
        if (const auto small = Count<uint64_t>(distances, result.Length, stop, cancelled)) {
            result.Solutions = TBigCount(*small);
        } else if (const auto wide =
                       cancelled ? std::nullopt
                                 : Count<TWide>(distances, result.Length, stop, cancelled)) {
            result.Solutions = TBigCount(static_cast<uint64_t>(*wide >> 64));
            for (int i = 0; i < 64; ++i) result.Solutions += result.Solutions;
            result.Solutions += TBigCount(static_cast<uint64_t>(*wide));
        } else if (!cancelled) {
            result.Solutions = *Count<TBigCount>(distances, result.Length, stop, cancelled);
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
