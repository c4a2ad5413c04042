/*
 * Carries a task from typed cells to numeric tables in two steps. ReadSheet trims cells, drops
 * rows without their key cells and sorts seats into kinds, still by name. FillTables then enters
 * the characters, and only when that succeeds turns the names in rows and rules into character
 * indexes. AddLoad takes the same seat path for a single load given as text.
 */
#include "solver/TaskSource.h"

#include <array>

namespace {

// A wildcard has its own number; a boatman seat is looked up by its marker text, just as a name
// is.
int32_t SeatIndex(const TTaskTables& tables, const TTaskSource::TSeat& seat) {
    return seat.Kind == TTaskSource::TSeat::TKind::Wildcard ? TTaskTables::WildcardSeat
                                                            : tables.FindCharacter(seat.Name);
}

}  // namespace

// Expects trimmed text, as the comparisons are exact. Both spellings of the wildcard are accepted,
// and the text is kept with its kind.
TTaskSource::TSeat ReadSeat(std::string_view seat) {
    using TKind = TTaskSource::TSeat::TKind;
    const TKind kind = seat == "*" || seat == AnySeat() ? TKind::Wildcard
                       : seat == BoatmanSeat()          ? TKind::Boatman
                                                        : TKind::Name;
    return {kind, std::string(seat)};
}

TTaskSource ReadSheet(const TTaskSheet& sheet) {
    TTaskSource source;
    int line = 0;
    for (const auto& row : sheet.Characters) {
        ++line;
        const std::string_view name = Trim(row[0]);
        if (!name.empty()) {
            source.Characters.push_back({std::string(name), TrimToInt(row[1], 1), line});
        }
    }
    line = 0;
    for (const auto& row : sheet.Boat) {
        ++line;
        TTaskSource::TRowEntry entry;
        entry.Line = line;
        for (const std::string& cell : row) {
            const std::string_view seat = Trim(cell);
            if (!seat.empty()) entry.Seats.push_back(ReadSeat(seat));
        }
        // A row of blank cells is left out, while blanks between seats just close up.
        if (!entry.Seats.empty()) source.Rows.push_back(std::move(entry));
    }
    line = 0;
    for (const auto& row : sheet.Rules) {
        ++line;
        const std::string_view first = Trim(row[0]);
        const std::string_view second = Trim(row[2]);
        if (first.empty() || second.empty()) continue;
        const std::string_view neutralizer = Trim(row[3]);
        // Any relation but ">=", a blank one included, makes an exclusion rule. A blank
        // neutralizer becomes an empty optional, not an empty name.
        source.Rules.push_back(
            {std::string(first), Trim(row[1]) == ">=", std::string(second),
             neutralizer.empty() ? std::nullopt : std::optional<std::string>(neutralizer), line});
    }
    return source;
}

// Returns what EndCharacters reports. On false, FillTables stops before any row or rule is added.
bool FillCharacters(const TTaskSource& source, TTaskTables& tables) {
    tables.BeginCharacters();
    for (const auto& entry : source.Characters) tables.AddCharacter(entry.Name, entry.Count);
    return tables.EndCharacters();
}

namespace {

// The boat rows and the rules, once the characters are in.
void FillMovesAndRules(const TTaskSource& source, TTaskTables& tables) {
    // One buffer serves all rows, so it must be cleared for each.
    std::vector<int32_t> seats;
    for (const auto& row : source.Rows) {
        seats.clear();
        for (const auto& seat : row.Seats) seats.push_back(SeatIndex(tables, seat));
        tables.AddRow(seats);
    }
    for (const auto& entry : source.Rules) {
        TRule rule;
        rule.First = tables.FindCharacter(entry.First);
        rule.Kind = entry.Outnumbering ? TRuleKind::Outnumbering : TRuleKind::Exclusion;
        rule.Second = tables.FindCharacter(entry.Second);
        // A rule without a neutralizer gets index 0, the boat's entry, which no lookup is needed
        // for.
        rule.Neutralizer = entry.Neutralizer ? tables.FindCharacter(*entry.Neutralizer) : 0;
        tables.AddRule(rule);
    }
}

}  // namespace

bool FillTables(const TTaskSource& source, TTaskTables& tables) {
    if (!FillCharacters(source, tables)) return false;
    FillMovesAndRules(source, tables);
    return true;
}

// Saves copying the names by moving them out of the source, which also happens when the result is
// false. Rows and rules hold their own strings, so they can still be looked up afterwards.
bool FillTables(TTaskSource&& source, TTaskTables& tables) {
    tables.BeginCharacters();
    for (auto& entry : source.Characters) tables.AddCharacter(std::move(entry.Name), entry.Count);
    if (!tables.EndCharacters()) return false;
    FillMovesAndRules(source, tables);
    return true;
}

// The characters must be in the tables already, because seats are looked up at once. Seats are not
// trimmed here.
void AddLoad(TTaskTables& tables, std::string_view seat1, std::string_view seat2,
             std::string_view seat3) {
    std::vector<int32_t> seats;
    for (const std::string_view seat : std::array{seat1, seat2, seat3}) {
        // The first empty seat ends the load: "wolf", "", "goat" carries the wolf alone.
        if (seat.empty()) break;
        seats.push_back(SeatIndex(tables, ReadSeat(seat)));
    }
    tables.AddRow(seats);
}
