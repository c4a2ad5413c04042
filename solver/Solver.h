#pragma once

// The task model and its breadth-first search.
//
// State encoding: every arrangement is one integer in a mixed radix. Digit 0 (radix 2) is the
// boat, 1 while it lies at the starting bank; digit k (radix Count + 1, place value Weight) is
// how many of character k stand on the starting bank. StartState has every digit at its top,
// 0 is the goal. The same encoding describes one bank's contents: in state x the starting bank
// holds x and the far bank StartState - x (digit by digit, never borrowing). A move value is 1
// (the boat) plus the Weight of every passenger.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "solver/PackedTask.h"
#include "solver/TaskTypes.h"

class TSolver {
public:
    // Character table. Entry 0 is the boat, entries 1 to CharacterCount the characters in task
    // order, and entry CharacterCount + 1 the sentinel, whose Weight is 0: a name that is not
    // in the table is given its index, so it adds nothing to a load and is never on a bank.

    /// Empties the model and sets the boat entry.
    void BeginCharacters();
    /// Appends a character; a negative count is taken as 0.
    void AddCharacter(std::string name, int64_t count);
    /// Writes the sentinel and StartState. False when the task has more than MaxStates states;
    /// such a task must not be solved.
    bool EndCharacters();
    /// The product of (Count + 1) over the boat and all characters, saturated at 2^63.
    [[nodiscard]] uint64_t StateCount() const noexcept { return States; }
    /// Index of the first character named exactly `name` (byte for byte), else the sentinel's
    /// index. Valid once EndCharacters has run.
    [[nodiscard]] int32_t FindCharacter(std::string_view name) const noexcept;

    // Boat loads.

    /// Whether the load `value` holds fewer of character k than its Count. The sentinel (a
    /// name not in the table, such as the boatman) always boards; a character of Count 0 never.
    [[nodiscard]] bool CanBoard(int64_t value, int32_t k) const noexcept;
    /// Appends a move value unless an equal one is there already: a repeated load can never
    /// reach a state the first one did not, so the search is the same without it. A value that
    /// no load gives (the boat not crossing, or beyond StartState) is ignored.
    void AddMove(int64_t value);
    /// Expands one boat row of up to three seats, as AddRow does, wildcards written "*" or
    /// "(любой)". An empty seat ends the load.
    void AddLoad(int64_t value, std::string_view seat1, std::string_view seat2,
                 std::string_view seat3);
    /// Appends the loads of one boat row of any number of seats, each a character's index (the
    /// sentinel's for a name not in the table) or WildcardSeat. The loads come in the order in
    /// which a depth-first walk over the seats would first meet each, every seat boarding only
    /// while the load holds fewer of its character than its Count and every wildcard taking the
    /// characters in table order; each distinct load is produced once, so the cost grows with
    /// the number of distinct loads, not with the number of ways to seat them.
    void AddRow(std::span<const int32_t> seats);
    static constexpr int32_t WildcardSeat = -1;
    /// The rows given to AddRow and AddLoad since BeginCharacters, as seat lists.
    [[nodiscard]] const std::vector<std::vector<int32_t>>& BoatRows() const noexcept {
        return Rows;
    }

    /// The characters a wildcard may take: those whose Count is above 0, in table order.
    [[nodiscard]] const std::vector<int32_t>& BoardableCharacters() const noexcept {
        return Boardable;
    }

    void AddRule(const TRule& rule) { Rules.push_back(rule); }

    // Search.

    /// Whether no digit of `move` exceeds the same digit of the bank's contents.
    [[nodiscard]] bool Fits(int32_t bank, int32_t move) const noexcept;
    /// Whether bank contents `x` obey every rule. The contents of a state the last search
    /// reached count as allowed, the start's included, which is never tested.
    [[nodiscard]] bool IsAllowed(int32_t x) const;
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
    bool Solve(std::stop_token stop = {});
    /// Whether the last Solve was ended by a stop request.
    [[nodiscard]] bool Cancelled() const noexcept { return WasCancelled; }
    /// The moves of the last solution found, last move first: Path()[0] is the last crossing,
    /// Path().back() the first. Valid until the next Solve or ReleaseSearchMemory.
    [[nodiscard]] std::span<const int32_t> Path() const noexcept;
    /// After Solve, while the moves stay as they were: the state from which state `x` was
    /// first reached; StartState for the start itself, 0 for a state the search did not reach.
    [[nodiscard]] int32_t Predecessor(int32_t x) const noexcept;
    /// Gives back the per-state tables of the last search; the path stays readable.
    void ReleaseSearchMemory() noexcept;
    /// Forgets the last path: Path() is empty until the next solution.
    void ClearPath() noexcept;
    /// The passengers of a move in table order, each name followed by one blank.
    [[nodiscard]] std::string LoadText(int32_t move) const;

    [[nodiscard]] int32_t CharacterCount() const noexcept {
        return static_cast<int32_t>(Characters.size()) - 2;
    }
    [[nodiscard]] int32_t PathLength() const noexcept {
        return static_cast<int32_t>(Path().size());
    }

    // What the last search did, for measurements.

    /// States taken off the queue.
    [[nodiscard]] uint64_t StatesVisited() const noexcept { return Visited; }
    /// Pairs of a state taken off the queue and a move value tried on it.
    [[nodiscard]] uint64_t MoveChecks() const noexcept { return Checks; }
    /// Bytes held for the per-state tables and the path: marks, queue and a path kept apart.
    [[nodiscard]] size_t SearchBytes() const noexcept {
        return MarkCount * static_cast<size_t>(MarkBytes) +
               (QueueCapacity + PathMoves.capacity()) * sizeof(int32_t);
    }

    std::vector<TCharacter> Characters;  ///< boat, characters, sentinel
    int32_t StartState = 1;
    /// Move values in the order they are tried; each odd (the boat crosses) and at most
    /// StartState, as AddMove keeps them: the search reads predecessors back through them.
    std::vector<int32_t> Moves;
    std::vector<TRule> Rules;

private:
    template <typename TMark>
    bool Search(const std::stop_token& stop);
    template <bool AtStart, typename TMark>
    [[nodiscard]] bool TryMoves(int32_t s, TMark* marks, size_t& write, size_t& goalMove) noexcept;
    template <typename TMark>
    TMark* PrepareMarks();
    void GrowQueue(size_t needed);
    template <typename TMark>
    [[nodiscard]] TMark* MarksAs() const noexcept {
        return static_cast<TMark*>(MarkTable.get());
    }
    template <typename TMark>
    [[nodiscard]] int32_t PredecessorIn(const TMark* marks, int32_t x) const noexcept;
    void BuildPath();

    void AddRow(std::span<const int32_t> seats, int64_t value);
    void AddWildcardLoads(int64_t value, const std::vector<int64_t>& room, int64_t wildcards);

    uint64_t States = 2;
    std::vector<std::vector<int32_t>> Rows;
    struct TNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, int32_t, TNameHash, std::equal_to<>> NameIndex;
    std::unordered_set<int64_t> MoveSet;
    std::vector<int32_t> Boardable;
    struct TFreeMemory {
        void operator()(void* memory) const noexcept { std::free(memory); }
    };
    // Marks of the last search, one per state index: 0 while not reached, then the number
    // (from 1) of the move that first reached it, or the type's largest value for the start;
    // the predecessor follows from the move, as a move from the starting bank leaves an even
    // index. Only the narrowest type that numbers every move is used (MarkBytes), so a task of
    // fewer than 255 moves needs one byte per state.
    std::unique_ptr<void, TFreeMemory> MarkTable;
    size_t MarkCount = 0;
    int MarkBytes = 0;
    /// Every state queued by the last search, in order: also the list of the marks it wrote.
    std::unique_ptr<int32_t, TFreeMemory> Queue;
    size_t QueueCapacity = 0;
    size_t QueueWrite = 0;
    bool MarksListed = false;        ///< whether Queue[0, QueueWrite) lists every nonzero mark
    std::vector<int32_t> PathMoves;  ///< the last path, when it is kept apart from the queue
    size_t PathInQueue = 0;          ///< the last path's length when the queue holds it, else 0
    uint64_t Visited = 0;
    uint64_t Checks = 0;
    bool WasCancelled = false;
    TPackedTask Packed;
    std::vector<int32_t> PrefetchMoves;
};
