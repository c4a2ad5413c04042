#include "solver/TaskModel.h"

#include <algorithm>

TTaskModel::TTaskModel(const TSolver& tables)
    : Characters(tables.Characters),
      Count(tables.CharacterCount()),
      States(tables.StateCount()),
      Start(tables.StartState),
      MoveValues(tables.Moves),
      BoatRows(tables.BoatRows()),
      RuleList(tables.Rules) {
    Index();
}

void TTaskModel::Index() {
    Names.clear();
    for (int32_t k = 1; k <= Count; ++k) Names.try_emplace(Characters[k].Name, k);
    MoveIndexes.clear();
    for (size_t i = 0; i < MoveValues.size(); ++i) {
        MoveIndexes.try_emplace(MoveValues[i], static_cast<int32_t>(i));
    }
    Packed.Prepare(Characters, Start, MoveValues, RuleList);
}

TTaskModel TTaskModel::WithRules(std::vector<TRule> rules) const {
    TTaskModel copy = *this;
    copy.RuleList = std::move(rules);
    copy.Index();
    return copy;
}

TTaskModel TTaskModel::WithRows(const std::vector<std::vector<int32_t>>& rows) const {
    TSolver tables;
    tables.BeginCharacters();
    for (int32_t k = 1; k <= Count; ++k) {
        tables.AddCharacter(Characters[k].Name, Characters[k].Count);
    }
    tables.EndCharacters();
    for (const auto& row : rows) tables.AddRow(row);
    TTaskModel copy = *this;
    copy.MoveValues = tables.Moves;
    copy.BoatRows = rows;
    copy.Index();
    return copy;
}

int32_t TTaskModel::FindCharacter(std::string_view name) const {
    const auto found = Names.find(std::string(name));
    return found == Names.end() ? Count + 1 : found->second;
}

int64_t TTaskModel::Digit(int32_t x, int32_t k) const noexcept {
    if (k < 0 || k > Count) return 0;
    const TCharacter& entry = Characters[static_cast<size_t>(k)];
    return (x / entry.Weight) % (entry.Count + 1);
}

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
        const TRule& rule = RuleList[r];
        const int64_t first = Digit(x, rule.First);
        const int64_t second = Digit(x, rule.Second);
        const bool broken = rule.Kind == 0
                                ? first > 0 && second > 0 && Digit(x, rule.Neutralizer) == 0
                            : rule.Kind == 1 ? first > 0 && second > first
                                             : false;
        if (broken) return static_cast<int32_t>(r);
    }
    return std::nullopt;
}

std::optional<TBreach> TTaskModel::Breach(int32_t state) const noexcept {
    if (state == Start || state == 0) return std::nullopt;
    if (const auto rule = BrokenRule(state)) return TBreach{*rule, TBank::Start};
    if (const auto rule = BrokenRule(Start - state)) return TBreach{*rule, TBank::Far};
    return std::nullopt;
}

std::optional<int32_t> TTaskModel::Cross(int32_t state, int32_t move) const noexcept {
    if (!Fits(BoatBank(state), move)) return std::nullopt;
    return BoatAtStart(state) ? state - move : state + move;
}

std::vector<TCrossing> TTaskModel::Crossings(int32_t state) const {
    std::vector<TCrossing> crossings;
    ForEachCrossing(state, [&](TCrossing crossing) { crossings.push_back(crossing); });
    return crossings;
}

std::vector<int64_t> TTaskModel::Passengers(int32_t move) const {
    std::vector<int64_t> passengers(static_cast<size_t>(Count), 0);
    for (int32_t k = 1; k <= Count; ++k) passengers[static_cast<size_t>(k - 1)] = Digit(move, k);
    return passengers;
}

std::optional<int32_t> TTaskModel::MoveOf(std::span<const int64_t> passengers) const {
    int64_t value = 1;
    for (int32_t k = 1; k <= Count; ++k) {
        const int64_t n = static_cast<size_t>(k - 1) < passengers.size()
                              ? passengers[static_cast<size_t>(k - 1)]
                              : 0;
        if (n < 0 || n > Characters[static_cast<size_t>(k)].Count) return std::nullopt;
        value += n * Characters[static_cast<size_t>(k)].Weight;
    }
    return static_cast<int32_t>(value);
}

int32_t TTaskModel::MoveIndex(int32_t move) const {
    const auto found = MoveIndexes.find(move);
    return found == MoveIndexes.end() ? -1 : found->second;
}
