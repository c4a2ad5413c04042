#include "solver/Alternatives.h"

#include <vector>

// A depth-first walk that only takes crossings bringing the goal one step closer, so every branch
// ends at the goal and each solution costs one path's worth of steps.
uint64_t ForEachShortestSolution(const TDistances& distances, uint64_t limit,
                                 const std::function<bool(std::span<const int32_t>)>& visit,
                                 std::stop_token stop, TAnalysisStatus* status) {
    if (status) *status = distances.Status();
    if (distances.Status() != TAnalysisStatus::Done) return 0;
    const TTaskModel& model = distances.Model();
    const std::span<const int32_t> moves = model.Moves();
    const int32_t start = model.StartState();
    const uint32_t length = distances.Distance(start);
    if (length == TDistances::Unreachable || limit == 0) return 0;

    struct TFrame {
        int32_t State;
        size_t NextMove;
    };
    std::vector<TFrame> stack{{start, 0}};
    std::vector<int32_t> path;
    uint64_t given = 0;
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        if (path.size() == length) {
            if ((given & 0xFFF) == 0 && stop.stop_requested()) {
                if (status) *status = TAnalysisStatus::Cancelled;
                return given;
            }
            ++given;
            if (!visit(path) || given == limit) return given;
            stack.pop_back();
            path.pop_back();
            continue;
        }
        const uint32_t closer = length - static_cast<uint32_t>(path.size()) - 1;
        bool descended = false;
        while (frame.NextMove < moves.size()) {
            const int32_t move = moves[frame.NextMove++];
            const auto next = model.Cross(frame.State, move);
            if (!next || !distances.IsAt(*next, closer)) continue;
            path.push_back(move);
            stack.push_back({*next, 0});  // `frame` is not used after this
            descended = true;
            break;
        }
        if (!descended) {
            stack.pop_back();
            if (!path.empty()) path.pop_back();
        }
    }
    return given;
}
