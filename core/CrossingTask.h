#pragma once

// Part of the core: what every face of Ferrywise shows but does not paint.
//
// A solved or playable task as a face sees it: the model, the names of the characters and the
// rules as written (UTF-8), the solution found and the distances that hints read. Play itself
// goes through a TPlaySession on the model.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Distances.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"

/// Tasks beyond this many states are only watched, not played: the table of distances that
/// hints read would be too large for a face to build without a pause.
inline constexpr uint64_t MaxPlayStates = uint64_t{1} << 22;

/// A code page 1251 cell of a sheet or a name of the model, in UTF-8.
[[nodiscard]] std::string TextOf(std::string_view cell);

/// The rules of a sheet as a task file writes them ("Волк x Коза", "Отец x Дочь : Мать"), those
/// the solve keeps, in order, in UTF-8.
[[nodiscard]] std::vector<std::string> RuleTexts(const TTaskSheet& sheet);

class TCrossingTask {
public:
    /// A task read from `sheet` and the moves of its solution (empty when it has none).
    TCrossingTask(std::shared_ptr<const TTaskModel> task, std::vector<int32_t> solution,
                  const TTaskSheet& sheet);

    /// Builds and solves the model of a sheet; nullptr when the task is too big to play.
    [[nodiscard]] static std::shared_ptr<TCrossingTask> FromSheet(const TTaskSheet& sheet);
    /// Builds the model of a sheet with the crossings of a solution that a search elsewhere
    /// found (empty when none is known), without a search and without a table of states, so a
    /// task of any size the model holds can be watched and played; nullptr when the sheet gives
    /// no model or `solution` is not a way from the start to the goal that obeys the task.
    [[nodiscard]] static std::shared_ptr<TCrossingTask> FromSolution(const TTaskSheet& sheet,
                                                                     std::vector<int32_t> solution);

    [[nodiscard]] const TTaskModel& TaskModel() const noexcept { return *Model; }
    [[nodiscard]] int CharacterCount() const noexcept;
    /// The names as the tables show them, a per-character list (solver/TaskTables.h): [k] is
    /// character k's, [0] empty.
    [[nodiscard]] const std::vector<std::string>& Names() const noexcept { return CharacterNames; }
    [[nodiscard]] int64_t Count(int character) const;
    [[nodiscard]] int32_t Start() const noexcept;
    [[nodiscard]] const std::shared_ptr<const TTaskModel>& SharedModel() const noexcept {
        return Model;
    }

    /// The last solve's crossings, in order.
    [[nodiscard]] std::vector<int32_t> SolutionMoves() const;
    /// Whether Distances() may be worked out: the task has at most MaxPlayStates states.
    [[nodiscard]] bool HasDistances() const noexcept;
    /// The distances to the goal, worked out at the first call; null when the task has more
    /// than MaxPlayStates states or they do not fit in memory.
    [[nodiscard]] const TDistances* Distances() const;
    /// The length of a shortest solution, or -1 when there is none or it is not known: without
    /// the distances, the solution found, which the breadth-first search makes a shortest one.
    [[nodiscard]] int32_t Shortest() const;
    /// Rule `rule` of the model (task order) as written in the table; empty when there is none.
    [[nodiscard]] std::string RuleText(int32_t rule) const;

    /// "Волк Коза ": the passengers of a move, as a result row names them.
    [[nodiscard]] std::string LoadText(int64_t move) const;

private:
    std::shared_ptr<const TTaskModel> Model;
    std::vector<int32_t> Solution;                      ///< the solve's crossings, in order
    mutable std::unique_ptr<TDistances> DistanceTable;  ///< reads Model
    std::vector<std::string> CharacterNames;
    std::vector<std::string> Rules;  ///< the rules the model holds, in order, as written
};
