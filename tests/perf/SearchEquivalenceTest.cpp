// The solver's search is tuned for speed; this keeps a plain search, written step by step the
// way Ferrywise defines it, and requires the same outcome and the same crossings, in the same
// order, on thousands of generated tasks.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "solver/TaskSheet.h"

namespace {

// The plain search: one division per digit on every test, the rule verdicts cached in the marks,
// every move value kept as the boat rows expand it, repeats included.
class TPlainSearch {
public:
    struct TEntry {
        std::string Name;
        int64_t Count;
        int64_t Weight;
    };

    void AddCharacter(const std::string& name, int64_t count) {
        Entries.push_back({name, std::max<int64_t>(count, 0), 0});
    }

    void EndCharacters() {
        Entries.insert(Entries.begin(), TEntry{"", 1, 1});
        for (size_t k = 1; k < Entries.size(); ++k) {
            Entries[k].Weight = Entries[k - 1].Weight * (Entries[k - 1].Count + 1);
        }
        StartState = Entries.back().Weight * (Entries.back().Count + 1) - 1;
        Entries.push_back({"", 0, 0});  // the sentinel
    }

    [[nodiscard]] int64_t StateCount() const { return StartState + 1; }

    [[nodiscard]] int32_t FindCharacter(const std::string& name) const {
        for (size_t k = 1; k + 1 < Entries.size(); ++k) {
            if (Entries[k].Name == name) return static_cast<int32_t>(k);
        }
        return static_cast<int32_t>(Entries.size()) - 1;
    }

    // A seat takes character k only while the load holds fewer than its Count; the sentinel
    // (a name not in the table) always boards and adds nothing. Every order of choices is walked.
    void AddLoad(int64_t value, std::string seat1, std::string seat2, std::string seat3) {
        std::vector<std::string> seats;
        for (const std::string& seat : {seat1, seat2, seat3}) {
            if (seat.empty()) break;
            seats.push_back(seat);
        }
        AddRow(value, seats);
    }

    void AddRow(int64_t value, std::span<const std::string> seats) {
        if (seats.empty()) {
            Moves.push_back(value);
            return;
        }
        const std::string& seat = seats.front();
        if (seat == "*" || seat == AnySeat()) {
            for (size_t k = 1; k + 1 < Entries.size(); ++k) {
                if (Digit(value, k) < Entries[k].Count) {
                    AddRow(value + Entries[k].Weight, seats.subspan(1));
                }
            }
            return;
        }
        const auto k = static_cast<size_t>(FindCharacter(seat));
        if (k + 1 == Entries.size() || Digit(value, k) < Entries[k].Count) {
            AddRow(value + Entries[k].Weight, seats.subspan(1));
        }
    }

    /// The move values with only the first of equal ones kept.
    [[nodiscard]] std::vector<int64_t> DistinctMoves() const {
        std::vector<int64_t> distinct;
        for (const int64_t v : Moves) {
            if (std::find(distinct.begin(), distinct.end(), v) == distinct.end()) {
                distinct.push_back(v);
            }
        }
        return distinct;
    }

    void AddMove(int64_t value) { Moves.push_back(value); }
    void AddRule(const TRule& rule) { Rules.push_back(rule); }

    [[nodiscard]] int64_t Digit(int64_t x, size_t digit) const {
        for (size_t k = 0; k < digit; ++k) x /= Entries[k].Count + 1;
        return x % (Entries[digit].Count + 1);
    }

    [[nodiscard]] bool Fits(int64_t bank, int64_t move) const {
        for (size_t k = 0; k + 1 < Entries.size(); ++k) {
            const int64_t radix = Entries[k].Count + 1;
            if (move % radix > bank % radix) return false;
            bank /= radix;
            move /= radix;
        }
        return true;
    }

    bool IsAllowed(int64_t x) {
        const int64_t mark = Marks[static_cast<size_t>(x)];
        if (mark != 0) return mark > 0;
        Digits.assign(Entries.size(), 0);  // the sentinel's digit reads 0
        int64_t rest = x;
        for (size_t k = 0; k + 1 < Entries.size(); ++k) {
            Digits[k] = rest % (Entries[k].Count + 1);
            rest /= Entries[k].Count + 1;
        }
        for (const TRule& rule : Rules) {
            const int64_t first = Digits[static_cast<size_t>(rule.First)];
            const int64_t second = Digits[static_cast<size_t>(rule.Second)];
            const bool broken = (rule.Kind == 0 && first > 0 && second > 0 &&
                                 Digits[static_cast<size_t>(rule.Neutralizer)] == 0) ||
                                (rule.Kind == 1 && first > 0 && second > first);
            if (broken) {
                Marks[static_cast<size_t>(x)] = -1;
                return false;
            }
        }
        return true;
    }

    bool Solve() {
        Marks.assign(static_cast<size_t>(StartState) + 1, 0);
        std::vector<int64_t> queue;
        size_t read = 0;
        queue.push_back(StartState);
        Marks[static_cast<size_t>(StartState)] = StartState;
        while (read < queue.size()) {
            const int64_t s = queue[read++];
            const int64_t bank = s % 2 == 1 ? s : StartState - s;
            for (const int64_t v : Moves) {
                if (!Fits(bank, v)) continue;
                const int64_t t = s % 2 == 1 ? s - v : s + v;
                if (Marks[static_cast<size_t>(t)] != 0) continue;
                if (!IsAllowed(t)) continue;
                if (!IsAllowed(StartState - t)) continue;
                queue.push_back(t);
                Marks[static_cast<size_t>(t)] = s;
                if (t == 0) {
                    BuildPath();
                    return true;
                }
            }
        }
        return false;
    }

    std::vector<int64_t> Path;  ///< last move first

private:
    void BuildPath() {
        Path.clear();
        int64_t x = 0;
        do {
            const int64_t p = Marks[static_cast<size_t>(x)];
            Path.push_back(p > x ? p - x : x - p);
            x = p;
        } while (x != StartState);
    }

    std::vector<TEntry> Entries;
    int64_t StartState = 1;
    std::vector<int64_t> Moves;
    std::vector<TRule> Rules;
    std::vector<int64_t> Marks;
    std::vector<int64_t> Digits;
};

// One generated task in the form both searches are filled from.
struct TGeneratedTask {
    std::vector<std::pair<std::string, int64_t>> Characters;
    std::vector<std::array<std::string, 3>> Boat;
    struct TRuleNames {
        uint8_t Kind;
        std::string First, Second, Neutralizer;  ///< an empty neutralizer is the boat
    };
    std::vector<TRuleNames> Rules;
};

// Small tasks of every shape: counts from -1 up (0 and below never board), some in the
// thousands; up to 15 characters, whose digits side by side fill all of 32 bits; names
// that repeat or are missing from the table, the boatman, both wildcard spellings, rules of both
// kinds (and an unknown kind) on characters that may have no digit. At most 2^16 states.
TGeneratedTask GenerateTask(std::mt19937& random) {
    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H",
                                            "I", "J", "K", "L", "M", "N", "O", "P"};
    auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    auto name = [&] { return names[static_cast<size_t>(pick(0, pick(0, 1) ? 7 : 3))]; };

    TGeneratedTask task;
    int64_t states = 2;
    const bool wide = pick(0, 199) == 0;
    const int characters = wide ? pick(12, 15) : pick(0, 6);
    for (int i = 0; i < characters; ++i) {
        const int64_t count = wide               ? 1
                              : pick(0, 5) == 0  ? pick(-1, 0)
                              : pick(0, 15) == 0 ? pick(5, 3000)
                                                 : pick(1, pick(1, 6));
        if (states * (std::max<int64_t>(count, 0) + 1) > (wide ? 65536 : 4096)) break;
        states *= std::max<int64_t>(count, 0) + 1;
        task.Characters.emplace_back(names[static_cast<size_t>(pick(0, 3) == 0 ? pick(0, 7) : i)],
                                     count);
    }
    auto seat = [&]() -> std::string {
        switch (pick(0, 5)) {
            case 0:
                return "*";
            case 1:
                return AnySeat();
            case 2:
                return BoatmanSeat();
            default:
                return name();
        }
    };
    const int rows = pick(0, 4);
    for (int i = 0; i < rows; ++i) {
        std::array<std::string, 3> row;
        const int seats = wide ? 1 : pick(1, 3);  // keeps the plain search quick on 2^16 states
        for (int j = 0; j < seats; ++j) row[static_cast<size_t>(j)] = seat();
        task.Boat.push_back(row);
    }
    const int rules = pick(0, 4);
    for (int i = 0; i < rules; ++i) {
        const auto kind = static_cast<uint8_t>(pick(0, 12) == 0 ? 2 : pick(0, 1));
        task.Rules.push_back({kind, name(), name(), pick(0, 2) == 0 ? name() : ""});
    }
    return task;
}

TEST(SearchEquivalence, SameCrossingsAsThePlainSearchOnGeneratedTasks) {
    std::mt19937 random(20261216);
    constexpr int Tasks = 4000;
    int solved = 0;
    size_t longest = 0;
    TSolver solver;  // one solver for all tasks, as the desktop program keeps it
    for (int i = 0; i < Tasks; ++i) {
        const TGeneratedTask task = GenerateTask(random);
        SCOPED_TRACE("task " + std::to_string(i));

        TPlainSearch plain;
        for (const auto& [name, count] : task.Characters) plain.AddCharacter(name, count);
        plain.EndCharacters();
        solver.BeginCharacters();
        for (const auto& [name, count] : task.Characters) solver.AddCharacter(name, count);
        ASSERT_TRUE(solver.EndCharacters());
        ASSERT_EQ(solver.StateCount(), static_cast<uint64_t>(plain.StateCount()));
        for (const auto& row : task.Boat) {
            plain.AddLoad(1, row[0], row[1], row[2]);
            solver.AddLoad(1, row[0], row[1], row[2]);
        }
        for (const auto& names : task.Rules) {
            for (const bool fast : {false, true}) {
                auto find = [&](const std::string& n) {
                    return fast ? solver.FindCharacter(n) : plain.FindCharacter(n);
                };
                TRule rule;
                rule.Kind = names.Kind;
                rule.First = find(names.First);
                rule.Second = find(names.Second);
                rule.Neutralizer = names.Neutralizer.empty() ? 0 : find(names.Neutralizer);
                fast ? solver.AddRule(rule) : plain.AddRule(rule);
            }
        }

        const bool expected = plain.Solve();
        ASSERT_EQ(solver.Solve(), expected);
        if (!expected) continue;
        const std::vector<int64_t> path(solver.Path.begin(), solver.Path.end());
        ASSERT_EQ(path, plain.Path);
        ++solved;
        longest = std::max(longest, path.size());
    }
    // The generator must produce solvable tasks with long solutions, or the comparison is idle.
    EXPECT_GT(solved, Tasks / 4);
    EXPECT_GT(longest, 20u);
}

// The search numbers the move that reached each state in the narrowest type that holds every
// move number and its own mark for the start; these tasks sit on both sides of each switch.
// Many A and one B that may share a bank only with the boat; the moves are the boat alone,
// every number of A, and B alone: the boat must come back empty between A and B.
TEST(SearchEquivalence, SameCrossingsWhereTheMoveCountWidensTheMarks) {
    for (const int64_t as : {252, 253, 65532, 65533}) {  // 254, 255, 65534 and 65535 moves
        SCOPED_TRACE("A " + std::to_string(as));
        TPlainSearch plain;
        plain.AddCharacter("A", as);
        plain.AddCharacter("B", 1);
        plain.EndCharacters();
        TSolver solver;
        solver.BeginCharacters();
        solver.AddCharacter("A", as);
        solver.AddCharacter("B", 1);
        ASSERT_TRUE(solver.EndCharacters());
        std::vector<int64_t> moves = {1};
        for (int64_t a = 1; a <= as; ++a) moves.push_back(1 + 2 * a);
        moves.push_back(1 + 2 * (as + 1));
        for (const int64_t move : moves) {
            plain.AddMove(move);
            solver.AddMove(move);
        }
        const TRule rule{0, 1, 2, 0};
        plain.AddRule(rule);
        solver.AddRule(rule);

        ASSERT_TRUE(plain.Solve());
        ASSERT_TRUE(solver.Solve());
        EXPECT_EQ(std::vector<int64_t>(solver.Path.begin(), solver.Path.end()), plain.Path);
        EXPECT_EQ(solver.Predecessor(solver.StartState), solver.StartState);
    }
}

// Rows of up to eight seats mixing named seats (some named more often than their count, some of
// count 0), both wildcard spellings, the boatman and names not in the table: the loads must be
// the plain expansion's, each distinct load once, in the order the plain walk first meets it.
TEST(SearchEquivalence, RowsGiveTheLoadsOfThePlainExpansionInItsOrder) {
    std::mt19937 random(20261217);
    auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F"};
    size_t loads = 0;
    size_t wideRows = 0;
    for (int task = 0; task < 10000; ++task) {
        SCOPED_TRACE("task " + std::to_string(task));
        TPlainSearch plain;
        TSolver solver;
        solver.BeginCharacters();
        const int characters = pick(0, 6);
        for (int k = 0; k < characters; ++k) {
            const int64_t count = pick(0, 6) == 0 ? pick(-1, 0) : pick(1, pick(1, 4));
            const std::string& name = names[static_cast<size_t>(pick(0, 4) == 0 ? pick(0, 5) : k)];
            plain.AddCharacter(name, count);
            solver.AddCharacter(name, count);
        }
        plain.EndCharacters();
        ASSERT_TRUE(solver.EndCharacters());
        for (int row = pick(1, 3); row > 0; --row) {
            std::vector<std::string> seats;
            std::vector<int32_t> indexes;
            for (int seat = pick(1, 8); seat > 0; --seat) {
                switch (pick(0, 5)) {
                    case 0:
                        seats.push_back("*");
                        break;
                    case 1:
                        seats.push_back(AnySeat());
                        break;
                    case 2:
                        seats.push_back(pick(0, 1) ? BoatmanSeat() : "nobody");
                        break;
                    default:
                        seats.push_back(names[static_cast<size_t>(pick(0, 5))]);
                }
                const bool wildcard = seats.back() == "*" || seats.back() == AnySeat();
                indexes.push_back(wildcard ? TSolver::WildcardSeat
                                           : solver.FindCharacter(seats.back()));
            }
            wideRows += seats.size() > 3;
            plain.AddRow(1, seats);
            solver.AddRow(indexes);
        }
        const std::vector<int64_t> expected = plain.DistinctMoves();
        ASSERT_EQ(std::vector<int64_t>(solver.Moves.begin(), solver.Moves.end()), expected);
        loads += expected.size();
    }
    // The rows must give many loads, and many rows more seats than the editor's three.
    EXPECT_GT(loads, 30000u);
    EXPECT_GT(wideRows, 10000u);
}

}  // namespace
