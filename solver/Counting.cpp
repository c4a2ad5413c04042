#include "solver/Counting.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "solver/StepChooser.h"

namespace {

// A count is held in digits of `Bits` bits, each in a 64-bit limb whose spare bits take what the
// additions carry into it. A state is reached from at most one state per move, so a sum has fewer
// than 2^spare terms; each digit of a sum keeps its low `Bits` bits and takes the high bits of the
// digit below, which stay below 2^spare. So every digit stays below 2^Bits + 2^spare and no sum of
// them overflows: no carry ever ripples until the count is read.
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

// The counts of one layer's states, which lie at the same distance from the end of the counting:
// each count is `Stride` digits, least significant first, in one arena, and none has a non-zero
// digit at or above `Width`.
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

// The crossings of one step between layers, gathered by the state they enter: the sources of
// the next layer's state j are Sources[Ends[j - 1], Ends[j]) (from 0 for j = 0), in layer order.
struct TStep {
    std::vector<uint32_t> Targets;  ///< per crossing, in the order found
    std::vector<uint32_t> From;
    std::vector<uint32_t> Ends;
    std::vector<uint32_t> Sources;

    void Clear() {
        Targets.clear();
        From.clear();
    }
    void Add(uint32_t target, uint32_t from) {
        Targets.push_back(target);
        From.push_back(from);
    }
    // A counting sort of the crossings by target.
    void Gather(size_t targets) {
        Ends.assign(targets + 1, 0);
        for (const uint32_t t : Targets) ++Ends[t + 1];
        for (size_t j = 1; j <= targets; ++j) Ends[j] += Ends[j - 1];
        Sources.resize(Targets.size());
        for (size_t k = 0; k < Targets.size(); ++k) Sources[Ends[Targets[k]]++] = From[k];
        Ends.pop_back();
    }
    [[nodiscard]] size_t Begin(size_t j) const { return j == 0 ? 0 : Ends[j - 1]; }
};

// The sum of the counts at `sources`, `width` digits each, written to `to` one digit wider: digit
// by digit, every source read once and the sums kept in registers, four digits at a time; each
// digit takes the high bits of the sum below it. Returns the top digit.
uint64_t SumDigits(uint64_t* to, const uint64_t* const* sources, size_t count, size_t width,
                   const TDigits& digits) {
    const uint64_t mask = digits.Mask;
    const int bits = digits.Bits;
    uint64_t carry = 0;
    size_t d = 0;
    for (; d + 4 <= width; d += 4) {
        uint64_t a = 0;
        uint64_t b = 0;
        uint64_t c = 0;
        uint64_t e = 0;
        for (size_t k = 0; k < count; ++k) {
            const uint64_t* const from = sources[k] + d;
            a += from[0];
            b += from[1];
            c += from[2];
            e += from[3];
        }
        to[d] = (a & mask) + carry;
        to[d + 1] = (b & mask) + (a >> bits);
        to[d + 2] = (c & mask) + (b >> bits);
        to[d + 3] = (e & mask) + (c >> bits);
        carry = e >> bits;
    }
    for (; d < width; ++d) {
        uint64_t a = 0;
        for (size_t k = 0; k < count; ++k) a += sources[k][d];
        to[d] = (a & mask) + carry;
        carry = a >> bits;
    }
    to[width] = carry;
    return carry;
}

// The counts of the next layer's states [begin, end): each the sum of its sources' counts, whose
// places are listed in `sources`, room made for as many as there are moves. Returns whether a top
// digit is in use.
bool SumCounts(const TDigits& digits, const TLayer& layer, const TStep& step, TLayer& next,
               size_t begin, size_t end, std::vector<const uint64_t*>& sources) {
    const size_t width = layer.Width;
    uint64_t top = 0;
    for (size_t j = begin; j < end; ++j) {
        sources.clear();
        for (size_t k = step.Begin(j); k < step.Ends[j]; ++k) {
            sources.push_back(layer.Count(step.Sources[k]));
        }
        top |= SumDigits(next.Count(j), sources.data(), sources.size(), width, digits);
    }
    return top != 0;
}

// Every state of `layer`, `left` crossings from the end, passes its count on to the states one
// step closer that `closer` names, gathered in `next` one digit wider than `layer`: the sum of
// fewer than 2^Bits counts gains at most one digit. Large layers sum on the team's workers.
// Returns false when a stop is requested.
template <typename TCloser>
bool Advance(const TCloser& closer, const TDigits& digits, uint32_t left, const TLayer& layer,
             TLayer& next, TSlots& slots, TStep& step, TWorkerTeam* team, TStepChooser& chooser,
             std::span<std::vector<const uint64_t*>> sources, const TStopToken& stop) {
    slots.Clear();
    step.Clear();
    next.States.clear();
    constexpr size_t Ahead = 8;
    const size_t count = layer.States.size();
    for (size_t i = 0; i < count; ++i) {
        if (i % 4096 == 4095 && stop.StopRequested()) return false;
        if (i + Ahead < count) closer.Prefetch(layer.States[i + Ahead]);
        closer.Visit(layer.States[i], left, [&](int32_t state) {
            const uint32_t slot = slots.Find(state, [&] {
                next.States.push_back(state);
                return static_cast<uint32_t>(next.States.size() - 1);
            });
            step.Add(slot, static_cast<uint32_t>(i));
        });
    }
    const size_t targets = next.States.size();
    step.Gather(targets);
    next.Stride = layer.Width + 1;
    next.Width = layer.Width;
    next.Digits.resize(targets * next.Stride);
    bool top = false;
    const auto begin = std::chrono::steady_clock::now();
    if (team == nullptr || targets < 2 * size_t{team->Size()} || !chooser.Parallel()) {
        top = SumCounts(digits, layer, step, next, 0, targets, sources[0]);
    } else {
        const unsigned workers = team->Size();
        std::vector<char> tops(workers, 0);
        team->Run([&](unsigned worker) {
            tops[worker] = SumCounts(digits, layer, step, next, targets * worker / workers,
                                     targets * (worker + 1) / workers, sources[worker])
                               ? 1
                               : 0;
        });
        for (const char t : tops) top |= t != 0;
    }
    if (team != nullptr) {
        chooser.Record(step.Targets.size() * layer.Width, std::chrono::steady_clock::now() - begin);
    }
    if (top) next.Width = next.Stride;
    return true;
}

// The count's digits, each passing its carry on to the next, repacked into 64-bit limbs, least
// significant first.
std::vector<uint64_t> ToLimbs(std::span<const uint64_t> count, const TDigits& digits) {
    std::vector<uint64_t> limbs;
    uint64_t limb = 0;
    int filled = 0;
    uint64_t carry = 0;
    for (size_t i = 0; i < count.size() || carry != 0; ++i) {
        const uint64_t sum = i < count.size() ? count[i] : 0;
        const uint64_t digit = (sum & digits.Mask) + carry;
        carry = (sum >> digits.Bits) + (digit >> digits.Bits);
        const uint64_t kept = digit & digits.Mask;
        limb |= kept << filled;
        filled += digits.Bits;
        if (filled >= 64) {
            limbs.push_back(limb);
            filled -= 64;
            limb = filled == 0 ? 0 : kept >> (digits.Bits - filled);
        }
    }
    limbs.push_back(limb);
    return limbs;
}

TBigCount ToBigCount(std::span<const uint64_t> count, const TDigits& digits) {
    return TBigCount(ToLimbs(count, digits));
}

// Takes layers one crossing closer to the end, with the tables one layer needs kept from one to
// the next, and tells the progress of all its steps.
class TLayerCounter {
public:
    TLayerCounter(size_t moves, uint64_t bound, const TStopToken& stop, TThreadUse threads,
                  const TProgressCallback& progress)
        : Digits(moves),
          Moves(moves),
          Sources(1),
          Bound(bound),
          Stop(stop),
          Threads(threads),
          Progress(progress),
          Workers(threads.Threads == 0 ? AvailableCores() : threads.Threads),
          NextReport(std::chrono::steady_clock::now()) {
        Sources[0].reserve(moves);
    }

    [[nodiscard]] const TDigits& Digit() const noexcept { return Digits; }

    /// Takes `layer`, `left` crossings from the end, `steps` crossings on along `closer`. False
    /// when a stop is requested.
    template <typename TCloser>
    bool Run(TLayer& layer, uint32_t left, uint32_t steps, const TCloser& closer) {
        for (uint32_t step = 0; step < steps; ++step, --left) {
            Counted += layer.States.size();
            if (Progress && std::chrono::steady_clock::now() >= NextReport) {
                NextReport = std::chrono::steady_clock::now() + ProgressInterval;
                Progress({Counted, Layers, Bound});
            }
            ++Layers;
            // The threads pay once the sums of a layer outweigh a round of the team.
            if (!Team && Workers > 1 &&
                layer.States.size() * layer.Width >= Threads.ParallelFrom * 64 &&
                StartTeam(Team, Workers)) {
                Sources.resize(Workers);
                for (auto& sources : Sources) sources.reserve(Moves);
            }
            if (Stop.StopRequested() || !Advance(closer, Digits, left, layer, Next, Slots, Steps,
                                                 Team ? &*Team : nullptr, Chooser, Sources, Stop)) {
                return false;
            }
            std::swap(layer, Next);
        }
        return true;
    }

private:
    TDigits Digits;
    size_t Moves;
    /// Each worker's list of the counts it sums, made here: a worker that allocates memory
    /// takes room for a heap of its own, which a search near the end of memory cannot spare.
    std::vector<std::vector<const uint64_t*>> Sources;
    uint64_t Bound;
    const TStopToken& Stop;
    TThreadUse Threads;
    const TProgressCallback& Progress;
    unsigned Workers;
    std::optional<TWorkerTeam> Team;
    TStepChooser Chooser;  ///< whether a layer's sums are shared, as they prove faster or not
    TLayer Next;
    TSlots Slots;
    TStep Steps;
    uint64_t Counted = 0;
    uint32_t Layers = 0;
    std::chrono::steady_clock::time_point NextReport;  ///< now at first: the first layer reports
};

TShortestCount Refused(TAnalysisStatus status) {
    TShortestCount refused;
    refused.Status = status;
    return refused;
}

// A mark for the count: a state's layer modulo Period, plus one, and OnPath once the state is
// known to lie on a shortest solution; 0 for a state not queued. Two states one crossing apart lie
// in neighbouring layers, so the remainder tells the layer before a state's from the one after.
constexpr uint32_t Period = 127;
constexpr uint32_t OnPath = 128;

template <typename TMark>
TMark LayerMark(uint32_t layer) {
    return static_cast<TMark>(layer % Period + 1);
}

// Rewrites the search's marks as layers, found by the changes of the boat's bank along the queue:
// each layer lies wholly at one bank, the next at the other. Returns the goal's layer, or
// Unreachable when a stop is requested.
template <typename TMark>
uint32_t MarkLayers(TMark* marks, std::span<const int32_t> queued, const TStopToken& stop) {
    uint32_t layer = 0;
    int32_t bank = queued[0] & 1;
    for (size_t i = 0; i < queued.size(); ++i) {
        if (i % (size_t{1} << 20) == 0 && stop.StopRequested()) return TDistances::Unreachable;
        const int32_t state = queued[i];
        if ((state & 1) != bank) {
            ++layer;
            bank = state & 1;
        }
        marks[state] = LayerMark<TMark>(layer);
    }
    return layer;
}

// A state's crossings into states of the next layer on the way to the end whose mark is `Want`
// of that layer: back towards the start (the layer before), or on from it (the layer after).
template <typename TMark, bool Back>
struct TLayerCrossings {
    const TTaskModel& Model;
    TMark* Marks;
    std::vector<int32_t> Ahead;  ///< the lines of the marks that a state's crossings read
    uint32_t End = 0;            ///< the layer where the counting ends
    TMark Flags = 0;             ///< what the mark wanted has beside the layer

    void Prefetch(int32_t state) const {
        PrefetchEntries(Marks, static_cast<uint32_t>(state), Ahead);
    }
    /// The mark wanted for a crossing out of a state `left` crossings from the end.
    [[nodiscard]] TMark Want(uint32_t left) const {
        return static_cast<TMark>(LayerMark<TMark>(Back ? End + left - 1 : End - left + 1) | Flags);
    }
    template <typename TVisit>
    void Visit(int32_t state, uint32_t left, TVisit&& visit) const {
        const TMark want = Want(left);
        const TMark* const marks = Marks;
        const auto into = [&](size_t, int32_t next, uint64_t) {
            if (marks[next] == want) visit(next);
            return false;
        };
        if (TTaskModel::BoatAtStart(state)) {
            Model.Packed().ForEachFit<true>(state, Model.Moves().data(), into);
        } else {
            Model.Packed().ForEachFit<false>(state, Model.Moves().data(), into);
        }
    }
};

// Marks OnPath the states of `layer`, which lies at `meet`, and every state before it from which
// a crossing leads into a state so marked: those of the shortest solutions' first part. `back`
// ends at the start. False when a stop is requested.
template <typename TMark>
bool MarkOnPath(const TLayerCrossings<TMark, true>& back, const TLayer& layer, uint32_t meet,
                const TStopToken& stop) {
    for (const int32_t state : layer.States) back.Marks[state] |= static_cast<TMark>(OnPath);
    std::vector<int32_t> states = layer.States;
    std::vector<int32_t> before;
    for (uint32_t left = meet; left > 0; --left) {
        if (stop.StopRequested()) return false;
        before.clear();
        for (size_t i = 0; i < states.size(); ++i) {
            if (i + 8 < states.size()) back.Prefetch(states[i + 8]);
            back.Visit(states[i], left, [&](int32_t state) {
                back.Marks[state] |= static_cast<TMark>(OnPath);
                before.push_back(state);
            });
        }
        std::swap(states, before);
    }
    return true;
}

__extension__ using TWide = unsigned __int128;

// Adds the product of two numbers to `total`, all in 64-bit limbs, least significant first: row by
// row, each step's product, limb and carry held in 128 bits.
void AddProduct(std::vector<uint64_t>& total, std::span<const uint64_t> a,
                std::span<const uint64_t> b) {
    if (total.size() < a.size() + b.size() + 1) total.resize(a.size() + b.size() + 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            const TWide step = TWide{a[i]} * b[j] + total[i + j] + carry;
            total[i + j] = static_cast<uint64_t>(step);
            carry = static_cast<uint64_t>(step >> 64);
        }
        for (size_t k = i + b.size(); carry != 0; ++k) {
            if (k == total.size()) total.push_back(0);
            const TWide step = TWide{total[k]} + carry;
            total[k] = static_cast<uint64_t>(step);
            carry = static_cast<uint64_t>(step >> 64);
        }
    }
}

template <typename TMark>
TShortestCount CountOverLayers(TSolver& solver, const TTaskModel& model, TMark* marks,
                               std::span<const int32_t> queued, const TStopToken& stop,
                               TThreadUse threads, const TProgressCallback& progress) {
    const uint32_t length = MarkLayers(marks, queued, stop);
    if (length == TDistances::Unreachable) return Refused(TAnalysisStatus::Cancelled);
    TLayerCounter counter(model.Moves().size(), queued.size(), stop, threads, progress);
    solver.ReleaseSearchMemory();  // the queue has told the layers; the path stays
    // The counts grow with the crossings counted: from both ends to the middle layer they stay
    // half as wide, and the products of the two meet there.
    const uint32_t meet = length / 2;
    const std::vector<int32_t> ahead = PrefetchOffsets(model.Moves(), sizeof(TMark));
    TLayerCrossings<TMark, true> back{model, marks, ahead, meet};
    TLayer fromGoal{{0}, {1}};
    if (!counter.Run(fromGoal, length - meet, length - meet, back)) {
        return Refused(TAnalysisStatus::Cancelled);
    }
    const TLayerCrossings<TMark, true> toStart{model, marks, ahead};
    if (!MarkOnPath(toStart, fromGoal, meet, stop)) return Refused(TAnalysisStatus::Cancelled);
    TLayerCrossings<TMark, false> on{model, marks, ahead, meet, static_cast<TMark>(OnPath)};
    TLayer fromStart{{model.StartState()}, {1}};
    if (!counter.Run(fromStart, meet, meet, on)) return Refused(TAnalysisStatus::Cancelled);
    TSlots slots;
    for (size_t i = 0; i < fromGoal.States.size(); ++i) {
        (void)slots.Find(fromGoal.States[i], [i] { return static_cast<uint32_t>(i); });
    }
    std::vector<uint64_t> total;
    for (size_t j = 0; j < fromStart.States.size(); ++j) {
        const uint32_t i = slots.Find(fromStart.States[j], [] { return UINT32_MAX; });
        if (i == UINT32_MAX) continue;  // cannot happen: every state of the middle was marked
        AddProduct(total, ToLimbs(std::span(fromGoal.Count(i), fromGoal.Width), counter.Digit()),
                   ToLimbs(std::span(fromStart.Count(j), fromStart.Width), counter.Digit()));
    }
    TShortestCount result;
    result.Length = length;
    result.Solutions = TBigCount(total);
    return result;
}

// A state's crossings that bring the goal one step closer.
struct TCloserCrossings {
    const TDistances& Distances;

    void Prefetch(int32_t) const {}
    template <typename TVisit>
    void Visit(int32_t state, uint32_t left, TVisit&& visit) const {
        Distances.ForEachCloser(state, left, [&](TCrossing crossing) { visit(crossing.Next); });
    }
};

}  // namespace

TShortestCount CountShortestSolutions(const TDistances& distances, TStopToken stop,
                                      const TProgressCallback& progress) {
    TShortestCount result;
    result.Status = distances.Status();
    if (result.Status != TAnalysisStatus::Done) return result;
    result.Length = distances.Distance(distances.Model().StartState());
    if (result.Length == TDistances::Unreachable) return result;
    try {
        TLayerCounter counter(distances.Model().Moves().size(), distances.StatesReachingGoal(),
                              stop, TThreadUse{1}, progress);
        TLayer layer{{distances.Model().StartState()}, {1}};
        if (!counter.Run(layer, result.Length, result.Length, TCloserCrossings{distances})) {
            return Refused(TAnalysisStatus::Cancelled);
        }
        result.Solutions = ToBigCount(std::span(layer.Count(0), layer.Width), counter.Digit());
    } catch (const std::bad_alloc&) {
        return Refused(TAnalysisStatus::TooBig);
    }
    return result;
}

TShortestCount CountShortestSolutions(TSolver& solver, const TTaskModel& model, TStopToken stop,
                                      TThreadUse threads, const TProgressCallback& progress) {
    TSolver::TSearchLayers layers = solver.TakeLayers();
    if (layers.Marks.Empty()) {
        const TDistances distances(model, stop, threads, progress);
        return CountShortestSolutions(distances, stop, progress);
    }
    try {
        switch (layers.Marks.EntryBytes()) {
            case 1:
                return CountOverLayers(solver, model, layers.Marks.As<uint8_t>(), layers.Queued,
                                       stop, threads, progress);
            case 2:
                return CountOverLayers(solver, model, layers.Marks.As<uint16_t>(), layers.Queued,
                                       stop, threads, progress);
            default:
                return CountOverLayers(solver, model, layers.Marks.As<uint32_t>(), layers.Queued,
                                       stop, threads, progress);
        }
    } catch (const std::bad_alloc&) {
        return Refused(TAnalysisStatus::TooBig);
    }
}
