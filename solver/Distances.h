#pragma once

// Crossings still needed from every state: one breadth-first pass from the goal over legal
// states. A crossing can always be undone (the load that just arrived stands at the boat's bank),
// so the distance from the goal is the distance to it.

#include <cstdint>
#include <stop_token>
#include <vector>

#include "solver/StateMemory.h"
#include "solver/TaskModel.h"

enum class TAnalysisStatus {
    Done,
    TooBig,     ///< the per-state tables do not fit in memory
    Cancelled,  ///< a stop was requested
};

class TDistances {
public:
    static constexpr uint32_t Unreachable = UINT32_MAX;

    /// Runs the pass: 4 bytes per state for the distances (only the pages written are touched)
    /// and 4 per state reached for the queue. Status() says whether it finished. The model must
    /// outlive the distances: they keep a reference to it.
    explicit TDistances(const TTaskModel& model, std::stop_token stop = {});

    [[nodiscard]] TAnalysisStatus Status() const noexcept { return Outcome; }
    /// Crossings from `state` to the goal; Unreachable for a state that cannot reach it (a state
    /// that breaks a rule included).
    [[nodiscard]] uint32_t Distance(int32_t state) const noexcept {
        if (Table.Empty() || state < 0 || state > Task.StartState()) return Unreachable;
        const uint32_t mark = Table.As<uint32_t>()[state];
        return mark == 0 ? Unreachable : mark - 1;
    }
    [[nodiscard]] bool CanReach(int32_t state) const noexcept {
        return Distance(state) != Unreachable;
    }
    /// The crossings out of `state` that lead one step closer to the goal, in move order; empty
    /// at the goal and where the goal cannot be reached.
    [[nodiscard]] std::vector<TCrossing> BestCrossings(int32_t state) const;
    /// States from which the goal can be reached, the goal included.
    [[nodiscard]] uint64_t StatesReachingGoal() const noexcept { return Reaching; }
    [[nodiscard]] const TTaskModel& Model() const noexcept { return Task; }

private:
    const TTaskModel& Task;
    TZeroedTable Table;  ///< distance + 1; 0 where not reached
    TAnalysisStatus Outcome = TAnalysisStatus::Done;
    uint64_t Reaching = 0;
};
