#include "solver/Distances.h"

#include <new>

// Only the pages of the table's states the pass reaches are ever touched. The queue grows as it
// fills.
TDistances::TDistances(const TTaskModel& model, std::stop_token stop) : Task(model) {
    const size_t size = static_cast<size_t>(model.StartState()) + 1;
    TGrowingQueue<int32_t> queue;
    try {
        Table.Reset(size, sizeof(uint32_t));
        queue.Grow(std::min<size_t>(size, 4096), size);
        uint32_t* const table = Table.As<uint32_t>();
        size_t read = 0;
        size_t write = 0;
        queue.Data()[write++] = 0;
        table[0] = 1;
        const size_t moveCount = model.Moves().size();
        const bool stoppable = stop.stop_possible();
        int64_t untilStopTest = 0;
        while (read < write) {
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
            const int32_t s = q[read++];
            const uint32_t next = table[s] + 1;
            model.ForEachCrossing(s, [&](TCrossing crossing) {
                if (table[crossing.Next] != 0) return;
                table[crossing.Next] = next;
                q[write++] = crossing.Next;
            });
        }
        Reaching = write;
    } catch (const std::bad_alloc&) {
        Table.Reset();
        Outcome = TAnalysisStatus::TooBig;
    }
}

std::vector<TCrossing> TDistances::BestCrossings(int32_t state) const {
    std::vector<TCrossing> best;
    const uint32_t distance = Distance(state);
    if (distance == Unreachable || distance == 0) return best;
    Task.ForEachCrossing(state, [&](TCrossing crossing) {
        if (Distance(crossing.Next) + 1 == distance) best.push_back(crossing);
    });
    return best;
}
