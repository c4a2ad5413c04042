#pragma once

// A solved or playable task as the crossing window sees it: the model, the names of the
// characters and the rules as written, the solution found and the distances that hints read.
// Play itself goes through a TPlaySession on the model.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/Distances.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"

/// Tasks beyond this many states are only watched, not played: the table of distances that
/// hints read would be too large for a window to build without a pause.
inline constexpr uint64_t MaxPlayStates = uint64_t{1} << 22;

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
    [[nodiscard]] const std::shared_ptr<const TTaskModel>& SharedModel() const noexcept {
        return Model;
    }

    /// The last solve's crossings, in order.
    [[nodiscard]] std::vector<int32_t> SolutionMoves() const;
    /// The distances to the goal, worked out at the first call; null when they do not fit in
    /// memory.
    [[nodiscard]] const TDistances* Distances() const;
    /// The length of a shortest solution, or -1 when there is none.
    [[nodiscard]] int32_t Shortest() const;
    /// Rule `rule` of the model (task order) as written in the table.
    [[nodiscard]] QString RuleText(int32_t rule) const;

    /// "Волк Коза ": the passengers of a move, as a result row names them.
    [[nodiscard]] QString LoadText(int64_t move) const;

private:
    std::shared_ptr<const TTaskModel> Model;
    std::vector<int32_t> Solution;                      ///< the solve's crossings, in order
    mutable std::unique_ptr<TDistances> DistanceTable;  ///< reads Model
    QStringList CharacterNames;
    QStringList RuleTexts;  ///< the rules the model holds, in order, as written
};
