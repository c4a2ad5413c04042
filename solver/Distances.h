#pragma once

// Crossings still needed from every state: one breadth-first pass from the goal over legal
// states. A crossing can always be undone (the load that just arrived stands at the boat's bank),
// so the distance from the goal is the distance to it, and two states one crossing apart lie at
// distances that differ by exactly one (each crossing moves the boat to the other bank). So a
// state's distance modulo a small number tells, next to a state of known distance, whether it
// brings the goal one step closer: the table keeps one byte per state, as the solve's marks do.

#include <cstdint>
#include <span>
#include <vector>

#include "solver/SearchProgress.h"
#include "solver/StateMemory.h"
#include "solver/StopFlag.h"
#include "solver/TaskModel.h"
#include "solver/WorkerTeam.h"

enum class TAnalysisStatus {
    Done,
    TooBig,     ///< the per-state tables do not fit in memory
    Cancelled,  ///< a stop was requested
};

class TDistances {
public:
    static constexpr uint32_t Unreachable = UINT32_MAX;

    /// Runs the pass: 1 byte per state for the table (only the pages written are touched) and,
    /// while it runs, 4 per state reached for the queue. Status() says whether it finished. The
    /// model must outlive the distances: they keep a reference to it. Large layers are shared
    /// among the threads `threads` asks for; the distances are the same on any number.
    /// `progress`, when given, is called from the pass's thread at most once per
    /// ProgressInterval with the states reached and the layer being entered.
    explicit TDistances(const TTaskModel& model, TStopToken stop = {}, TThreadUse threads = {},
                        const TProgressCallback& progress = {});

    [[nodiscard]] TAnalysisStatus Status() const noexcept { return Outcome; }
    /// Crossings from `state` to the goal; Unreachable for a state that cannot reach it (a state
    /// that breaks a rule included). Immediate for the start and the goal; for any other state it
    /// walks a shortest way to the goal, a few move tests per crossing.
    [[nodiscard]] uint32_t Distance(int32_t state) const noexcept;
    [[nodiscard]] bool CanReach(int32_t state) const noexcept { return Mark(state) != 0; }
    /// Whether `state` lies `distance` crossings from the goal, for a state one crossing from a
    /// state that lies `distance` + 1 or `distance` - 1 crossings from it (or the same state
    /// itself, or one it cannot reach): immediate.
    [[nodiscard]] bool IsAt(int32_t state, uint32_t distance) const noexcept {
        return Mark(state) == MarkOf(distance);
    }
    /// The crossings out of `state` that lead one step closer to the goal, in move order; empty
    /// at the goal and where the goal cannot be reached.
    [[nodiscard]] std::vector<TCrossing> BestCrossings(int32_t state) const;
    /// Calls `visit` with each crossing out of `state`, which lies `distance` crossings from the
    /// goal, that leads one step closer to it, in move order. No rule is tested: a state the
    /// pass reached obeys them.
    template <typename TVisit>
    void ForEachCloser(int32_t state, uint32_t distance, TVisit&& visit) const {
        if (distance == 0 || distance == Unreachable) return;
        ForEachInto(state, MarkOf(distance - 1), visit);
    }
    /// States from which the goal can be reached, the goal included.
    [[nodiscard]] uint64_t StatesReachingGoal() const noexcept { return Reaching; }
    [[nodiscard]] const TTaskModel& Model() const noexcept { return Task; }
    /// The most memory the pass held at once: the table and the queue.
    [[nodiscard]] size_t PeakBytes() const noexcept { return Peak; }

private:
    // The crossings out of `state` into states whose mark is `want`, in move order.
    template <typename TVisit>
    void ForEachInto(int32_t state, uint8_t want, TVisit& visit) const {
        const uint8_t* const marks = Table.As<uint8_t>();
        const auto into = [&](size_t i, int32_t next, uint64_t) {
            if (marks[next] == want) visit(TCrossing{static_cast<int32_t>(i), next});
            return false;
        };
        if (TTaskModel::BoatAtStart(state)) {
            Task.Packed().ForEachFit<true>(state, Task.Moves().data(), into);
        } else {
            Task.Packed().ForEachFit<false>(state, Task.Moves().data(), into);
        }
    }
    // A mark is 0 for a state not reached, else its distance modulo Period, plus one.
    static constexpr uint32_t Period = 255;
    [[nodiscard]] static uint8_t MarkOf(uint32_t distance) noexcept {
        return static_cast<uint8_t>(distance % Period + 1);
    }
    [[nodiscard]] uint8_t Mark(int32_t state) const noexcept {
        if (Table.Empty() || state < 0 || state > Task.StartState()) return 0;
        return Table.As<uint8_t>()[state];
    }
    // The end of the queue, as the states entered are added to it.
    struct TQueueTail {
        int32_t* Queue;
        size_t& Write;
        void push_back(int32_t state) noexcept { Queue[Write++] = state; }
    };
    template <bool Outward, typename TEntered>
    void Visit(int32_t s, uint8_t next, uint8_t* marks, TEntered& entered) const;
    template <bool Outward>
    int32_t* Claim(int32_t s, uint8_t next, uint8_t* marks, int32_t* entered) const noexcept;
    bool GrowShared(TGrowingQueue<int32_t>& queue, size_t needed, size_t cap, size_t perWorker,
                    unsigned workers);
    void VisitShared(TWorkerTeam& team, std::span<const int32_t> parents, uint8_t next,
                     uint8_t* marks, int32_t* queue, size_t& write);

    const TTaskModel& Task;
    TZeroedTable Table;
    TAnalysisStatus Outcome = TAnalysisStatus::Done;
    uint64_t Reaching = 0;
    uint32_t StartDistance = Unreachable;
    size_t Peak = 0;
    std::vector<TGrowingQueue<int32_t>> Entered;  ///< each worker's states of a shared stretch
    std::vector<size_t> EnteredCount;
};
