#pragma once

// The tables a reader fills to state a task: characters, the loads of the boat rows, rules.
// A TTaskModel is made from them once they are complete; they do no searching.
//
// State encoding: every arrangement is one integer in a mixed radix. Digit 0 (radix 2) is the
// boat, 1 while it lies at the starting bank; digit k (radix Count + 1, place value Weight) is
// how many of character k stand on the starting bank. StartState has every digit at its top,
// 0 is the goal. The same encoding describes one bank's contents: in state x the starting bank
// holds x and the far bank StartState - x (digit by digit, never borrowing). A move value is 1
// (the boat) plus the Weight of every passenger.
//
// Per-character lists: wherever a list holds something of each character (its digits, a load's
// counts, the names to show), element k belongs to character k, counted from 1 as in the
// character table, and element 0 to the boat: its digit in a state or a move (1 when the boat
// crosses), an empty name, or 0 where the boat has nothing to give. Such a list has
// CharacterCount() + 1 elements.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "solver/TaskTypes.h"

class TTaskTables {
public:
    TTaskTables() { BeginCharacters(); }

    // Character table. Entry 0 is the boat, entries 1 to CharacterCount the characters in task
    // order, and entry CharacterCount + 1 the sentinel, whose Weight is 0: a name that is not
    // in the table is given its index, so it adds nothing to a load and is never on a bank.

    /// Empties the tables and sets the boat entry.
    void BeginCharacters();
    /// Appends a character; a negative count is taken as 0.
    void AddCharacter(std::string name, int64_t count);
    /// Writes the sentinel and StartState. False when the task has more than MaxStates states;
    /// such a task must not be solved, and no loads may be added.
    bool EndCharacters();
    /// The product of (Count + 1) over the boat and all characters, saturated at 2^62.
    [[nodiscard]] uint64_t StateCount() const noexcept { return States; }
    /// Index of the first character named exactly `name` (byte for byte), else the sentinel's
    /// index. Valid once EndCharacters has run.
    [[nodiscard]] int32_t FindCharacter(std::string_view name) const noexcept;

    // Boat loads.

    /// Appends a move value unless an equal one is there already: a repeated load can never
    /// reach a state the first one did not, so the search is the same without it. A value that
    /// no load gives (the boat not crossing, or beyond StartState) is ignored.
    void AddMove(int64_t value);
    /// Appends the loads of one boat row of any number of seats, each a character's index (the
    /// sentinel's for a name not in the table) or WildcardSeat. The loads come in the order in
    /// which a depth-first walk over the seats would first meet each, every seat boarding only
    /// while the load holds fewer of its character than its Count and every wildcard taking the
    /// characters in table order; each distinct load is produced once, so the cost grows with
    /// the number of distinct loads, not with the number of ways to seat them.
    void AddRow(std::span<const int32_t> seats);
    static constexpr int32_t WildcardSeat = -1;

    void AddRule(const TRule& rule) { RuleList.push_back(rule); }

    // What the tables hold.

    [[nodiscard]] int32_t CharacterCount() const noexcept {
        return static_cast<int32_t>(CharacterList.size()) - 2;
    }
    /// The boat, the characters, the sentinel.
    [[nodiscard]] std::span<const TCharacter> Characters() const noexcept { return CharacterList; }
    [[nodiscard]] int32_t StartState() const noexcept { return Start; }
    /// Move values in the order the search tries them; each odd (the boat crosses) and at most
    /// StartState.
    [[nodiscard]] std::span<const int32_t> Moves() const noexcept { return MoveList; }
    [[nodiscard]] std::span<const TRule> Rules() const noexcept { return RuleList; }
    /// The rows given to AddRow since BeginCharacters, as seat lists.
    [[nodiscard]] const std::vector<std::vector<int32_t>>& BoatRows() const noexcept {
        return Rows;
    }

private:
    friend class TTaskModel;  // takes the tables over whole

    void AddRow(std::span<const int32_t> seats, int64_t value);
    void AddWildcardLoads(int64_t value, const std::vector<int64_t>& room, int64_t wildcards);

    struct TNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    using TNameIndex = std::unordered_map<std::string, int32_t, TNameHash, std::equal_to<>>;

    std::vector<TCharacter> CharacterList{2};
    uint64_t States = 2;
    int32_t Start = 1;
    std::vector<int32_t> MoveList;
    std::unordered_set<int64_t> MoveSet;
    std::vector<TRule> RuleList;
    std::vector<std::vector<int32_t>> Rows;
    TNameIndex NameIndex;
    std::vector<int32_t> Boardable;  ///< characters of Count above 0, in table order
};
