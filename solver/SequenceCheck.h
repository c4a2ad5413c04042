#pragma once

// Replays a sequence of crossings someone wrote and says where it goes wrong, or where it ends.
//
// Written crossings name their passengers, and characters that share a name cannot be told apart
// by it: n passengers of such a name may be any n of its characters at the boat's bank. So the
// check follows every state the crossings so far can have led to and calls a crossing faulty
// only when it is faulty from each of them. States that differ only in which of several
// interchangeable characters (same name, named by no rule and no boat seat, so carried by
// wildcard seats alone) stand where are one state to it. Without shared names it follows one.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "solver/CrossingJudge.h"
#include "solver/Distances.h"

struct TSequenceVerdict {
    /// TooBig when the states to follow grew beyond TSequenceCheck::MaxStates at crossing
    /// FaultAt, which is then left unjudged.
    TAnalysisStatus Status = TAnalysisStatus::Done;
    TCrossingFault Fault = TCrossingFault::None;
    size_t FaultAt = 0;             ///< the faulty crossing, from 1; 0 without a fault
    std::optional<TBreach> Breach;  ///< for a Rule fault
    size_t Length = 0;              ///< crossings replayed without fault
    int32_t State = 0;  ///< the state after them (of those followed, the goal or the nearest it)
    bool AtGoal = false;
    uint32_t Shortest = TDistances::Unreachable;   ///< crossings of a shortest solution
    uint32_t Remaining = TDistances::Unreachable;  ///< fewest crossings still needed from State
    /// The best next crossings, short of the goal: those of every state followed that lies as
    /// near the goal as State, in move order, each move once.
    std::vector<TCrossing> Hint;
};

/// Takes the crossings one at a time, so that a long file is judged as it is read.
class TSequenceCheck {
public:
    /// The most states followed at once; more take a task of many characters sharing names.
    static constexpr size_t MaxStates = size_t{1} << 14;

    /// The distances must outlive the check.
    explicit TSequenceCheck(const TDistances& distances);
    TSequenceCheck(TSequenceCheck&&) noexcept;
    ~TSequenceCheck();

    /// Judges the next crossing: its direction, then whether its passengers stand at the boat's
    /// bank, then the load, then the rules after it. `passengers` name each character at most
    /// once; a character that shares its name stands for any of that name. False once a crossing
    /// is faulty or the states grew too many: later crossings are not judged.
    bool Add(bool outward, std::span<const TPassengers> passengers);
    /// Says where the crossings judged so far end: at the goal, short of it (with the fewest
    /// crossings still needed and the best next ones), where the goal can no longer be reached,
    /// or at the first fault.
    [[nodiscard]] TSequenceVerdict Verdict() const;

private:
    struct TReadings;
    /// The names a move carries, each with how many of that name, in name order.
    [[nodiscard]] std::vector<std::pair<std::string_view, int64_t>> PassengerNames(
        int32_t move) const;
    const TDistances& Distances;
    std::unique_ptr<TReadings> Readings;
    std::vector<int32_t> States;  ///< the states followed, sorted
    TSequenceVerdict Outcome;     ///< the fault and the count so far
};
