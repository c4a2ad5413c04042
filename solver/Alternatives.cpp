#include "solver/Alternatives.h"

#include <vector>

// A depth-first walk that only takes crossings bringing the goal one step closer, so every branch
// ends at the goal and each solution costs one path's worth of steps.
uint64_t ForEachShortestSolution(const TDistances& distances, uint64_t limit,
                                 const std::function<bool(std::span<const int32_t>)>& visit,
                                 TStopToken stop, TAnalysisStatus* status) {
    if (status) *status = distances.Status();
    if (distances.Status() != TAnalysisStatus::Done) return 0;
    const TTaskModel& model = distances.Model();
    const std::span<const int32_t> moves = model.Moves();
    const int32_t start = model.StartState();
    const uint32_t length = distances.Distance(start);
    if (length == TDistances::Unreachable || limit == 0) return 0;

    // Each frame's crossings one step closer lie in `closer` from First on, the next to take at
    // Next; a frame's crossings are dropped from `closer` when it is left.
    struct TFrame {
        size_t First;
        size_t Next;
    };
    std::vector<TCrossing> closer;
    std::vector<TFrame> stack;
    const auto enter = [&](int32_t state, uint32_t distance) {
        stack.push_back({closer.size(), closer.size()});
        distances.ForEachCloser(state, distance,
                                [&](TCrossing crossing) { closer.push_back(crossing); });
    };
    enter(start, length);
    std::vector<int32_t> path;
    uint64_t given = 0;
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        if (path.size() == length) {
            if ((given & 0xFFF) == 0 && stop.StopRequested()) {
                if (status) *status = TAnalysisStatus::Cancelled;
                return given;
            }
            ++given;
            if (!visit(path) || given == limit) return given;
        } else if (frame.Next < closer.size()) {
            const TCrossing crossing = closer[frame.Next++];
            path.push_back(moves[static_cast<size_t>(crossing.Move)]);
            // `frame` is not used after this: entering may move the stack.
            enter(crossing.Next, length - static_cast<uint32_t>(path.size()));
            continue;
        }
        closer.resize(stack.back().First);
        stack.pop_back();
        if (!path.empty()) path.pop_back();
    }
    return given;
}
