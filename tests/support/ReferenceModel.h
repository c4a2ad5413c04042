#pragma once

// An independent reading of what a solution must satisfy, for checking the solver from outside.
// The task is held as plain vectors of counts, with none of the solver's mixed-radix encoding, so
// a fault in the encoding, in Fits or in the rule cache shows up as a disagreement.

#include <cstdint>
#include <string>
#include <vector>

/// Passengers of one crossing, or one bank's characters: how many of each character, in table
/// order.
using TLoad = std::vector<int64_t>;

/// A per-character list of Ferrywise's (element 0 the boat) as the reference holds a load.
[[nodiscard]] inline TLoad ReferenceLoad(const std::vector<int64_t>& perCharacter) {
    return perCharacter.empty() ? TLoad{} : TLoad(perCharacter.begin() + 1, perCharacter.end());
}

/// One rule over character indexes: 0 is the boat, 1 to n the characters; any other index is a
/// name that is not in the table, which is never on a bank.
struct TCheckRule {
    int Kind = 0;  ///< 0: First and Second not together unless Neutralizer is there; 1: ">="
    int First = 0;
    int Second = 0;
    int Neutralizer = 0;
};

struct TCheckTask {
    std::vector<int64_t> Counts;  ///< per character; 0 or below means none take part
    std::vector<TLoad> Loads;     ///< every permitted boat load
    std::vector<TCheckRule> Rules;
    /// The boat rows the loads came from, as AddRowLoads takes them, when known.
    std::vector<std::vector<int>> Rows;
};

/// Empty when `crossings` takes everything from the starting bank to the far one legally: each
/// load is one of the task's, fits the bank the boat leaves, and both banks obey every rule
/// after it (the arrangement of the start counts as allowed, as the search never tests it);
/// otherwise says what is wrong at which crossing.
[[nodiscard]] std::string CheckSolution(const TCheckTask& task,
                                        const std::vector<TLoad>& crossings);

struct TBfsResult {
    int Length = -1;         ///< crossings of a shortest solution; -1 when there is none
    size_t MostWaiting = 0;  ///< the largest number of states waiting in the queue at once
    size_t Reached = 0;      ///< states reached
};

/// A plain breadth-first search over (boat side, counts on the starting bank).
[[nodiscard]] TBfsResult ShortestSolution(const TCheckTask& task);

/// The loads a boat row of seats gives: "*" takes any character of which fewer than its count
/// are aboard; an index 1 to n takes that character while fewer than its count are aboard, else
/// the row yields nothing for that choice; any other index (the boatman, an unknown name) adds
/// nothing. Wildcards are -1 in `seats`.
void AddRowLoads(const std::vector<int64_t>& counts, const std::vector<int>& seats,
                 std::vector<TLoad>& loads);

/// Every shortest solution, found by walking every sequence of loads that keeps to the fewest
/// crossings, in lexicographic order of the loads' places in task.Loads (first crossing first).
/// At most `limit` of them; `complete` says whether that was all.
[[nodiscard]] std::vector<std::vector<TLoad>> AllShortestSolutions(const TCheckTask& task,
                                                                   size_t limit, bool* complete);

/// The number of legal arrangements the start reaches, the start included, and the characters
/// (from 1) of count above 0 that stand on the far bank in none of them.
struct TReach {
    size_t States = 0;
    std::vector<int> Stuck;
};
[[nodiscard]] TReach Reach(const TCheckTask& task);

/// One crossing as written: direction and load.
struct TWrittenLoad {
    bool Outward = true;
    TLoad Load;
};

/// The first fault of a written sequence, in the order direction, load not on the boat's bank,
/// load no row gives, rule broken afterwards (the first rule in task order on the starting bank,
/// then on the far one); or, without a fault, where it ends.
struct TReplay {
    std::string Fault;  ///< "", "direction", "not_on_bank", "load" or "rule"
    size_t At = 0;      ///< the faulty crossing, from 1
    int Rule = -1;
    bool FarBank = false;
    bool AtGoal = false;
    int Remaining = -1;  ///< fewest crossings from where it ends; -1 when the goal is out of reach
    std::vector<TLoad> BestNext;  ///< loads of the crossings one step closer, in task.Loads order
};
[[nodiscard]] TReplay ReplayWritten(const TCheckTask& task,
                                    const std::vector<TWrittenLoad>& crossings);

/// ReplayWritten for crossings written by names: characters k of equal `names[k - 1]` cannot be
/// told apart, so a crossing carrying n of a name may carry any n of them, and every way to read
/// the crossings so far is followed. The fault is at the first crossing after which no reading
/// is left, its kind the furthest any reading of it came ("rule" after "load" after
/// "not_on_bank"); Rule and BestNext are not filled. Without a fault, AtGoal when some reading
/// ends at the goal, and Remaining the fewest crossings from where any reading ends.
[[nodiscard]] TReplay ReplayNamed(const TCheckTask& task, const std::vector<int>& names,
                                  const std::vector<TWrittenLoad>& crossings);
