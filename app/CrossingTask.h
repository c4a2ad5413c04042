#pragma once

// A solved or playable task as the crossing window sees it: names and counts of the characters,
// what stands on each bank in any state, and the verdict on a crossing the player tries.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "solver/Distances.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"

/// Why a crossing the player tried did not happen.
enum class TRefusal {
    None,
    NotOnBank,  ///< a passenger is not on the boat's bank
    Load,       ///< no boat row allows this load
    Rule,       ///< a bank would break a rule
};

struct TCrossingVerdict {
    TRefusal Refusal = TRefusal::None;
    int32_t After = 0;     ///< the state after the crossing, when it happens
    QString Rule;          ///< the rule broken, as written in the table
    bool FarBank = false;  ///< which bank breaks it
};

/// The best next crossing from a state.
struct THint {
    bool Reachable = false;  ///< false: the goal can no longer be reached
    int32_t Remaining = 0;   ///< crossings still needed at best
    int64_t Move = 0;        ///< a best next crossing (move value); 0 at the goal
};

class TCrossingTask {
public:
    /// A task read from `sheet` and the moves of its solution (empty when it has none).
    TCrossingTask(std::shared_ptr<const TTaskModel> task, std::vector<int32_t> solution,
                  const TTaskSheet& sheet);

    /// Builds and solves the model of a sheet; nullptr when the task is too big to play.
    [[nodiscard]] static std::shared_ptr<TCrossingTask> FromSheet(const TTaskSheet& sheet);

    [[nodiscard]] const TTaskModel& TaskModel() const noexcept { return *Model; }
    [[nodiscard]] int CharacterCount() const noexcept;
    /// Characters 1 to CharacterCount, as the grids show the names.
    [[nodiscard]] const QStringList& Names() const noexcept { return CharacterNames; }
    [[nodiscard]] int64_t Count(int character) const;
    [[nodiscard]] int32_t Start() const noexcept;

    /// How many of each character stand on the starting or the far bank ([0] the boat digit).
    [[nodiscard]] std::vector<int64_t> StartBank(int32_t state) const;
    [[nodiscard]] std::vector<int64_t> FarBank(int32_t state) const;
    /// Who a move carries ([0] is 1, the boat).
    [[nodiscard]] std::vector<int64_t> Passengers(int64_t move) const;
    [[nodiscard]] static bool BoatAtStart(int32_t state) noexcept;

    /// The states of a solution: the start and the state after each crossing of `moves`.
    [[nodiscard]] std::vector<int32_t> StatesAlong(std::span<const int32_t> moves) const;
    /// The last solve's crossings, in order.
    [[nodiscard]] std::vector<int32_t> SolutionMoves() const;

    /// Judges the crossing of `load` ([k] how many of character k) from `state`.
    [[nodiscard]] TCrossingVerdict Try(int32_t state, std::span<const int64_t> load) const;
    /// The best next crossing from a legal state.
    [[nodiscard]] THint Hint(int32_t state) const;
    /// The length of a shortest solution, or -1 when there is none.
    [[nodiscard]] int32_t Shortest() const;

    /// "Волк Коза ": the passengers of a move, as a result row names them.
    [[nodiscard]] QString LoadText(int64_t move) const;

private:
    /// The distances to the goal, worked out at the first hint; null when they do not fit in
    /// memory.
    [[nodiscard]] const TDistances* Distances() const;

    std::shared_ptr<const TTaskModel> Model;
    std::vector<int32_t> Solution;                      ///< the solve's crossings, in order
    mutable std::unique_ptr<TDistances> DistanceTable;  ///< reads Model
    QStringList CharacterNames;
    QStringList RuleTexts;  ///< the rules the model holds, in order, as written
};
