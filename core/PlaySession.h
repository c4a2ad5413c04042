#pragma once

// Part of the core: what every face of Ferrywise shows but does not paint.
//
// A game of crossing by hand, or a solution being watched, without any window: the states
// crossed so far, where the player stands among them, who sits in the boat, and the scene frame
// of a state at rest or of a crossing under way. Plain standard C++ over the solver's task
// model, so the rules of play are tested as tables; a face maps clicks and keys to a session,
// words its answers and animates its crossings.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/SceneFrame.h"
#include "solver/CrossingJudge.h"
#include "solver/Distances.h"
#include "solver/TaskModel.h"

/// Why a crossing the player tried did not happen.
enum class TRefusal {
    None,
    NotOnBank,  ///< a passenger is not on the boat's bank
    Load,       ///< no boat row allows this load
    Rule,       ///< a bank would break a rule (Breach says which and where)
    AtGoal,     ///< everybody is across already
    Watching,   ///< a solution is watched, not played
};

struct TPlayVerdict {
    TRefusal Refusal = TRefusal::None;
    int32_t After = 0;  ///< the state after the crossing, when it happens
    std::optional<TBreach> Breach;
};

/// What a click on a token did.
enum class TBoarding {
    Boarded,    ///< one more of the character sits in the boat
    Ashore,     ///< one of them went back to the bank
    NoneLeft,   ///< nobody of that kind is left to board or to go ashore
    OtherBank,  ///< the boat lies at the other bank
    NotPlaying,
};

/// The best next crossing from a state.
struct THint {
    bool Reachable = false;  ///< false: the goal can no longer be reached
    int32_t Remaining = 0;   ///< crossings still needed at best
    int64_t Move = 0;        ///< a best next crossing (move value); 0 at the goal
};

class TPlaySession {
public:
    /// Worked out when a hint first needs them; null when they do not fit in memory.
    using TDistancesSource = std::function<const TDistances*()>;

    /// Play by hand from `start`, any state of the model.
    [[nodiscard]] static TPlaySession Play(std::shared_ptr<const TTaskModel> model, int32_t start,
                                           TDistancesSource distances = {});
    /// Watch the crossings `moves` from the start; nobody boards by hand.
    [[nodiscard]] static TPlaySession Watch(std::shared_ptr<const TTaskModel> model,
                                            std::span<const int32_t> moves);

    [[nodiscard]] bool Playing() const noexcept { return ByHand; }
    [[nodiscard]] const TTaskModel& Model() const noexcept { return *Task; }
    /// Crossings made so far, or of the solution watched.
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(States.size()) - 1; }
    /// Crossings behind the position shown (0 to Count()).
    [[nodiscard]] int Position() const noexcept { return At; }
    [[nodiscard]] int32_t State() const noexcept { return States[static_cast<size_t>(At)]; }
    [[nodiscard]] int32_t StateAt(int position) const;
    [[nodiscard]] bool AtGoal() const noexcept { return State() == 0; }
    /// The states a picture of the crossings shows, the start first: in play, up to the
    /// position, as the crossings taken back are no longer part of the story.
    [[nodiscard]] std::vector<int32_t> StoryStates() const;
    /// Who sits in the boat, waiting to cross: a per-character list (solver/TaskTables.h).
    [[nodiscard]] const std::vector<int64_t>& Aboard() const noexcept { return Chosen; }
    [[nodiscard]] bool AnyoneAboard() const noexcept;

    /// A click on a character's token at `place`: from the boat's bank one more boards, from
    /// the boat one goes ashore.
    TBoarding Board(TTokenPlace place, int character);
    /// A character's key: one more boards from the boat's bank; when all of them there are
    /// aboard already, they all go ashore.
    TBoarding Pick(int character);
    /// Everybody in the boat goes ashore.
    void Unload();
    /// Crosses with those aboard when the task allows it (JudgeCrossing says whether); the
    /// crossings that could have been redone are dropped, the boat empties and the position
    /// moves on by one.
    TPlayVerdict Cross();
    /// Moves to `position` (clamped to 0 to Count()); the boat empties. False when it stays.
    bool GoTo(int position);
    bool Undo() { return GoTo(At - 1); }
    bool Redo() { return GoTo(At + 1); }
    /// The best next crossing from here; its passengers are put into the boat.
    THint Hint();
    /// Crossings of a shortest solution from the start of play; -1 when there is none or the
    /// distances do not fit in memory.
    [[nodiscard]] int32_t Shortest() const;

    /// The scene at rest at the position, those aboard in the boat.
    [[nodiscard]] TSceneFrame Frame() const;
    /// The scene of the crossing from state `from` to state `to`, `progress` of the way over
    /// (0 to 1).
    [[nodiscard]] TSceneFrame CrossingFrame(int32_t from, int32_t to, double progress) const;

private:
    TPlaySession(std::shared_ptr<const TTaskModel> model, std::vector<int32_t> states, bool byHand,
                 TDistancesSource distances);

    std::shared_ptr<const TTaskModel> Task;
    TDistancesSource DistancesOf;
    std::vector<int32_t> States;  ///< the start, then the state after each crossing
    int At = 0;
    bool ByHand = false;
    std::vector<int64_t> Chosen;
};
