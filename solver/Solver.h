#pragma once

// The breadth-first search for a shortest solution, tuned: it reads a task model's packed form,
// marks states in the narrowest integers that number the moves, and keeps the path in the
// queue's own memory when it is long.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "solver/SearchProgress.h"
#include "solver/StateMemory.h"
#include "solver/StopFlag.h"
#include "solver/TaskModel.h"

class TWorkerTeam;

/// What the last search did, for measurements.
struct TSearchStats {
    uint64_t StatesVisited = 0;  ///< states taken off the queue
    uint64_t MoveChecks = 0;     ///< pairs of a state taken off the queue and a move tried on it
    size_t Bytes = 0;            ///< held for marks, queue and a path kept apart
};

class TSolver {
public:
    /// Breadth-first search from StartState to 0. The goal is recognised when it is queued, so
    /// the path found is shortest; among the shortest it is the first met in the order of
    /// states and moves. On success Path() holds the moves, last first. May throw
    /// std::bad_alloc. Memory, held until the next solve: 1 byte per state for the marks (2 from
    /// 255 moves on, 4 from 65535), of which only the pages the search writes are touched, and
    /// 4 bytes per state queued, the queue growing as it fills; a long path is kept in the
    /// queue's memory, so the path costs nothing beyond it. The search loop allocates only when
    /// the queue grows.
    /// A stop requested through `stop` ends the search early: it then returns false, Cancelled()
    /// tells it from a search that found nothing, Path() stays as it was and the solver is ready
    /// for the next solve. The token is looked at every million or so move checks.
    /// `task` must outlive the reads of Predecessor; Path() does not depend on it.
    bool Solve(const TTaskModel& task, TStopToken stop = {});
    /// The threads later searches may use; 0, the default, for every core the process may run
    /// on. Every number gives the same result: a state's first parent in the queue, then its
    /// lowest move, reaches it, as on one thread. A search stays on one thread until its queue
    /// holds a few thousand states per thread. The threads' lists cost memory one thread does
    /// not need: where it is short, the search goes on with fewer threads, down to one, so a
    /// search that fits on one thread fits on any number.
    void SetThreads(unsigned threads) noexcept { Threads = threads; }
    /// How many queued states per thread make a search use its threads: below it they cost
    /// more than they save. A small figure runs small tasks on the threads too, for tests.
    void SetParallelFrom(size_t statesPerThread) noexcept {
        ParallelFrom = std::max<size_t>(1, statesPerThread);
    }
    static constexpr size_t DefaultParallelFrom = 2048;
    /// Whether a search takes every step it may on its threads. By default it takes them only
    /// while they prove faster than one thread (TStepChooser); tests that must see the threads
    /// work ask for all of them.
    void SetParallelAlways(bool always) noexcept { ParallelAlways = always; }
    /// Calls `progress` from the searching thread with the figures of each later search, at most
    /// once per ProgressInterval; an empty function turns it off.
    void SetProgress(TProgressCallback progress) { Progress = std::move(progress); }
    /// The least time between two calls of the progress callback. At zero the callback is
    /// called wherever the search looks at its stop token, about every million move checks,
    /// which lets a test stop a search from inside at a given number of states.
    void SetProgressInterval(std::chrono::nanoseconds interval) noexcept {
        ReportInterval = interval;
    }
    /// Whether the last Solve was ended by a stop request.
    [[nodiscard]] bool Cancelled() const noexcept { return WasCancelled; }
    /// The moves of the last solution found, last move first: Path()[0] is the last crossing,
    /// Path().back() the first. Valid until the next Solve or ReleaseSearchMemory.
    [[nodiscard]] std::span<const int32_t> Path() const noexcept;
    /// The moves of the last solution in the order they are made.
    [[nodiscard]] std::vector<int32_t> SolutionMoves() const;
    /// After Solve: the state from which state `x` was first reached; StartState for the start
    /// itself, 0 for a state the search did not reach.
    [[nodiscard]] int32_t Predecessor(int32_t x) const noexcept;
    /// Gives back the per-state tables of the last search; the path stays readable.
    void ReleaseSearchMemory() noexcept;
    /// What a search that found the goal leaves for an analysis that follows its layers.
    struct TSearchLayers {
        TZeroedTable Marks;               ///< one entry per state, nonzero for the states queued
        std::span<const int32_t> Queued;  ///< layer after layer from the start, the goal last
    };
    /// After a Solve that found the goal: hands over its marks, which the caller may rewrite, and
    /// shows its queue, valid until the next Solve or ReleaseSearchMemory; Predecessor answers 0
    /// from then on, the path stays. Empty when the search found nothing or the path was written
    /// over the queue.
    [[nodiscard]] TSearchLayers TakeLayers() noexcept;
    [[nodiscard]] int32_t PathLength() const noexcept {
        return static_cast<int32_t>(Path().size());
    }
    [[nodiscard]] TSearchStats Stats() const noexcept;
    /// The most memory a search of `task` can take for its marks and queue, whatever it reaches.
    [[nodiscard]] static uint64_t MostBytes(const TTaskModel& task) noexcept;

private:
    // A parallel step splits a stretch of the queue into one chunk per worker. Each worker lists,
    // in its chunk's order, the states its parents enter first among the chunk; the worker of the
    // earliest chunk that lists a state keeps it (see Solver.cpp).
    struct TCandidate {
        int32_t State;
        uint32_t Move;  ///< the move's number from 1, as its mark will hold it
    };
    struct alignas(64) TChunk {
        size_t Begin = 0;  ///< the queue positions of its parents
        size_t End = 0;
        TGrowingQueue<TCandidate> Candidates;
        size_t Found = 0;  ///< candidates listed; after settling, those kept come first
        size_t Kept = 0;
        size_t Goal = SIZE_MAX;  ///< the goal's place among those kept, when it is there
    };
    template <typename TMark>
    bool Search(const TStopToken& stop);
    // Inlined into the search loop: a call per state costs a few percent of a large search.
    template <bool AtStart, typename TMark>
    [[nodiscard, gnu::always_inline]] inline bool TryMoves(int32_t s, TMark* marks, size_t& write,
                                                           size_t& goalMove) noexcept;
    template <typename TMark>
    bool ParallelStep(TWorkerTeam& team, TMark* marks, size_t& read, size_t& write,
                      size_t& goalMove);
    template <bool AtStart, typename TMark>
    [[gnu::always_inline]] inline TCandidate* Claim(int32_t s, TMark mine, TMark* marks,
                                                    TCandidate* listed) const noexcept;
    template <typename TMark>
    void ExpandChunk(TChunk& chunk, TMark mine, TMark* marks) const noexcept;
    template <typename TMark>
    static void SettleChunk(TChunk& chunk, TMark mine, TMark* marks) noexcept;
    bool PrepareChunks(unsigned workers, size_t candidates);
    void FewerWorkers(std::optional<TWorkerTeam>& team, unsigned& workers) noexcept;
    [[nodiscard]] size_t StepParents(unsigned workers, size_t read, size_t write) const noexcept;
    bool GrowForStep(unsigned workers, size_t read, size_t write);
    template <typename TMark>
    TMark* PrepareMarks();
    void GrowQueue(size_t needed);
    template <typename TMark>
    [[nodiscard]] TMark* MarksAs() const noexcept {
        return MarkTable.As<TMark>();
    }
    template <typename TMark>
    [[nodiscard]] int32_t PredecessorIn(const TMark* marks, int32_t x) const noexcept;
    void BuildPath();
    void StartProgress();
    void ReportProgress(size_t read, size_t write);

    const TTaskModel* Task = nullptr;  ///< the task of the last search
    // Marks of the last search, one per state index: 0 while not reached, then the number
    // (from 1) of the move that first reached it, or the type's largest value for the start;
    // the predecessor follows from the move, as a move from the starting bank leaves an even
    // index. Only the narrowest type that numbers every move is used, so a task of
    // fewer than 255 moves needs one byte per state.
    TZeroedTable MarkTable;
    /// Every state queued by the last search, in order: also the list of the marks it wrote.
    TGrowingQueue<int32_t> Queue;
    size_t QueueWrite = 0;
    bool MarksListed = false;        ///< whether Queue[0, QueueWrite) lists every nonzero mark
    std::vector<int32_t> PathMoves;  ///< the last path, when it is kept apart from the queue
    size_t PathInQueue = 0;          ///< the last path's length when the queue holds it, else 0
    uint64_t Visited = 0;
    uint64_t Checks = 0;
    bool WasCancelled = false;
    bool Found = false;  ///< whether the last search reached the goal
    std::vector<int32_t> PrefetchMoves;
    unsigned Threads = 0;
    size_t ParallelFrom = DefaultParallelFrom;
    bool ParallelAlways = false;
    std::vector<TChunk> Chunks;
    size_t CandidatesPeak = 0;  ///< the most candidates one chunk listed in the last search
    size_t CandidateBytes = 0;  ///< the pages of the chunks' lists the last search touched
    TProgressCallback Progress;
    // The layer of the state at queue position LayerRead - 1, found by counting the changes of
    // the boat's bank along the queue: each layer lies wholly at one bank, the next at the other.
    size_t LayerRead = 1;
    uint32_t Layer = 0;
    int32_t LayerParity = 1;
    std::chrono::steady_clock::time_point NextReport;
    std::chrono::nanoseconds ReportInterval = ProgressInterval;
};
