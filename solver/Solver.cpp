#include "solver/Solver.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "solver/AtomicMark.h"
#include "solver/StepChooser.h"
#include "solver/WorkerTeam.h"

namespace {

// A parallel step lists at most this many candidates per worker: its buffers are taken once per
// search, and only the pages the candidates fill are ever touched.
constexpr size_t CandidatesPerWorker = size_t{1} << 20;

}  // namespace

// The marks table is sized to the task once per solve, from zeroed memory, so a table of 2^31
// marks costs only the pages a search writes. A search writes marks only for the states it queues,
// so when the table already has the task's size, clearing the queued states' marks is enough; a
// search that reaches few of many states stays that cheap. The queue's memory is never read before
// it is written.
template <typename TMark>
TMark* TSolver::PrepareMarks() {
    const size_t size = static_cast<size_t>(Task->StartState()) + 1;
    if (PathInQueue != 0) {  // the last path must outlive the queue's next use
        PathMoves.assign(Queue.Data(), Queue.Data() + PathInQueue);
        PathInQueue = 0;
    }
    const bool listed = MarksListed;
    MarksListed = false;  // until both tables are in place: an allocation may throw
    if (listed && MarkTable.EntryBytes() == sizeof(TMark) && MarkTable.Count() == size) {
        TMark* const marks = MarksAs<TMark>();
        for (size_t i = 0; i < QueueWrite; ++i) marks[static_cast<size_t>(Queue.Data()[i])] = 0;
    } else {
        // Gives back a larger task's memory, or that of another mark type, first.
        MarkTable.Reset(size, sizeof(TMark));
    }
    if (Queue.Capacity() > size) Queue.Reset();  // a larger task's queue
    QueueWrite = 0;
    GrowQueue(std::min<size_t>(size, 4096));
    MarksListed = true;
    return MarksAs<TMark>();
}

// Each state is queued at most once, so the queue never needs more than one entry per state; it
// grows as it fills, so a search that reaches few states takes little.
void TSolver::GrowQueue(size_t needed) {
    Queue.Grow(needed, static_cast<size_t>(Task->StartState()) + 1);
}

// A path kept in the queue stays: the queue's block shrinks to it, in place.
void TSolver::ReleaseSearchMemory() noexcept {
    MarkTable.Reset();
    Chunks.clear();
    QueueWrite = 0;
    MarksListed = false;
    if (PathInQueue == 0) {
        Queue.Reset();
        return;
    }
    Queue.ShrinkTo(PathInQueue);
}

// The marks leave with the layers: the next search starts from a fresh table.
TSolver::TSearchLayers TSolver::TakeLayers() noexcept {
    if (!Found || !MarksListed || QueueWrite == 0) return {};
    MarksListed = false;
    TSearchLayers layers;
    layers.Marks = std::move(MarkTable);
    layers.Queued = {Queue.Data(), QueueWrite};
    return layers;
}

template <typename TMark>
int32_t TSolver::PredecessorIn(const TMark* marks, int32_t x) const noexcept {
    if (x < 0 || static_cast<size_t>(x) >= MarkTable.Count()) return 0;
    const TMark mark = marks[static_cast<size_t>(x)];
    if (mark == 0) return 0;
    if (mark == std::numeric_limits<TMark>::max()) return Task->StartState();
    const int32_t v = Task->Moves()[mark - 1];
    return (x & 1) != 0 ? x - v : x + v;  // an odd index was reached by a move back
}

int32_t TSolver::Predecessor(int32_t x) const noexcept {
    switch (MarkTable.EntryBytes()) {
        case 1:
            return PredecessorIn(MarksAs<uint8_t>(), x);
        case 2:
            return PredecessorIn(MarksAs<uint16_t>(), x);
        case 4:
            return PredecessorIn(MarksAs<uint32_t>(), x);
        default:
            return 0;
    }
}

std::span<const int32_t> TSolver::Path() const noexcept {
    if (PathInQueue != 0) return {Queue.Data(), PathInQueue};
    return PathMoves;
}

std::vector<int32_t> TSolver::SolutionMoves() const {
    const std::span<const int32_t> path = Path();
    return {path.rbegin(), path.rend()};
}

// Of the chunks' lists only the pages the candidates filled are counted: the rest is never touched.
TSearchStats TSolver::Stats() const noexcept {
    return {Visited, Checks,
            MarkTable.Bytes() + (Queue.Capacity() + PathMoves.capacity()) * sizeof(int32_t) +
                CandidateBytes};
}

void TSolver::StartProgress() {
    LayerRead = 1;
    Layer = 0;
    LayerParity = Task->StartState() & 1;
    NextReport = std::chrono::steady_clock::now() + ReportInterval;
}

// The layer is found here rather than in the search loop, which then pays nothing for it: the
// queue between two reports is read once.
void TSolver::ReportProgress(size_t read, size_t write) {
    const auto now = std::chrono::steady_clock::now();
    if (now < NextReport) return;
    NextReport = now + ReportInterval;
    const int32_t* const queue = Queue.Data();
    for (; LayerRead < read; ++LayerRead) {
        const int32_t parity = queue[LayerRead] & 1;
        Layer += static_cast<uint32_t>(parity != LayerParity);
        LayerParity = parity;
    }
    Progress({write, Layer, Task->StateCount()});
}

// Tries every move on state s, whose boat lies at the starting bank when AtStart, in order, and
// queues the states it enters. True when the goal was entered, by move number goalMove.
template <bool AtStart, typename TMark>
bool TSolver::TryMoves(int32_t s, TMark* marks, size_t& write, size_t& goalMove) noexcept {
    int32_t* const queue = Queue.Data();
    return Task->Packed().ForEachEntry<AtStart>(
        s, Task->Moves().data(), Task->StartState(), [marks](int32_t t) { return marks[t] != 0; },
        [&](size_t i, int32_t t) {
            marks[t] = static_cast<TMark>(i + 1);
            queue[write++] = t;
            if (t != 0) return false;
            goalMove = i;
            return true;
        });
}

// Tries the moves on every state in queue order, as the plain search does, with the same
// verdicts: a state is entered when the move fits the bank the boat lies at, the state is not
// marked, and both banks obey the rules. Verdicts are computed, not cached in the marks: a mark
// would say "allowed" only for contents that passed the rules or for the start's, which is the
// far bank of the goal alone, so the outcome is the same.
template <typename TMark>
bool TSolver::Search(const TStopToken& stop) {
    TMark* const marks = PrepareMarks<TMark>();
    const size_t size = MarkTable.Count();
    const size_t moveCount = Task->Moves().size();
    const int32_t startState = Task->StartState();
    const int32_t* queue = Queue.Data();
    size_t read = 0;
    size_t write = 0;
    Queue.Data()[write++] = startState;  // the start is never tested against the rules
    marks[static_cast<size_t>(startState)] = std::numeric_limits<TMark>::max();
    size_t goalMove = 0;
    bool found = false;
    // The marks a state's moves lead to lie far apart in a large task, a few cache lines each;
    // asking early for the lines of a state some places ahead in the queue hides the wait. One
    // move per half line is enough to name every line.
    PrefetchMoves = PrefetchOffsets(Task->Moves(), sizeof(TMark));
    // Below a few megabytes the table stays in cache and asking costs more than it saves.
    const bool prefetch = PrefetchMoves.size() <= 16 && size * sizeof(TMark) > (4u << 20);
    const TMark* const marksData = marks;
    // The stop token and the clock are asked after about a million move checks rather than per
    // state, so that tasks with many moves answer as soon as tasks with few.
    constexpr int64_t ChecksBetweenTests = int64_t{1} << 20;
    const bool stoppable = stop.StopPossible();
    const bool watched = stoppable || Progress;
    if (Progress) StartProgress();
    int64_t checksUntilTest = ChecksBetweenTests;
    // Each worker's claims need a mark value of their own between the moves' and the start's.
    const size_t freeMarks = std::numeric_limits<TMark>::max() - 1 - moveCount;
    unsigned workers = static_cast<unsigned>(
        std::min<size_t>(Threads == 0 ? AvailableCores() : Threads, freeMarks));
    std::optional<TWorkerTeam> team;  // started once the queue holds enough states
    CandidatesPeak = 0;
    CandidateBytes = 0;
    TStepChooser chooser;
    // While the threads could take the steps but the search runs alone, it is timed by batches.
    constexpr uint32_t SerialBatch = 4096;
    uint32_t serialCount = 0;
    std::chrono::steady_clock::time_point serialSince;
    while (!found && read != write) {
        if (workers <= 1 || write - read < workers * ParallelFrom) {
            serialCount = 0;
        } else {
            if (!team) {
                if (!StartTeam(team, workers)) continue;  // the search goes on alone
                QueueWrite = write;
                if (!PrepareChunks(workers, std::max<size_t>(moveCount, CandidatesPerWorker))) {
                    FewerWorkers(team, workers);
                    continue;
                }
            }
            if (ParallelAlways || chooser.Parallel()) {
                if (stoppable && stop.StopRequested()) {
                    WasCancelled = true;
                    break;
                }
                if (Progress) ReportProgress(read, write);
                QueueWrite = write;  // the marks written so far stay listed if growing fails
                if (!GrowForStep(workers, read, write)) {
                    FewerWorkers(team, workers);
                    continue;
                }
                const auto begin = std::chrono::steady_clock::now();
                const size_t parentsFrom = read;
                found = ParallelStep(*team, marks, read, write, goalMove);
                chooser.Record(read - parentsFrom, std::chrono::steady_clock::now() - begin);
                serialCount = 0;
                queue = Queue.Data();
                continue;
            }
            if (serialCount++ == 0) {
                serialSince = std::chrono::steady_clock::now();
            } else if (serialCount == SerialBatch) {
                chooser.Record(SerialBatch - 1, std::chrono::steady_clock::now() - serialSince);
                serialCount = 0;
            }
        }
        if (watched && (checksUntilTest -= static_cast<int64_t>(moveCount) + 1) < 0) {
            checksUntilTest = ChecksBetweenTests;
            if (stoppable && stop.StopRequested()) {
                WasCancelled = true;
                break;
            }
            if (Progress) ReportProgress(read, write);
        }
        constexpr size_t Ahead = 12;
        if (prefetch && read + Ahead < write) {
            PrefetchEntries(marksData, static_cast<uint32_t>(queue[read + Ahead]), PrefetchMoves);
        }
        if (write + moveCount > Queue.Capacity() && Queue.Capacity() < size) {
            QueueWrite = write;  // the marks written so far stay listed if growing fails
            try {
                GrowQueue(std::min(size, write + moveCount));
            } catch (const std::bad_alloc&) {
                if (!team) throw;
                FewerWorkers(team, workers);  // what the threads hold makes room
                continue;
            }
            queue = Queue.Data();
        }
        const int32_t s = queue[read++];
        found = (s & 1) != 0 ? TryMoves<true>(s, marks, write, goalMove)
                             : TryMoves<false>(s, marks, write, goalMove);
    }
    QueueWrite = write;
    Visited = read;
    CandidateBytes = Chunks.size() * CandidatesPeak * sizeof(TCandidate);
    Chunks.clear();  // their touched pages go back with them
    Checks = found ? (read - 1) * moveCount + goalMove + 1 : read * moveCount;
    if (found) BuildPath();
    Found = found;
    return found;
}

// The parallel step. Every mark is read and written atomically (relaxed: the workers' meetings
// order the phases), and a mark above the last move's number and below the start's names the
// chunk that claimed the state in this step: chunk c writes MoveCount + 1 + c.
//
// 1. Claim: each worker tries the moves on its chunk's parents in queue order, as the serial
//    search would, and claims an unmarked state, or one claimed by a later chunk, for its own
//    chunk, listing it. It skips states marked by earlier steps and states claimed by its own
//    chunk (listed already) or an earlier one (whose first parent comes first in the queue).
// 2. Settle: each state is now claimed by the earliest chunk that enters it, which listed it;
//    that worker writes the move of its first entry as the state's mark and keeps the
//    candidate. Every other listing of it finds another chunk's claim or a move, and drops it.
// 3. Place: the kept states go onto the queue in chunk order, each chunk's in listing order:
//    the order in which the serial search queues them. Nothing beyond the goal is kept: the
//    states after it are unmarked again.
// So each step leaves the queue and the marks exactly as the serial search leaves them after the
// same parents.
template <bool AtStart, typename TMark>
TSolver::TCandidate* TSolver::Claim(int32_t s, TMark mine, TMark* marks,
                                    TCandidate* listed) const noexcept {
    constexpr TMark StartMark = std::numeric_limits<TMark>::max();
    const auto settled = [mine](TMark seen) {
        return seen != 0 && (seen <= mine || seen == StartMark);
    };
    Task->Packed().ForEachEntry<AtStart>(
        s, Task->Moves().data(), Task->StartState(),
        [&](int32_t t) { return settled(TAtomicMark<TMark>(marks[t]).Load()); },
        [&](size_t i, int32_t t) {
            TAtomicMark<TMark> mark(marks[t]);
            TMark seen = mark.Load();
            while (!settled(seen)) {
                if (mark.CompareExchangeWeak(seen, mine)) {
                    *listed++ = {t, static_cast<uint32_t>(i + 1)};
                    break;
                }
            }
            return false;
        });
    return listed;
}

template <typename TMark>
void TSolver::ExpandChunk(TChunk& chunk, TMark mine, TMark* marks) const noexcept {
    const int32_t* const queue = Queue.Data();
    TCandidate* const first = chunk.Candidates.Data();
    TCandidate* listed = first;
    const bool prefetch = PrefetchMoves.size() <= 16 && MarkTable.Bytes() > (4u << 20);
    constexpr size_t Ahead = 12;
    for (size_t at = chunk.Begin; at < chunk.End; ++at) {
        if (prefetch && at + Ahead < chunk.End) {
            PrefetchEntries(marks, static_cast<uint32_t>(queue[at + Ahead]), PrefetchMoves);
        }
        const int32_t s = queue[at];
        listed = (s & 1) != 0 ? Claim<true>(s, mine, marks, listed)
                              : Claim<false>(s, mine, marks, listed);
    }
    chunk.Found = static_cast<size_t>(listed - first);
}

template <typename TMark>
void TSolver::SettleChunk(TChunk& chunk, TMark mine, TMark* marks) noexcept {
    TCandidate* const listed = chunk.Candidates.Data();
    size_t kept = 0;
    chunk.Goal = SIZE_MAX;
    for (size_t k = 0; k < chunk.Found; ++k) {
        const TCandidate candidate = listed[k];
        TAtomicMark<TMark> mark(marks[candidate.State]);
        if (mark.Load() != mine) continue;
        mark.Store(static_cast<TMark>(candidate.Move));
        if (candidate.State == 0) chunk.Goal = kept;
        listed[kept++] = candidate;
    }
    chunk.Kept = kept;
}

// The threads' lists cost memory that one thread does not need: when it is short they are given
// back and the search goes on with fewer threads, down to one, with the same result.
bool TSolver::PrepareChunks(unsigned workers, size_t candidates) {
    try {
        Chunks.resize(workers);
        for (TChunk& chunk : Chunks) chunk.Candidates.Grow(candidates, candidates);
        return true;
    } catch (const std::bad_alloc&) {
        Chunks.clear();
        return false;
    }
}

void TSolver::FewerWorkers(std::optional<TWorkerTeam>& team, unsigned& workers) noexcept {
    team.reset();
    Chunks.clear();
    workers = std::max(1u, workers / 2);
}

size_t TSolver::StepParents(unsigned workers, size_t read, size_t write) const noexcept {
    const size_t moveCount = Task->Moves().size();
    const size_t perWorker =
        std::max<size_t>(1, CandidatesPerWorker / std::max<size_t>(moveCount, 1));
    return std::min(write - read, perWorker * workers);
}

// A parallel step may enter every move from each of its parents before it knows which it keeps,
// so its queue must have room for all of them, more than one thread ever asks for.
bool TSolver::GrowForStep(unsigned workers, size_t read, size_t write) {
    try {
        const size_t parents = StepParents(workers, read, write);
        GrowQueue(std::min(MarkTable.Count(), write + parents * Task->Moves().size()));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// One step over as many queued parents as the chunks' lists can take; true when the goal was
// queued, `read` then being just past its parent, as in the serial search.
template <typename TMark>
bool TSolver::ParallelStep(TWorkerTeam& team, TMark* marks, size_t& read, size_t& write,
                           size_t& goalMove) {
    const unsigned workers = team.Size();
    const size_t moveCount = Task->Moves().size();
    const size_t parents = StepParents(workers, read, write);  // GrowForStep made room for them
    for (unsigned c = 0; c < workers; ++c) {
        Chunks[c].Begin = read + parents * c / workers;
        Chunks[c].End = read + parents * (c + 1) / workers;
    }
    const size_t placeFrom = write;
    team.Run([&](unsigned worker) {
        TChunk& chunk = Chunks[worker];
        const auto mine = static_cast<TMark>(moveCount + 1 + worker);
        ExpandChunk(chunk, mine, marks);
        team.Sync();
        SettleChunk(chunk, mine, marks);
        team.Sync();
        size_t at = placeFrom;
        size_t keep = chunk.Kept;
        for (unsigned c = 0; c < workers; ++c) {
            if (c == worker) {
                if (chunk.Goal != SIZE_MAX) keep = chunk.Goal + 1;
                break;
            }
            if (Chunks[c].Goal != SIZE_MAX) {  // an earlier chunk reached the goal
                keep = 0;
                break;
            }
            at += Chunks[c].Kept;
        }
        const TCandidate* const listed = chunk.Candidates.Data();
        int32_t* const queue = Queue.Data();
        for (size_t k = 0; k < keep; ++k) queue[at + k] = listed[k].State;
        for (size_t k = keep; k < chunk.Kept; ++k) {
            TAtomicMark<TMark>(marks[listed[k].State]).Store(0);
        }
    });
    bool found = false;
    for (const TChunk& chunk : Chunks) {
        CandidatesPeak = std::max(CandidatesPeak, chunk.Found);
        if (found) continue;
        write += chunk.Goal != SIZE_MAX ? chunk.Goal + 1 : chunk.Kept;
        found = chunk.Goal != SIZE_MAX;
    }
    if (!found) {
        read += parents;
        return false;
    }
    // The goal is entered from the starting bank by the move that carries everything left there.
    goalMove = marks[0] - 1;
    const int32_t parent = Task->Moves()[goalMove];
    read =
        static_cast<size_t>(std::find(Queue.Data() + read, Queue.Data() + read + parents, parent) -
                            Queue.Data()) +
        1;
    return true;
}

uint64_t TSolver::MostBytes(const TTaskModel& task) noexcept {
    const size_t moveCount = task.Moves().size();
    const uint64_t markBytes = moveCount < std::numeric_limits<uint8_t>::max()    ? 1
                               : moveCount < std::numeric_limits<uint16_t>::max() ? 2
                                                                                  : 4;
    return (static_cast<uint64_t>(task.StartState()) + 1) * (markBytes + sizeof(int32_t));
}

bool TSolver::Solve(const TTaskModel& task, TStopToken stop) {
    WasCancelled = false;
    Found = false;
    if (stop.StopRequested()) {
        WasCancelled = true;
        return false;
    }
    Task = &task;
    const size_t moveCount = task.Moves().size();
    if (moveCount < std::numeric_limits<uint8_t>::max()) return Search<uint8_t>(stop);
    if (moveCount < std::numeric_limits<uint16_t>::max()) return Search<uint16_t>(stop);
    return Search<uint32_t>(stop);
}

// A short path is kept apart. A long one is written over the queue, whose states the search no
// longer needs: the path's states are queued states, so it always fits. The queue then no longer
// lists the marks, and the next search starts from a fresh table.
void TSolver::BuildPath() {
    PathMoves.clear();
    PathInQueue = 0;
    const size_t apart = std::max<size_t>(1024, QueueWrite / 8);
    int32_t* inQueue = nullptr;
    size_t length = 0;
    int32_t x = 0;
    do {
        const int32_t p = Predecessor(x);
        const int32_t move = p > x ? p - x : x - p;
        if (inQueue != nullptr) {
            inQueue[length++] = move;
        } else if (PathMoves.size() < apart) {
            PathMoves.push_back(move);
        } else {
            MarksListed = false;
            inQueue = Queue.Data();
            std::copy(PathMoves.begin(), PathMoves.end(), inQueue);
            length = PathMoves.size();
            std::vector<int32_t>().swap(PathMoves);  // its memory goes back
            inQueue[length++] = move;
        }
        x = p;
    } while (x != Task->StartState());
    if (inQueue != nullptr) PathInQueue = length;
}
