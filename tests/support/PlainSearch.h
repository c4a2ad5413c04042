#pragma once

// The search written step by step the way Ferrywise defines it, without any of the tuned
// search's devices: the reference for the order of moves and the path it must find.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "solver/TaskSheet.h"
#include "solver/TaskTypes.h"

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
            const bool broken =
                (rule.Kind == TRuleKind::Exclusion && first > 0 && second > 0 &&
                 Digits[static_cast<size_t>(rule.Neutralizer)] == 0) ||
                (rule.Kind == TRuleKind::Outnumbering && first > 0 && second > first);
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
