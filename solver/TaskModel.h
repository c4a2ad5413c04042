#pragma once

// A task takes five forms on its way from the editor to the search, each made from the one
// before it and never looked back on:
// 1. TTaskSheet (TaskSheet.h): the three tables' cells as typed, in code page 1251; what task
//    files hold and what the desktop program's grids show.
// 2. TTaskSource (TaskSource.h): ReadSheet's entries, cells trimmed, rows without their key
//    cells skipped, each seat a name, a wildcard or the boatman; the last form that knows how
//    a seat is spelt.
// 3. TTaskTables (TaskTables.h): FillTables' numbers: characters with counts and place values,
//    the move values of the boat rows, rules by character index.
// 4. TTaskModel (this header): made once from the tables, read-only; what the analyses read.
// 5. TPackedTask (PackedTask.h): the model's bit-field form, in which the search tests a move
//    and the rules with a few integer operations.
//
// A task as the search and every analysis read it: built once from the tables a reader filled,
// read-only afterwards. It speaks in the encoding of TaskTables.h: a state is one integer (digit
// 0 the boat, 1 while it lies at the starting bank; digit k how many of character k stand on the
// starting bank), StartState has everything on the starting bank, 0 is the goal, and a move
// value is 1 plus the Weight of every passenger. Names are byte strings as the task holds them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solver/PackedTask.h"
#include "solver/TaskTables.h"

enum class TBank : uint8_t { Start, Far };

/// A rule broken by a state: its index in Rules() (task order) and the bank that breaks it.
struct TBreach {
    int32_t Rule = 0;
    TBank Bank = TBank::Start;
    bool operator==(const TBreach&) const = default;
};

/// One crossing out of a state: the move's index in Moves() and the state it leads to.
struct TCrossing {
    int32_t Move = 0;
    int32_t Next = 0;
    bool operator==(const TCrossing&) const = default;
};

class TTaskModel {
public:
    /// Takes over the character table, the moves, the boat rows and the rules of complete
    /// tables (EndCharacters having succeeded).
    explicit TTaskModel(TTaskTables tables);
    /// A copy with different moves or rules, for repairs: the same characters.
    [[nodiscard]] TTaskModel WithRules(std::vector<TRule> rules) const;
    /// A copy whose moves are those of the given boat rows (seat lists as TTaskTables::AddRow
    /// takes them).
    [[nodiscard]] TTaskModel WithRows(const std::vector<std::vector<int32_t>>& rows) const;

    // The task.

    [[nodiscard]] int32_t CharacterCount() const noexcept { return Count; }
    /// Entry 0 is the boat, 1 to CharacterCount() the characters, CharacterCount() + 1 the
    /// sentinel (Weight 0) that names not in the table get.
    [[nodiscard]] const TCharacter& Character(int32_t k) const { return Characters[k]; }
    /// Index of the first character named exactly `name`, else the sentinel's.
    [[nodiscard]] int32_t FindCharacter(std::string_view name) const noexcept;
    [[nodiscard]] uint64_t StateCount() const noexcept { return States; }
    [[nodiscard]] int32_t StartState() const noexcept { return Start; }
    /// Distinct move values in the order the search tries them.
    [[nodiscard]] std::span<const int32_t> Moves() const noexcept { return MoveValues; }
    /// The boat rows the moves came from, each a list of seats as TTaskTables::AddRow takes them.
    [[nodiscard]] const std::vector<std::vector<int32_t>>& Rows() const noexcept {
        return BoatRows;
    }
    [[nodiscard]] std::span<const TRule> Rules() const noexcept { return RuleList; }

    // Operations on states.

    /// How many of character k (0: the boat) bank contents `x` hold; 0 for the sentinel.
    [[nodiscard]] int64_t Digit(int32_t x, int32_t k) const noexcept;
    /// Whether the boat lies at the starting bank in `state`.
    [[nodiscard]] static bool BoatAtStart(int32_t state) noexcept { return (state & 1) != 0; }
    /// The contents of the bank at which the boat lies.
    [[nodiscard]] int32_t BoatBank(int32_t state) const noexcept {
        return BoatAtStart(state) ? state : Start - state;
    }
    /// Digits 0 (the boat) to CharacterCount() of a state or move value: for a state, the
    /// starting bank's contents; for a move value, the load, digit 0 being 1.
    [[nodiscard]] std::vector<int64_t> Digits(int64_t value) const;
    /// Whether no digit of `move` exceeds the same digit of bank contents `bank`.
    [[nodiscard]] bool Fits(int32_t bank, int32_t move) const noexcept;
    /// Whether bank contents `x` break `rule`.
    [[nodiscard]] bool Breaks(const TRule& rule, int32_t x) const noexcept {
        return BreaksRule(rule.Kind, Digit(x, rule.First), Digit(x, rule.Second),
                          Digit(x, rule.Neutralizer));
    }
    /// The first rule, in task order, that bank contents `x` break; std::nullopt when none.
    [[nodiscard]] std::optional<int32_t> BrokenRule(int32_t x) const noexcept;
    /// Whether bank contents `x` obey every rule.
    [[nodiscard]] bool IsAllowed(int32_t x) const noexcept { return !BrokenRule(x); }
    /// The first rule a state breaks, the starting bank checked first (all its rules), then the
    /// far bank. The start's arrangement (everything on one bank with the boat) breaks nothing:
    /// the search starts there whatever the rules say, so StartState and 0 have no breach.
    [[nodiscard]] std::optional<TBreach> Breach(int32_t state) const noexcept;
    /// The state after `move` crosses from `state`, or std::nullopt when the load is not on the
    /// boat's bank or `move` is no load (even, or beyond StartState). Legality of the result is
    /// not checked.
    [[nodiscard]] std::optional<int32_t> Cross(int32_t state, int64_t move) const noexcept;
    /// The start and the state after each move, `moves` taken in order: moves.size() + 1
    /// states; std::nullopt when a move does not fit the bank the boat is at.
    [[nodiscard]] std::optional<std::vector<int32_t>> StatesAlong(
        std::span<const int32_t> moves) const;
    /// Calls `visit` with each crossing out of `state` that leads to a legal state, in move
    /// order. One subtraction tests whether a load is on the boat's bank.
    template <typename TVisit>
    void ForEachCrossing(int32_t state, TVisit&& visit) const {
        const auto entered = [&](size_t i, int32_t next) {
            visit(TCrossing{static_cast<int32_t>(i), next});
            return false;
        };
        const auto none = [](int32_t) { return false; };
        if (BoatAtStart(state)) {
            PackedForm.ForEachEntry<true>(state, MoveValues.data(), Start, none, entered);
        } else {
            PackedForm.ForEachEntry<false>(state, MoveValues.data(), Start, none, entered);
        }
    }
    /// Calls `visit(k, n)` for each character k that a move carries, n of it (n > 0), in table
    /// order. Only characters of Count above 0 are looked at, and the walk ends with the last
    /// passenger, so characters that never travel cost nothing.
    template <typename TVisit>
    void ForEachPassenger(int64_t move, TVisit&& visit) const {
        int64_t rest = move / 2;
        for (auto k = Travellers.begin(); rest > 0 && k != Travellers.end(); ++k) {
            const int64_t radix = Characters[static_cast<size_t>(*k)].Count + 1;
            if (const int64_t n = rest % radix; n > 0) visit(*k, n);
            rest /= radix;
        }
    }
    /// How many of each character a move carries, a per-character list (TaskTables.h): element
    /// 0 is 1, the boat.
    [[nodiscard]] std::vector<int64_t> Passengers(int32_t move) const;
    /// The move value of a load given as a per-character list (TaskTables.h; element 0, the
    /// boat, is not read; missing elements are 0), or std::nullopt when a count is negative or
    /// above the character's Count.
    [[nodiscard]] std::optional<int32_t> MoveOf(std::span<const int64_t> passengers) const;
    /// The index in Moves() of a move value, or -1.
    [[nodiscard]] int32_t MoveIndex(int32_t move) const noexcept;
    /// The passengers of a move in table order, each name followed by one blank.
    [[nodiscard]] std::string LoadText(int32_t move) const;

    /// The searches' packed form of the task.
    [[nodiscard]] const TPackedTask& Packed() const noexcept { return PackedForm; }

private:
    void IndexMoves();

    std::vector<TCharacter> Characters;
    std::vector<int32_t> Travellers;  ///< the characters of Count above 0, in table order
    int32_t Count = 0;
    uint64_t States = 2;
    int32_t Start = 1;
    std::vector<int32_t> MoveValues;
    std::vector<std::vector<int32_t>> BoatRows;
    std::vector<TRule> RuleList;
    TTaskTables::TNameIndex Names;
    std::vector<std::pair<int32_t, int32_t>> MoveIndexes;  ///< (value, index), by value
    TPackedTask PackedForm;
};
