#include "solver/Solver.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include "solver/TaskSheet.h"

namespace {

constexpr int64_t SaturatedStates = int64_t{1} << 62;

bool IsWildcard(std::string_view seat) { return seat == "*" || seat == AnySeat(); }

}  // namespace

void TSolver::BeginCharacters() {
    NameIndex.clear();
    Characters.assign(2, TCharacter{});
    Characters[0].Count = 1;
    Characters[0].Weight = 1;
    States = 2;
    StartState = 1;
    Moves.clear();
    MoveSet.clear();
    Rules.clear();
    Rows.clear();
}

void TSolver::AddCharacter(std::string name, int64_t count) {
    count = std::clamp<int64_t>(count, 0, SaturatedStates);
    TCharacter& entry = Characters.back();  // the sentinel's slot takes the new character
    entry.Name = std::move(name);
    entry.Count = count;
    entry.Weight = static_cast<int64_t>(States);
    const uint64_t radix = static_cast<uint64_t>(count) + 1;
    States = States > SaturatedStates / radix ? SaturatedStates : States * radix;
    Characters.emplace_back();
}

bool TSolver::EndCharacters() {
    Characters.back() = TCharacter{};  // the sentinel: Weight 0
    NameIndex.clear();
    if (States > MaxStates) return false;
    StartState = static_cast<int32_t>(States - 1);
    Boardable.clear();
    NameIndex.clear();
    for (int32_t k = 1; k <= CharacterCount(); ++k) {
        if (Characters[k].Count > 0) Boardable.push_back(k);
        NameIndex.try_emplace(Characters[k].Name, k);  // the first of equal names wins
    }
    return true;
}

int32_t TSolver::FindCharacter(std::string_view name) const noexcept {
    const auto found = NameIndex.find(name);
    return found == NameIndex.end() ? CharacterCount() + 1 : found->second;
}

bool TSolver::CanBoard(int64_t value, int32_t k) const noexcept {
    if (k > CharacterCount()) return true;
    const TCharacter& entry = Characters[k];
    return (value / entry.Weight) % (entry.Count + 1) < entry.Count;
}

void TSolver::AddMove(int64_t value) {
    if (value % 2 != 1 || value > StartState) return;
    if (MoveSet.insert(value).second) Moves.push_back(static_cast<int32_t>(value));
}

void TSolver::AddLoad(int64_t value, std::string_view seat1, std::string_view seat2,
                      std::string_view seat3) {
    int32_t seats[3];
    size_t count = 0;
    for (const std::string_view seat : {seat1, seat2, seat3}) {
        if (seat.empty()) break;
        seats[count++] = IsWildcard(seat) ? WildcardSeat : FindCharacter(seat);
    }
    AddRow(std::span(seats, count), value);
}

// A walk over the seats meets a load only when its counts stay within the characters' counts,
// whatever the order of the seats, so a row's loads are its named seats plus every multiset of
// wildcard choices that fits beside them. The walk meets each multiset first in its sorted order,
// and those first meetings come in lexicographic order of the sorted choices: as many of the
// first boardable character as fit, then fewer, and so on down the table.
void TSolver::AddRow(std::span<const int32_t> seats) { AddRow(seats, 1); }

void TSolver::AddRow(std::span<const int32_t> seats, int64_t value) {
    Rows.emplace_back(seats.begin(), seats.end());
    const int32_t count = CharacterCount();
    std::vector<int64_t> named(static_cast<size_t>(count) + 1, 0);
    int64_t wildcards = 0;
    for (const int32_t k : seats) {
        if (k == WildcardSeat) {
            ++wildcards;
        } else if (k >= 1 && k <= count) {
            ++named[static_cast<size_t>(k)];
        }
    }
    for (int32_t k = 1; k <= count; ++k) {
        const int64_t n = named[static_cast<size_t>(k)];
        if (n > Characters[static_cast<size_t>(k)].Count) return;  // a named seat cannot board
        value += n * Characters[static_cast<size_t>(k)].Weight;
    }
    // Room left beside the named seats for each boardable character, in table order.
    std::vector<int64_t> room;
    room.reserve(Boardable.size());
    int64_t total = 0;
    for (const int32_t k : Boardable) {
        room.push_back(Characters[static_cast<size_t>(k)].Count - named[static_cast<size_t>(k)]);
        total += room.back();
    }
    if (wildcards > total) return;
    AddWildcardLoads(value, room, wildcards);
}

// Chooses how many wildcards go to each boardable character, most first, keeping only choices
// after which the remaining wildcards still fit the room of the characters further down, so that
// every step leads to a load. The recursion is one level per boardable character (at most 31).
void TSolver::AddWildcardLoads(int64_t value, const std::vector<int64_t>& room, int64_t wildcards) {
    std::vector<int64_t> roomAfter(room.size() + 1, 0);
    for (size_t j = room.size(); j-- > 0;) roomAfter[j] = roomAfter[j + 1] + room[j];
    auto walk = [&](auto&& self, size_t j, int64_t v, int64_t left) -> void {
        if (left == 0 || j == room.size()) {
            AddMove(v);
            return;
        }
        const int64_t weight = Characters[static_cast<size_t>(Boardable[j])].Weight;
        const int64_t most = std::min(room[j], left);
        const int64_t fewest = std::max<int64_t>(0, left - roomAfter[j + 1]);
        for (int64_t m = most; m >= fewest; --m) self(self, j + 1, v + m * weight, left - m);
    };
    walk(walk, 0, value, wildcards);
}

bool TSolver::Fits(int32_t bank, int32_t move) const noexcept {
    const int32_t count = CharacterCount();
    for (int32_t k = 0; k <= count; ++k) {
        const auto radix = static_cast<int32_t>(Characters[k].Count + 1);
        if (move % radix > bank % radix) return false;
        bank /= radix;
        move /= radix;
    }
    return true;
}

bool TSolver::IsAllowed(int32_t x) const {
    if (Predecessor(x) != 0) return true;  // a reached state's contents passed when reached
    const int32_t count = CharacterCount();
    std::vector<int64_t> digits(Characters.size(), 0);  // the sentinel's digit stays 0
    int64_t rest = x;
    for (int32_t k = 0; k <= count; ++k) {
        const int64_t radix = Characters[k].Count + 1;
        digits[k] = rest % radix;
        rest /= radix;
    }
    for (const TRule& rule : Rules) {
        const int64_t first = digits[rule.First];
        const int64_t second = digits[rule.Second];
        const bool broken = rule.Kind == 0
                                ? first > 0 && second > 0 && digits[rule.Neutralizer] == 0
                            : rule.Kind == 1 ? first > 0 && second > first
                                             : false;
        if (broken) return false;
    }
    return true;
}

// The marks table is sized to the task once per solve, from memory the system hands out zeroed
// (calloc takes fresh pages for a large table), so a table of 2^31 marks costs only the pages a
// search writes. A search writes marks only for the states it queues, so when the table already
// has the task's size, clearing the queued states' marks is enough; a search that reaches few of
// many states stays that cheap. The queue's memory is never read before it is written.
template <typename TMark>
TMark* TSolver::PrepareMarks() {
    const size_t size = static_cast<size_t>(StartState) + 1;
    if (PathInQueue != 0) {  // the last path must outlive the queue's next use
        PathMoves.assign(Queue.get(), Queue.get() + PathInQueue);
        PathInQueue = 0;
    }
    const bool listed = MarksListed;
    MarksListed = false;  // until both tables are in place: an allocation may throw
    if (listed && MarkBytes == sizeof(TMark) && MarkCount == size) {
        TMark* const marks = MarksAs<TMark>();
        for (size_t i = 0; i < QueueWrite; ++i) marks[static_cast<size_t>(Queue.get()[i])] = 0;
    } else {
        MarkTable.reset();  // give back a larger task's memory, or that of another mark type
        MarkCount = 0;
        MarkBytes = 0;
        MarkTable.reset(std::calloc(size, sizeof(TMark)));
        if (!MarkTable) throw std::bad_alloc();
        MarkCount = size;
        MarkBytes = sizeof(TMark);
    }
    if (QueueCapacity > size) {  // a larger task's queue
        Queue.reset();
        QueueCapacity = 0;
    }
    QueueWrite = 0;
    GrowQueue(std::min<size_t>(size, 4096));
    MarksListed = true;
    return MarksAs<TMark>();
}

// Each state is queued at most once, so the queue never needs more than one entry per state; it
// grows as it fills, by doubling, so a search that reaches few states takes little. Large blocks
// grow by remapping their pages, without a copy.
void TSolver::GrowQueue(size_t needed) {
    if (needed <= QueueCapacity) return;
    const size_t size = static_cast<size_t>(StartState) + 1;
    const size_t capacity = std::min(size, std::max(needed, QueueCapacity * 2));
    void* const grown = std::realloc(Queue.get(), capacity * sizeof(int32_t));
    if (grown == nullptr) throw std::bad_alloc();
    (void)Queue.release();  // realloc has taken it
    Queue.reset(static_cast<int32_t*>(grown));
    QueueCapacity = capacity;
}

// A path kept in the queue stays: the queue's block shrinks to it, in place.
void TSolver::ReleaseSearchMemory() noexcept {
    MarkTable.reset();
    MarkCount = 0;
    MarkBytes = 0;
    QueueWrite = 0;
    MarksListed = false;
    if (PathInQueue == 0) {
        Queue.reset();
        QueueCapacity = 0;
        return;
    }
    void* const shrunk = std::realloc(Queue.get(), PathInQueue * sizeof(int32_t));
    if (shrunk != nullptr) {
        (void)Queue.release();  // realloc has taken it
        Queue.reset(static_cast<int32_t*>(shrunk));
        QueueCapacity = PathInQueue;
    }
}

void TSolver::ClearPath() noexcept {
    PathMoves.clear();
    PathInQueue = 0;
}

template <typename TMark>
int32_t TSolver::PredecessorIn(const TMark* marks, int32_t x) const noexcept {
    if (x < 0 || static_cast<size_t>(x) >= MarkCount) return 0;
    const TMark mark = marks[static_cast<size_t>(x)];
    if (mark == 0) return 0;
    if (mark == std::numeric_limits<TMark>::max()) return StartState;
    const int32_t v = Moves[mark - 1];
    return (x & 1) != 0 ? x - v : x + v;  // an odd index was reached by a move back
}

int32_t TSolver::Predecessor(int32_t x) const noexcept {
    switch (MarkBytes) {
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
    if (PathInQueue != 0) return {Queue.get(), PathInQueue};
    return PathMoves;
}

// Tries every move on state s, whose boat lies at the starting bank when AtStart, in order, and
// queues the states it enters. True when the goal was entered, by move number goalMove.
template <bool AtStart, typename TMark>
bool TSolver::TryMoves(int32_t s, TMark* marks, size_t& write, size_t& goalMove) noexcept {
    const uint64_t packed = Packed.Pack(s);
    const uint64_t guards = Packed.Guards;
    const uint64_t bank = (AtStart ? packed : Packed.Start - packed) | guards;
    const size_t moveCount = Moves.size();
    const int32_t* const moves = Moves.data();
    const uint64_t* const packedMoves = Packed.Moves.data();
    int32_t* const queue = Queue.get();
    for (size_t i = 0; i < moveCount; ++i) {
        if (((bank - packedMoves[i]) & guards) != guards) continue;
        const int32_t t = AtStart ? s - moves[i] : s + moves[i];
        if (marks[t] != 0) continue;
        const uint64_t next = AtStart ? packed - packedMoves[i] : packed + packedMoves[i];
        if (!Packed.Obeys(next)) continue;
        if (t != 0 && !Packed.Obeys(Packed.Start - next)) continue;
        marks[t] = static_cast<TMark>(i + 1);
        queue[write++] = t;
        if (t == 0) {
            goalMove = i;
            return true;
        }
    }
    return false;
}

// Tries the moves on every state in queue order, as the plain search does, with the same
// verdicts: a state is entered when the move fits the bank the boat lies at, the state is not
// marked, and both banks obey the rules. Verdicts are computed, not cached in the marks: a mark
// would say "allowed" only for contents that passed the rules or for the start's, which is the
// far bank of the goal alone, so the outcome is the same.
template <typename TMark>
bool TSolver::Search(const std::stop_token& stop) {
    TMark* const marks = PrepareMarks<TMark>();
    const size_t size = MarkCount;
    const size_t moveCount = Moves.size();
    const int32_t* queue = Queue.get();
    size_t read = 0;
    size_t write = 0;
    Queue.get()[write++] = StartState;  // the start is never tested against the rules
    marks[static_cast<size_t>(StartState)] = std::numeric_limits<TMark>::max();
    size_t goalMove = 0;
    bool found = false;
    // The marks a state's moves lead to lie far apart in a large task, a few cache lines each;
    // asking early for the lines of a state some places ahead in the queue hides the wait. One
    // move per half line is enough to name every line.
    PrefetchMoves.clear();
    {
        std::vector<int32_t> sorted = Moves;
        std::sort(sorted.begin(), sorted.end());
        constexpr int32_t HalfLine = 32 / sizeof(TMark);
        for (const int32_t v : sorted) {
            if (PrefetchMoves.empty() || v - PrefetchMoves.back() >= HalfLine) {
                PrefetchMoves.push_back(v);
            }
        }
    }
    // Below a few megabytes the table stays in cache and asking costs more than it saves.
    const bool prefetch = PrefetchMoves.size() <= 16 && size * sizeof(TMark) > (4u << 20);
    const TMark* const marksData = marks;
    // The stop token is asked after about a million move checks rather than per state, so that
    // tasks with many moves answer as soon as tasks with few.
    constexpr int64_t ChecksBetweenStopTests = int64_t{1} << 20;
    const bool stoppable = stop.stop_possible();
    int64_t checksUntilStopTest = ChecksBetweenStopTests;
    while (!found && read != write) {
        if (stoppable && (checksUntilStopTest -= static_cast<int64_t>(moveCount) + 1) < 0) {
            checksUntilStopTest = ChecksBetweenStopTests;
            if (stop.stop_requested()) {
                WasCancelled = true;
                break;
            }
        }
        constexpr size_t Ahead = 12;
        if (prefetch && read + Ahead < write) {
            const int32_t ahead = queue[read + Ahead];
            if ((ahead & 1) != 0) {
                for (const int32_t v : PrefetchMoves) __builtin_prefetch(marksData + (ahead - v));
            } else {
                for (const int32_t v : PrefetchMoves) __builtin_prefetch(marksData + (ahead + v));
            }
        }
        if (write + moveCount > QueueCapacity && QueueCapacity < size) {
            QueueWrite = write;  // the marks written so far stay listed if growing fails
            GrowQueue(std::min(size, write + moveCount));
            queue = Queue.get();
        }
        const int32_t s = queue[read++];
        found = (s & 1) != 0 ? TryMoves<true>(s, marks, write, goalMove)
                             : TryMoves<false>(s, marks, write, goalMove);
    }
    QueueWrite = write;
    Visited = read;
    Checks = found ? (read - 1) * moveCount + goalMove + 1 : read * moveCount;
    if (found) BuildPath();
    return found;
}

bool TSolver::Solve(std::stop_token stop) {
    WasCancelled = false;
    if (stop.stop_requested()) {
        WasCancelled = true;
        return false;
    }
    Packed.Prepare(Characters, StartState, Moves, Rules);
    const size_t moveCount = Moves.size();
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
            inQueue = Queue.get();
            std::copy(PathMoves.begin(), PathMoves.end(), inQueue);
            length = PathMoves.size();
            std::vector<int32_t>().swap(PathMoves);  // its memory goes back
            inQueue[length++] = move;
        }
        x = p;
    } while (x != StartState);
    if (inQueue != nullptr) PathInQueue = length;
}

std::string TSolver::LoadText(int32_t move) const {
    std::string text;
    int64_t rest = move / 2;
    for (int32_t k = 1; k <= CharacterCount(); ++k) {
        const int64_t radix = Characters[k].Count + 1;
        for (int64_t n = rest % radix; n > 0; --n) {
            text += Characters[k].Name;
            text += ' ';
        }
        rest /= radix;
    }
    return text;
}
