/*
 * Answers questions about a finished task by mixed-radix arithmetic on single integers: a bank's
 * contents and a boat load are both numbers whose digits count the boat and each character. The
 * starting bank is the state itself and the far bank is Start minus it, so one set of digit tests
 * serves both. Crossings, rule checks and conversions between move values and passenger lists all
 * build on those digits. The two copying methods swap rules or moves and then rebuild what is
 * derived from them.
 */
#include "solver/TaskModel.h"

#include <algorithm>

// Count is taken from the member Characters, as the table's own list has already been moved from;
// Characters must therefore stay declared before Count. The 2 leaves out the boat and the
// sentinel.
TTaskModel::TTaskModel(TTaskTables tables)
    : Characters(std::move(tables.CharacterList)),
      Travellers(std::move(tables.Boardable)),
      Count(static_cast<int32_t>(Characters.size()) - 2),
      States(tables.States),
      Start(tables.Start),
      MoveValues(std::move(tables.MoveList)),
      BoatRows(std::move(tables.Rows)),
      RuleList(std::move(tables.RuleList)),
      Names(std::move(tables.NameIndex)) {
    IndexMoves();
}

// Must run after every change to MoveValues or RuleList, since both the sorted index and the
// packed form are derived from them. MoveValues itself keeps its search order; only the pairs are
// sorted.
void TTaskModel::IndexMoves() {
    MoveIndexes.clear();
    MoveIndexes.reserve(MoveValues.size());
    for (size_t i = 0; i < MoveValues.size(); ++i) {
        MoveIndexes.emplace_back(MoveValues[i], static_cast<int32_t>(i));
    }
    std::sort(MoveIndexes.begin(), MoveIndexes.end());
    PackedForm.Prepare(Characters, Start, MoveValues, RuleList);
}

TTaskModel TTaskModel::WithRules(std::vector<TRule> rules) const {
    TTaskModel copy = *this;
    copy.RuleList = std::move(rules);
    copy.IndexMoves();
    return copy;
}

TTaskModel TTaskModel::WithRows(const std::vector<std::vector<int32_t>>& rows) const {
    TTaskTables tables;
    for (int32_t k = 1; k <= Count; ++k) {
        tables.AddCharacter(Characters[static_cast<size_t>(k)].Name,
                            Characters[static_cast<size_t>(k)].Count);
    }
    // Sets Start and the boardable list, which AddRow needs to bound moves and spread wildcards,
    // so it precedes the rows.
    tables.EndCharacters();
    for (const auto& row : rows) tables.AddRow(row);
    TTaskModel copy = *this;
    copy.MoveValues = std::move(tables.MoveList);
    copy.BoatRows = rows;
    copy.IndexMoves();
    return copy;
}

int32_t TTaskModel::FindCharacter(std::string_view name) const noexcept {
    const auto found = Names.find(name);
    return found == Names.end() ? Count + 1 : found->second;
}

std::vector<int64_t> TTaskModel::Digits(int64_t value) const {
    std::vector<int64_t> digits(static_cast<size_t>(Count) + 1, 0);
    for (int32_t k = 0; k <= Count; ++k) {
        const int64_t radix = Characters[static_cast<size_t>(k)].Count + 1;
        digits[static_cast<size_t>(k)] = value % radix;
        value /= radix;
    }
    return digits;
}

// With counts 1 and 2 the weights are 2 and 4 and Start is 11; character 2 in 11 is 11 / 4 % 3 =
// 2. The guard also keeps the sentinel's Weight 0 from being a divisor.
int64_t TTaskModel::Digit(int32_t x, int32_t k) const noexcept {
    if (k < 0 || k > Count) return 0;
    const TCharacter& entry = Characters[static_cast<size_t>(k)];
    return (x / entry.Weight) % (entry.Count + 1);
}

// Comparing whole numbers would not do: with counts 1 and 2, load 3 is less than bank 4, yet 4
// holds neither the boat nor character 1.
bool TTaskModel::Fits(int32_t bank, int32_t move) const noexcept {
    for (int32_t k = 0; k <= Count; ++k) {
        const auto radix = static_cast<int32_t>(Characters[static_cast<size_t>(k)].Count + 1);
        if (move % radix > bank % radix) return false;
        bank /= radix;
        move /= radix;
    }
    return true;
}

std::optional<int32_t> TTaskModel::BrokenRule(int32_t x) const noexcept {
    for (size_t r = 0; r < RuleList.size(); ++r) {
        if (Breaks(RuleList[r], x)) return static_cast<int32_t>(r);
    }
    return std::nullopt;
}

std::optional<TBreach> TTaskModel::Breach(int32_t state) const noexcept {
    if (state == Start || state == 0) return std::nullopt;
    if (const auto rule = BrokenRule(state)) return TBreach{*rule, TBank::Start};
    if (const auto rule = BrokenRule(Start - state)) return TBreach{*rule, TBank::Far};
    return std::nullopt;
}

// The range is tested before narrowing to 32 bits. Fits rules out borrows and carries between
// digits, so plain arithmetic moves the load: 11 - 3 = 8, and back 8 + 3 = 11.
std::optional<int32_t> TTaskModel::Cross(int32_t state, int64_t move) const noexcept {
    if (move < 1 || move > Start || move % 2 == 0) return std::nullopt;
    const auto value = static_cast<int32_t>(move);
    if (!Fits(BoatBank(state), value)) return std::nullopt;
    return BoatAtStart(state) ? state - value : state + value;
}

std::optional<std::vector<int32_t>> TTaskModel::StatesAlong(std::span<const int32_t> moves) const {
    std::vector<int32_t> states;
    states.reserve(moves.size() + 1);
    states.push_back(Start);
    for (const int32_t move : moves) {
        const std::optional<int32_t> next = Cross(states.back(), move);
        if (!next) return std::nullopt;
        states.push_back(*next);
    }
    return states;
}

std::vector<int64_t> TTaskModel::Passengers(int32_t move) const {
    std::vector<int64_t> passengers(static_cast<size_t>(Count) + 1, 0);
    passengers[0] = 1;
    ForEachPassenger(move, [&](int32_t k, int64_t n) { passengers[static_cast<size_t>(k)] = n; });
    return passengers;
}

// Bounding each count by its character's keeps the sum within Start, so the cast cannot overflow.
std::optional<int32_t> TTaskModel::MoveOf(std::span<const int64_t> passengers) const {
    int64_t value = 1;
    for (int32_t k = 1; k <= Count; ++k) {
        const int64_t n =
            static_cast<size_t>(k) < passengers.size() ? passengers[static_cast<size_t>(k)] : 0;
        if (n < 0 || n > Characters[static_cast<size_t>(k)].Count) return std::nullopt;
        value += n * Characters[static_cast<size_t>(k)].Weight;
    }
    return static_cast<int32_t>(value);
}

// Indexes are never negative, so {move, 0} sorts no later than the move's own pair.
int32_t TTaskModel::MoveIndex(int32_t move) const noexcept {
    const auto found = std::lower_bound(MoveIndexes.begin(), MoveIndexes.end(),
                                        std::pair<int32_t, int32_t>{move, 0});
    return found != MoveIndexes.end() && found->first == move ? found->second : -1;
}

std::string TTaskModel::LoadText(int32_t move) const {
    std::string text;
    ForEachPassenger(move, [&](int32_t k, int64_t n) {
        for (; n > 0; --n) {
            text += Characters[static_cast<size_t>(k)].Name;
            text += ' ';
        }
    });
    return text;
}
