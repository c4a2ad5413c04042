#include "solver/Distances.h"

#include <algorithm>
#include <new>

// Marks the states that crossings out of `s` enter and adds them to `entered`, as the solve does:
// a state is entered when the load fits the boat's bank, it is not marked yet, and both banks
// obey the rules (the start's arrangement is entered whatever the rules say).
template <bool Outward, typename TEntered>
void TDistances::Visit(int32_t s, uint8_t next, uint8_t* marks, TEntered& entered) const {
    const TPackedTask& task = Task.Packed();
    const uint64_t packed = task.Pack(s);
    const uint64_t guards = task.Guards;
    const uint64_t bank = (Outward ? packed : task.Start - packed) | guards;
    const int32_t* const moves = Task.Moves().data();
    const uint64_t* const packedMoves = task.Moves.data();
    const size_t moveCount = task.Moves.size();
    const int32_t start = Task.StartState();
    for (size_t i = 0; i < moveCount; ++i) {
        if (((bank - packedMoves[i]) & guards) != guards) continue;
        const int32_t t = Outward ? s - moves[i] : s + moves[i];
        if (marks[t] != 0) continue;
        if (t != start) {
            const uint64_t after = Outward ? packed - packedMoves[i] : packed + packedMoves[i];
            if (!task.Obeys(after) || !task.Obeys(task.Start - after)) continue;
        }
        marks[t] = next;
        entered.push_back(t);
    }
}

// Layer by layer, so that the distance of the states being entered is known: the table needs only
// its remainder. Only the pages of the table's states the pass reaches are ever touched; the queue
// grows as it fills and is given back at the end.
TDistances::TDistances(const TTaskModel& model, std::stop_token stop) : Task(model) {
    const size_t size = static_cast<size_t>(model.StartState()) + 1;
    TGrowingQueue<int32_t> queue;
    try {
        Table.Reset(size, sizeof(uint8_t));
        queue.Grow(std::min<size_t>(size, 4096), size);
        uint8_t* const marks = Table.As<uint8_t>();
        const std::vector<int32_t> ahead = PrefetchOffsets(model.Moves(), sizeof(uint8_t));
        const bool prefetch = ahead.size() <= 16 && size > (4u << 20);
        const size_t moveCount = model.Moves().size();
        const bool stoppable = stop.stop_possible();
        int64_t untilStopTest = 0;
        size_t read = 0;
        size_t write = 0;
        uint32_t distance = 0;
        queue.Data()[write++] = 0;
        marks[0] = MarkOf(0);
        for (; read < write; ++distance) {
            const size_t layerEnd = write;
            const uint8_t next = MarkOf(distance + 1);
            if (marks[model.StartState()] != 0 && StartDistance == Unreachable) {
                StartDistance = distance;
            }
            while (read < layerEnd) {
                if (stoppable && (untilStopTest -= static_cast<int64_t>(moveCount) + 1) < 0) {
                    untilStopTest = int64_t{1} << 20;
                    if (stop.stop_requested()) {
                        Outcome = TAnalysisStatus::Cancelled;
                        Table.Reset();
                        return;
                    }
                }
                if (write + moveCount > queue.Capacity() && queue.Capacity() < size) {
                    queue.Grow(write + moveCount, size);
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
    const TPackedTask& packed = Task.Packed();
    const uint8_t* const marks = Table.As<uint8_t>();
    const std::span<const int32_t> moves = Task.Moves();
    uint32_t distance = 0;
    for (int32_t x = state; x != 0; ++distance) {
        const auto want = static_cast<uint8_t>(mark == 1 ? Period : mark - 1);
        const bool outward = TTaskModel::BoatAtStart(x);
        const uint64_t bank =
            (outward ? packed.Pack(x) : packed.Start - packed.Pack(x)) | packed.Guards;
        int32_t closer = -1;
        for (size_t i = 0; i < moves.size() && closer < 0; ++i) {
            if (((bank - packed.Moves[i]) & packed.Guards) != packed.Guards) continue;
            const int32_t next = outward ? x - moves[i] : x + moves[i];
            if (marks[next] == want) closer = next;
        }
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
