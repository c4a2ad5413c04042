#include "solver/Distances.h"

#include <cstdlib>
#include <new>

void TDistances::TFreeMemory::operator()(void* memory) const noexcept { std::free(memory); }

// The table comes zeroed from calloc, which for a large table takes fresh pages, so only the
// pages of states the pass reaches are ever touched. The queue grows as it fills.
TDistances::TDistances(const TTaskModel& model, std::stop_token stop) : Task(model) {
    const size_t size = static_cast<size_t>(model.StartState()) + 1;
    std::unique_ptr<int32_t, TFreeMemory> queue;
    size_t capacity = 0;
    auto grow = [&](size_t needed) {
        if (needed <= capacity) return;
        const size_t wanted = std::min(size, std::max(needed, capacity * 2));
        void* const grown = std::realloc(queue.get(), wanted * sizeof(int32_t));
        if (grown == nullptr) throw std::bad_alloc();
        (void)queue.release();
        queue.reset(static_cast<int32_t*>(grown));
        capacity = wanted;
    };
    try {
        Table.reset(static_cast<uint32_t*>(std::calloc(size, sizeof(uint32_t))));
        if (!Table) throw std::bad_alloc();
        grow(std::min<size_t>(size, 4096));
        uint32_t* const table = Table.get();
        size_t read = 0;
        size_t write = 0;
        queue.get()[write++] = 0;
        table[0] = 1;
        const size_t moveCount = model.Moves().size();
        const bool stoppable = stop.stop_possible();
        int64_t untilStopTest = 0;
        while (read < write) {
            if (stoppable && (untilStopTest -= static_cast<int64_t>(moveCount) + 1) < 0) {
                untilStopTest = int64_t{1} << 20;
                if (stop.stop_requested()) {
                    Outcome = TAnalysisStatus::Cancelled;
                    Table.reset();
                    return;
                }
            }
            if (write + moveCount > capacity && capacity < size) grow(write + moveCount);
            const int32_t s = queue.get()[read++];
            const uint32_t next = table[s] + 1;
            int32_t* const q = queue.get();
            model.ForEachCrossing(s, [&](TCrossing crossing) {
                if (table[crossing.Next] != 0) return;
                table[crossing.Next] = next;
                q[write++] = crossing.Next;
            });
        }
        Reaching = write;
    } catch (const std::bad_alloc&) {
        Table.reset();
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
