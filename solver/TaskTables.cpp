#include "solver/TaskTables.h"

#include <algorithm>

namespace {

constexpr int64_t SaturatedStates = int64_t{1} << 62;

}  // namespace

void TTaskTables::BeginCharacters() {
    NameIndex.clear();
    CharacterList.assign(2, TCharacter{});
    CharacterList[0].Count = 1;
    CharacterList[0].Weight = 1;
    States = 2;
    Start = 1;
    MoveList.clear();
    MoveSet.clear();
    RuleList.clear();
    Rows.clear();
}

void TTaskTables::AddCharacter(std::string name, int64_t count) {
    count = std::clamp<int64_t>(count, 0, SaturatedStates);
    TCharacter& entry = CharacterList.back();  // the sentinel's slot takes the new character
    entry.Name = std::move(name);
    entry.Count = count;
    entry.Weight = static_cast<int64_t>(States);
    const uint64_t radix = static_cast<uint64_t>(count) + 1;
    States = States > SaturatedStates / radix ? SaturatedStates : States * radix;
    CharacterList.emplace_back();
}

bool TTaskTables::EndCharacters() {
    CharacterList.back() = TCharacter{};  // the sentinel: Weight 0
    NameIndex.clear();
    if (States > MaxStates) return false;
    Start = static_cast<int32_t>(States - 1);
    Boardable.clear();
    NameIndex.clear();
    for (int32_t k = 1; k <= CharacterCount(); ++k) {
        if (CharacterList[k].Count > 0) Boardable.push_back(k);
        NameIndex.try_emplace(CharacterList[k].Name, k);  // the first of equal names wins
    }
    return true;
}

int32_t TTaskTables::FindCharacter(std::string_view name) const noexcept {
    const auto found = NameIndex.find(name);
    return found == NameIndex.end() ? CharacterCount() + 1 : found->second;
}

void TTaskTables::AddMove(int64_t value) {
    if (value % 2 != 1 || value > Start) return;
    if (MoveSet.insert(value).second) MoveList.push_back(static_cast<int32_t>(value));
}

// A walk over the seats meets a load only when its counts stay within the characters' counts,
// whatever the order of the seats, so a row's loads are its named seats plus every multiset of
// wildcard choices that fits beside them. The walk meets each multiset first in its sorted order,
// and those first meetings come in lexicographic order of the sorted choices: as many of the
// first boardable character as fit, then fewer, and so on down the table.
void TTaskTables::AddRow(std::span<const int32_t> seats) { AddRow(seats, 1); }

void TTaskTables::AddRow(std::span<const int32_t> seats, int64_t value) {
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
        if (n > CharacterList[static_cast<size_t>(k)].Count) return;  // a named seat cannot board
        value += n * CharacterList[static_cast<size_t>(k)].Weight;
    }
    // Room left beside the named seats for each boardable character, in table order.
    std::vector<int64_t> room;
    room.reserve(Boardable.size());
    int64_t total = 0;
    for (const int32_t k : Boardable) {
        room.push_back(CharacterList[static_cast<size_t>(k)].Count - named[static_cast<size_t>(k)]);
        total += room.back();
    }
    if (wildcards > total) return;
    AddWildcardLoads(value, room, wildcards);
}

// Chooses how many wildcards go to each boardable character, most first, keeping only choices
// after which the remaining wildcards still fit the room of the characters further down, so that
// every step leads to a load. The recursion is one level per boardable character (at most 31).
void TTaskTables::AddWildcardLoads(int64_t value, const std::vector<int64_t>& room,
                                   int64_t wildcards) {
    std::vector<int64_t> roomAfter(room.size() + 1, 0);
    for (size_t j = room.size(); j-- > 0;) roomAfter[j] = roomAfter[j + 1] + room[j];
    auto walk = [&](auto&& self, size_t j, int64_t v, int64_t left) -> void {
        if (left == 0 || j == room.size()) {
            AddMove(v);
            return;
        }
        const int64_t weight = CharacterList[static_cast<size_t>(Boardable[j])].Weight;
        const int64_t most = std::min(room[j], left);
        const int64_t fewest = std::max<int64_t>(0, left - roomAfter[j + 1]);
        for (int64_t m = most; m >= fewest; --m) self(self, j + 1, v + m * weight, left - m);
    };
    walk(walk, 0, value, wildcards);
}
