#include "solver/Distances.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <optional>

#include "solver/AtomicMark.h"

// Marks the states that crossings out of `s` enter and adds them to `entered`, as the solve does:
// a state is entered when the load fits the boat's bank, it is not marked yet, and both banks
// obey the rules (the start's arrangement is entered whatever the rules say).
template <bool Outward, typename TEntered>
void TDistances::Visit(int32_t s, uint8_t next, uint8_t* marks, TEntered& entered) const {
    Task.Packed().ForEachEntry<Outward>(
        s, Task.Moves().data(), Task.StartState(), [marks](int32_t t) { return marks[t] != 0; },
        [&](size_t, int32_t t) {
            marks[t] = next;
            entered.push_back(t);
            return false;
        });
}

// As Visit, on a worker: the mark is claimed atomically, as another worker may enter the same
// state. Which worker enters it first does not matter: its mark is the same.
template <bool Outward>
int32_t* TDistances::Claim(int32_t s, uint8_t next, uint8_t* marks,
                           int32_t* entered) const noexcept {
    Task.Packed().ForEachEntry<Outward>(
        s, Task.Moves().data(), Task.StartState(),
        [marks](int32_t t) { return TAtomicMark<uint8_t>(marks[t]).Load() != 0; },
        [&](size_t, int32_t t) {
            uint8_t unmarked = 0;
            if (TAtomicMark<uint8_t>(marks[t]).CompareExchangeStrong(unmarked, next)) {
                *entered++ = t;
            }
            return false;
        });
    return entered;
}

// One stretch of a layer on every worker: each takes an equal part of `parents` and lists the
// states it enters; then each writes its list after the lists of the workers before it.
void TDistances::VisitShared(TWorkerTeam& team, std::span<const int32_t> parents, uint8_t next,
                             uint8_t* marks, int32_t* queue, size_t& write) {
    const unsigned workers = team.Size();
    EnteredCount.assign(workers, 0);
    const size_t from = write;
    team.Run([&](unsigned worker) {
        const size_t begin = parents.size() * worker / workers;
        const size_t end = parents.size() * (worker + 1) / workers;
        int32_t* const first = Entered[worker].Data();
        int32_t* entered = first;
        for (size_t at = begin; at < end; ++at) {
            const int32_t s = parents[at];
            entered = TTaskModel::BoatAtStart(s) ? Claim<true>(s, next, marks, entered)
                                                 : Claim<false>(s, next, marks, entered);
        }
        EnteredCount[worker] = static_cast<size_t>(entered - first);
        team.Sync();
        size_t at = from;
        for (unsigned w = 0; w < worker; ++w) at += EnteredCount[w];
        std::copy(first, entered, queue + at);
    });
    for (const size_t count : EnteredCount) write += count;
}

// Room for a shared stretch: the queue for every state its parents could enter, and each
// worker's list. False, with the lists given back, when memory is short.
bool TDistances::GrowShared(TGrowingQueue<int32_t>& queue, size_t needed, size_t cap,
                            size_t perWorker, unsigned workers) {
    try {
        queue.Grow(needed, cap);
        Entered.resize(workers);
        for (auto& list : Entered) list.Grow(perWorker, perWorker);
        return true;
    } catch (const std::bad_alloc&) {
        Entered.clear();
        return false;
    }
}

// Layer by layer, so that the distance of the states being entered is known: the table needs only
// its remainder. Only the pages of the table's states the pass reaches are ever touched; the queue
// grows as it fills and is given back at the end.
TDistances::TDistances(const TTaskModel& model, TStopToken stop, TThreadUse threads,
                       const TProgressCallback& progress)
    : Task(model) {
    const size_t size = static_cast<size_t>(model.StartState()) + 1;
    TGrowingQueue<int32_t> queue;
    try {
        Table.Reset(size, sizeof(uint8_t));
        queue.Grow(std::min<size_t>(size, 4096), size);
        uint8_t* const marks = Table.As<uint8_t>();
        const std::vector<int32_t> ahead = PrefetchOffsets(model.Moves(), sizeof(uint8_t));
        const bool prefetch = ahead.size() <= 16 && size > (4u << 20);
        const size_t moveCount = model.Moves().size();
        const bool stoppable = stop.StopPossible();
        const bool watched = stoppable || progress;
        auto nextReport = std::chrono::steady_clock::now() + ProgressInterval;
        int64_t untilStopTest = 0;
        size_t read = 0;
        size_t write = 0;
        uint32_t distance = 0;
        queue.Data()[write++] = 0;
        marks[0] = MarkOf(0);
        unsigned workers = threads.Threads == 0 ? AvailableCores() : threads.Threads;
        std::optional<TWorkerTeam> team;  // started at the first layer large enough
        for (; read < write; ++distance) {
            const size_t layerEnd = write;
            const uint8_t next = MarkOf(distance + 1);
            if (marks[model.StartState()] != 0 && StartDistance == Unreachable) {
                StartDistance = distance;
            }
            while (workers > 1 && layerEnd - read >= workers * threads.ParallelFrom) {
                if (!StartTeam(team, workers)) break;  // the pass goes on alone
                if (progress && std::chrono::steady_clock::now() >= nextReport) {
                    nextReport = std::chrono::steady_clock::now() + ProgressInterval;
                    progress({write, distance, model.StateCount()});
                }
                if (stoppable && stop.StopRequested()) {
                    Outcome = TAnalysisStatus::Cancelled;
                    Table.Reset();
                    return;
                }
                // A stretch of a layer shared among the workers lists at most about a million
                // states per worker, so that the lists stay small beside the table.
                const size_t stretch = std::max<size_t>(
                    workers, (size_t{1} << 20) / std::max<size_t>(moveCount, 1) * workers);
                const size_t parents = std::min(layerEnd - read, stretch);
                if (!GrowShared(queue, std::min(size, write + parents * moveCount), size,
                                (parents / workers + 1) * moveCount, workers)) {
                    // The threads' lists do not fit: fewer threads, down to one, as the
                    // distances are the same on any number.
                    team.reset();
                    workers = std::max(1u, workers / 2);
                    continue;
                }
                VisitShared(*team, std::span(queue.Data() + read, parents), next, marks,
                            queue.Data(), write);
                read += parents;
            }
            while (read < layerEnd) {
                if (watched && (untilStopTest -= static_cast<int64_t>(moveCount) + 1) < 0) {
                    untilStopTest = int64_t{1} << 20;
                    if (progress && std::chrono::steady_clock::now() >= nextReport) {
                        nextReport = std::chrono::steady_clock::now() + ProgressInterval;
                        progress({write, distance, model.StateCount()});
                    }
                    if (stoppable && stop.StopRequested()) {
                        Outcome = TAnalysisStatus::Cancelled;
                        Table.Reset();
                        return;
                    }
                }
                if (write + moveCount > queue.Capacity() && queue.Capacity() < size) {
                    try {
                        queue.Grow(write + moveCount, size);
                    } catch (const std::bad_alloc&) {
                        if (!team) throw;
                        team.reset();  // what the threads hold makes room
                        Entered.clear();
                        workers = std::max(1u, workers / 2);
                        continue;
                    }
                }
                int32_t* const q = queue.Data();
                constexpr size_t Ahead = 12;
                if (prefetch && read + Ahead < write) {
                    PrefetchEntries(marks, static_cast<uint32_t>(q[read + Ahead]), ahead);
                }
                const int32_t s = q[read++];
                TQueueTail tail{q, write};
                if (TTaskModel::BoatAtStart(s)) {
                    Visit<true>(s, next, marks, tail);
                } else {
                    Visit<false>(s, next, marks, tail);
                }
            }
        }
        Reaching = write;
        Peak = Table.Bytes() + queue.Capacity() * sizeof(int32_t);
        Entered.clear();
    } catch (const std::bad_alloc&) {
        Table.Reset();
        Outcome = TAnalysisStatus::TooBig;
    }
}

uint32_t TDistances::Distance(int32_t state) const noexcept {
    uint8_t mark = Mark(state);
    if (mark == 0) return Unreachable;
    if (state == Task.StartState()) return StartDistance;
    // Each state but the goal has a neighbour one crossing closer, which the remainder names.
    uint32_t distance = 0;
    for (int32_t x = state; x != 0; ++distance) {
        const auto want = static_cast<uint8_t>(mark == 1 ? Period : mark - 1);
        int32_t closer = -1;
        const auto first = [&closer](TCrossing crossing) {
            if (closer < 0) closer = crossing.Next;
        };
        ForEachInto(x, want, first);
        if (closer < 0) return Unreachable;  // not reached by the pass: cannot happen
        x = closer;
        mark = want;
    }
    return distance;
}

std::vector<TCrossing> TDistances::BestCrossings(int32_t state) const {
    std::vector<TCrossing> best;
    ForEachCloser(state, Distance(state), [&](TCrossing crossing) { best.push_back(crossing); });
    return best;
}
