/*
 * Replays, searches and enumerates crossings on plain count vectors. An arrangement stores the
 * boat's side and the starting bank; the far bank is worked out as the rest of Everything. Cross
 * moves a load and Allowed judges both banks, and the searches are built on these two.
 * DistancesToGoal searches backwards from the goal, and its map tells the replays and
 * AllShortestSolutions how many crossings remain. Counts, Loads and Rules must be filled
 * beforehand, with each load as long as Counts; AddRowLoads makes such loads from a boat row.
 */
#include "support/ReferenceModel.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace {

struct TArrangement {
    bool BoatAtStart = true;
    TLoad Start;  ///< counts on the starting bank

    // The defaulted comparison makes arrangements usable as map and set keys; a new field would
    // take part in telling states apart.
    auto operator<=>(const TArrangement&) const = default;
};

// The boat reads 1 on the bank where it stands. An index outside the table reads 0, so an unknown
// name breaks no rule as First or Second and lifts none as Neutralizer.
int64_t Digit(const TLoad& bank, bool boatHere, int index) {
    if (index == 0) return boatHere ? 1 : 0;
    if (index >= 1 && index <= static_cast<int>(bank.size())) return bank[index - 1];
    return 0;
}

TLoad Everything(const TCheckTask& task) {
    TLoad all(task.Counts.size());
    // Counts below 0 become 0 here, so the bank arithmetic never meets a negative total.
    for (size_t k = 0; k < all.size(); ++k) all[k] = std::max<int64_t>(task.Counts[k], 0);
    return all;
}

TLoad FarBank(const TLoad& everything, const TLoad& start) {
    TLoad far(start.size());
    for (size_t k = 0; k < far.size(); ++k) far[k] = everything[k] - start[k];
    return far;
}

bool BankAllowed(const TCheckTask& task, const TLoad& everything, const TLoad& bank,
                 bool boatHere) {
    // The goal passes here too: its far bank holds everything and has the boat. FirstBrokenRule
    // makes the same exception and tests the same conditions, so a change to one belongs in both.
    if (boatHere && bank == everything) return true;  // the start's arrangement
    for (const TCheckRule& rule : task.Rules) {
        const int64_t first = Digit(bank, boatHere, rule.First);
        const int64_t second = Digit(bank, boatHere, rule.Second);
        if (rule.Kind == 0 && first > 0 && second > 0 &&
            Digit(bank, boatHere, rule.Neutralizer) == 0) {
            return false;
        }
        // One First against two Seconds breaks the rule, but two Seconds with no First do not.
        if (rule.Kind == 1 && first > 0 && second > first) return false;
    }
    return true;
}

// The boat stands on one bank at a time, so the two calls get opposite flags; with the boat as
// neutralizer, a forbidden pair is then judged on the bank it has left.
bool Allowed(const TCheckTask& task, const TLoad& everything, const TArrangement& state) {
    return BankAllowed(task, everything, state.Start, state.BoatAtStart) &&
           BankAllowed(task, everything, FarBank(everything, state.Start), !state.BoatAtStart);
}

// The arrangement after `load` crosses, or false when it does not fit the boat's bank.
bool Cross(const TLoad& everything, TArrangement& state, const TLoad& load) {
    // The whole load is checked against the bank the boat leaves before any count changes, so a
    // false result leaves `state` as it was. The load must not be longer than the bank, which is
    // read by the same positions.
    const TLoad bank = state.BoatAtStart ? state.Start : FarBank(everything, state.Start);
    for (size_t k = 0; k < load.size(); ++k) {
        if (load[k] < 0 || load[k] > bank[k]) return false;
    }
    for (size_t k = 0; k < load.size(); ++k) {
        // An outward load leaves the starting bank and a return load comes back to it. Crossing
        // twice with the same load therefore restores the arrangement, which the backward search
        // relies on.
        state.Start[k] += state.BoatAtStart ? -load[k] : load[k];
    }
    state.BoatAtStart = !state.BoatAtStart;
    return true;
}

TArrangement StartArrangement(const TLoad& everything) { return {true, everything}; }

// The first rule `bank` breaks, or -1.
int FirstBrokenRule(const TCheckTask& task, const TLoad& everything, const TLoad& bank,
                    bool boatHere) {
    if (boatHere && bank == everything) return -1;
    for (size_t r = 0; r < task.Rules.size(); ++r) {
        const TCheckRule& rule = task.Rules[r];
        const int64_t first = Digit(bank, boatHere, rule.First);
        const int64_t second = Digit(bank, boatHere, rule.Second);
        if ((rule.Kind == 0 && first > 0 && second > 0 &&
             Digit(bank, boatHere, rule.Neutralizer) == 0) ||
            (rule.Kind == 1 && first > 0 && second > first)) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

// Fewest crossings from every arrangement that can reach the goal, by a search from the goal.
std::map<TArrangement, int> DistancesToGoal(const TCheckTask& task) {
    const TLoad everything = Everything(task);
    const TArrangement goal{false, TLoad(everything.size(), 0)};
    std::map<TArrangement, int> distance{{goal, 0}};
    std::deque<TArrangement> queue{goal};
    while (!queue.empty()) {
        const TArrangement state = queue.front();
        queue.pop_front();
        for (const TLoad& load : task.Loads) {
            // A crossing undoes itself, so carrying `load` away from `state` gives the arrangement
            // from which the same load leads to `state`. The search can thus run backwards with
            // the ordinary Cross.
            TArrangement before = state;
            if (!Cross(everything, before, load) || distance.count(before) ||
                !Allowed(task, everything, before)) {
                continue;
            }
            // States leave the queue in order of distance, so the first distance stored is the
            // smallest. The map copies `before` here, ahead of the move into the queue on the next
            // line.
            distance.emplace(before, distance[state] + 1);
            queue.push_back(std::move(before));
        }
    }
    return distance;
}

// The boat's side matters: in a task with no characters the starting bank is empty from the
// beginning, yet one crossing is still needed.
bool IsGoal(const TArrangement& state) {
    return !state.BoatAtStart &&
           std::all_of(state.Start.begin(), state.Start.end(), [](int64_t n) { return n == 0; });
}

}  // namespace

std::string CheckSolution(const TCheckTask& task, const std::vector<TLoad>& crossings) {
    const TLoad everything = Everything(task);
    TArrangement state = StartArrangement(everything);
    for (size_t i = 0; i < crossings.size(); ++i) {
        const std::string at = "crossing " + std::to_string(i + 1) + ": ";
        const TLoad& load = crossings[i];
        // The length is tested first because Cross reads the bank at each position of the load.
        if (load.size() != task.Counts.size()) return at + "load has the wrong shape";
        if (std::find(task.Loads.begin(), task.Loads.end(), load) == task.Loads.end()) {
            return at + "not one of the task's boat loads";
        }
        if (!Cross(everything, state, load)) return at + "load is not on the boat's bank";
        if (!Allowed(task, everything, state)) return at + "a bank breaks a rule afterwards";
    }
    if (!IsGoal(state)) return "the last state does not have everything on the far bank";
    return {};
}

TBfsResult ShortestSolution(const TCheckTask& task) {
    TBfsResult result;
    const TLoad everything = Everything(task);
    const TArrangement start = StartArrangement(everything);
    std::map<TArrangement, int> depth{{start, 0}};
    std::deque<TArrangement> queue{start};
    if (IsGoal(start)) {
        result.Length = 0;
        return result;
    }
    while (!queue.empty()) {
        // The size is taken before the pop, so the state about to be expanded counts as waiting.
        result.MostWaiting = std::max(result.MostWaiting, queue.size());
        const TArrangement state = queue.front();
        queue.pop_front();
        const int next = depth[state] + 1;
        for (const TLoad& load : task.Loads) {
            TArrangement after = state;
            if (!Cross(everything, after, load) || depth.count(after) ||
                !Allowed(task, everything, after)) {
                continue;
            }
            depth.emplace(after, next);
            // The goal is recognised when first reached, not when taken from the queue; in
            // breadth-first order that depth is already the fewest crossings. Reached then counts
            // the states found so far, the goal included, not all that could be reached.
            if (IsGoal(after)) {
                result.Length = next;
                result.Reached = depth.size();
                return result;
            }
            queue.push_back(std::move(after));
        }
    }
    result.Reached = depth.size();
    return result;
}

// Fills the seats one after another, trying every permitted character in each, and adds the
// finished loads to `loads`. With counts {1, 2} and two wildcards, the choices 1-2, 2-1 and 2-2
// give {1, 1} and {0, 2}.
void AddRowLoads(const std::vector<int64_t>& counts, const std::vector<int>& seats,
                 std::vector<TLoad>& loads) {
    const int n = static_cast<int>(counts.size());
    auto walk = [&](auto&& self, size_t seat, TLoad& load) -> void {
        if (seat == seats.size()) {
            // The search covers loads of earlier rows too, so a load keeps the place where it
            // first appeared. That order decides the order of AllShortestSolutions and BestNext.
            if (std::find(loads.begin(), loads.end(), load) == loads.end()) loads.push_back(load);
            return;
        }
        const int index = seats[seat];
        if (index == -1 || (index >= 1 && index <= n)) {
            for (int k = 1; k <= n; ++k) {
                if (index != -1 && k != index) continue;
                // A full character is passed over, and a seat that nobody can take ends the branch
                // without a load: counts {1} with two wildcards give none, not a load of one.
                if (load[k - 1] >= counts[k - 1]) continue;
                ++load[k - 1];
                self(self, seat + 1, load);
                // All branches share one load, so the passenger is taken off again before the next
                // choice.
                --load[k - 1];
            }
            return;
        }
        self(self, seat + 1, load);
    };
    TLoad load(counts.size(), 0);
    walk(walk, 0, load);
}

std::vector<std::vector<TLoad>> AllShortestSolutions(const TCheckTask& task, size_t limit,
                                                     bool* complete) {
    const TLoad everything = Everything(task);
    const auto distance = DistancesToGoal(task);
    std::vector<std::vector<TLoad>> solutions;
    *complete = true;
    const auto start = distance.find(StartArrangement(everything));
    // Without a solution the list is empty and `complete` stays true, since nothing was left out.
    if (start == distance.end()) return solutions;
    std::vector<TLoad> path;
    auto walk = [&](auto&& self, const TArrangement& state, int left) -> void {
        if (!*complete) return;
        if (left == 0) {
            // The limit is tested when a further solution turns up, so exactly `limit` solutions
            // still count as complete.
            if (solutions.size() == limit) {
                *complete = false;
                return;
            }
            solutions.push_back(path);
            return;
        }
        for (const TLoad& load : task.Loads) {
            TArrangement after = state;
            if (!Cross(everything, after, load) || !Allowed(task, everything, after)) continue;
            const auto found = distance.find(after);
            // Each step must bring the goal one crossing closer, so no branch runs into a dead end
            // and `left` is 0 only at the goal. From distance 7, for example, only arrangements at
            // distance 6 are entered.
            if (found == distance.end() || found->second != left - 1) continue;
            path.push_back(load);
            self(self, after, left - 1);
            path.pop_back();
        }
    };
    walk(walk, start->first, start->second);
    return solutions;
}

TReach Reach(const TCheckTask& task) {
    const TLoad everything = Everything(task);
    const TArrangement start = StartArrangement(everything);
    std::map<TArrangement, bool> seen{{start, true}};
    std::deque<TArrangement> queue{start};
    std::vector<bool> arrived(everything.size(), false);
    while (!queue.empty()) {
        const TArrangement state = queue.front();
        queue.pop_front();
        for (size_t k = 0; k < everything.size(); ++k) {
            // One of a character on the far bank is enough to mark it as arrived, in whichever
            // reachable state that happens.
            if (everything[k] - state.Start[k] > 0) arrived[k] = true;
        }
        // The search does not stop at the goal, so `seen` ends up with every legal arrangement
        // within reach.
        for (const TLoad& load : task.Loads) {
            TArrangement after = state;
            if (!Cross(everything, after, load) || seen.count(after) ||
                !Allowed(task, everything, after)) {
                continue;
            }
            seen.emplace(after, true);
            queue.push_back(std::move(after));
        }
    }
    TReach reach;
    reach.States = seen.size();
    for (size_t k = 0; k < everything.size(); ++k) {
        if (everything[k] > 0 && !arrived[k]) reach.Stuck.push_back(static_cast<int>(k) + 1);
    }
    return reach;
}

TReplay ReplayWritten(const TCheckTask& task, const std::vector<TWrittenLoad>& crossings) {
    const TLoad everything = Everything(task);
    TArrangement state = StartArrangement(everything);
    TReplay replay;
    for (size_t i = 0; i < crossings.size(); ++i) {
        const TWrittenLoad& crossing = crossings[i];
        replay.At = i + 1;
        if (crossing.Outward != state.BoatAtStart) {
            replay.Fault = "direction";
            return replay;
        }
        TArrangement after = state;
        // The bank is tested before the list of loads, so a load that fails both is reported as
        // "not_on_bank".
        if (!Cross(everything, after, crossing.Load)) {
            replay.Fault = "not_on_bank";
            return replay;
        }
        if (std::find(task.Loads.begin(), task.Loads.end(), crossing.Load) == task.Loads.end()) {
            replay.Fault = "load";
            return replay;
        }
        const TLoad far = FarBank(everything, after.Start);
        const int onStart = FirstBrokenRule(task, everything, after.Start, after.BoatAtStart);
        const int onFar = FirstBrokenRule(task, everything, far, !after.BoatAtStart);
        if (onStart >= 0 || onFar >= 0) {
            replay.Fault = "rule";
            // A rule broken on the starting bank wins even over an earlier one broken on the far
            // bank: with 3 there and 1 on the far bank, Rule is 3 and FarBank is false.
            replay.Rule = onStart >= 0 ? onStart : onFar;
            replay.FarBank = onStart < 0;
            return replay;
        }
        state = after;
    }
    replay.At = 0;
    replay.AtGoal = IsGoal(state);
    const auto distance = DistancesToGoal(task);
    const auto found = distance.find(state);
    // From here the goal is out of reach, so Remaining keeps its -1 and BestNext stays empty.
    if (found == distance.end()) return replay;
    replay.Remaining = found->second;
    if (replay.AtGoal) return replay;
    for (const TLoad& load : task.Loads) {
        TArrangement after = state;
        if (!Cross(everything, after, load) || !Allowed(task, everything, after)) continue;
        const auto next = distance.find(after);
        if (next != distance.end() && next->second == replay.Remaining - 1) {
            replay.BestNext.push_back(load);
        }
    }
    return replay;
}

TReplay ReplayNamed(const TCheckTask& task, const std::vector<int>& names,
                    const std::vector<TWrittenLoad>& crossings) {
    const TLoad everything = Everything(task);
    const size_t n = everything.size();
    // Holds every arrangement some reading of the crossings so far leads to. All of them have the
    // boat on the same side, as each crossing turns it, so the direction can be tested on the
    // first; the set is never empty there, because a crossing without a result returns.
    std::set<TArrangement> states{StartArrangement(everything)};
    TReplay replay;
    for (size_t i = 0; i < crossings.size(); ++i) {
        const TWrittenLoad& crossing = crossings[i];
        replay.At = i + 1;
        if (crossing.Outward != states.begin()->BoatAtStart) {
            replay.Fault = "direction";
            return replay;
        }
        // Every load of the same number of each name, each character within its count.
        std::vector<TLoad> readings{TLoad(n, 0)};
        std::vector<bool> done(n, false);
        for (size_t k = 0; k < n; ++k) {
            if (done[k]) continue;
            int64_t carried = 0;
            std::vector<size_t> bearers;
            for (size_t j = k; j < n; ++j) {
                if (names[j] != names[k]) continue;
                done[j] = true;
                bearers.push_back(j);
                // Amounts are summed over all bearers of the name, so it does not matter which of
                // them the crossing was written with; entries beyond a short load count as 0.
                carried += j < crossing.Load.size() ? crossing.Load[j] : 0;
            }
            std::vector<TLoad> more;
            for (const TLoad& reading : readings) {
                // Shares the carried number out among the bearers in every way their counts
                // permit. With 2 carried and counts 1 and 2, the shares are 0 + 2 and 1 + 1.
                // `load` is passed by value, so nothing has to be undone.
                auto split = [&](auto&& self, size_t b, int64_t left, TLoad load) -> void {
                    if (b == bearers.size()) {
                        // A remainder means the bearers cannot hold that many, and the reading is
                        // dropped. If this empties `readings`, the fault below is "not_on_bank".
                        if (left == 0) more.push_back(load);
                        return;
                    }
                    for (int64_t x = 0; x <= std::min(left, everything[bearers[b]]); ++x) {
                        load[bearers[b]] = x;
                        self(self, b + 1, left - x, load);
                    }
                };
                split(split, 0, carried, reading);
            }
            readings = std::move(more);
        }
        std::set<TArrangement> next;
        int furthest = 0;
        for (const TArrangement& state : states) {
            for (const TLoad& load : readings) {
                TArrangement after = state;
                if (!Cross(everything, after, load)) continue;
                if (std::find(task.Loads.begin(), task.Loads.end(), load) == task.Loads.end()) {
                    // The maximum keeps a 2 already found by another reading; the numbers index
                    // the fault names below.
                    furthest = std::max(furthest, 1);
                } else if (!Allowed(task, everything, after)) {
                    furthest = 2;
                } else {
                    // Readings that end in the same arrangement merge in the set, so later
                    // crossings follow it once.
                    next.insert(after);
                }
            }
        }
        if (next.empty()) {
            replay.Fault = std::vector<std::string>{"not_on_bank", "load", "rule"}[furthest];
            return replay;
        }
        states = std::move(next);
    }
    replay.At = 0;
    const auto distance = DistancesToGoal(task);
    for (const TArrangement& state : states) {
        replay.AtGoal = replay.AtGoal || IsGoal(state);
        const auto found = distance.find(state);
        // A negative Remaining means no distance has been found yet; after that the smaller one is
        // kept.
        if (found != distance.end() && (replay.Remaining < 0 || found->second < replay.Remaining)) {
            replay.Remaining = found->second;
        }
    }
    return replay;
}
