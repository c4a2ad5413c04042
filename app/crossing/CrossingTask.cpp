/*
 * Keeps a task's model together with the moves that solve it, and works out the distances to the
 * goal when first asked. FromSheet counts the states before it runs the solver, and Shortest reads
 * through Distances, so the first call to either pays for building the table.
 */
#include "app/crossing/CrossingTask.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "app/grid/TaskText.h"
#include "app/warnings/TaskWarnings.h"
#include "solver/SolveTask.h"
#include "solver/TaskSource.h"

TCrossingTask::TCrossingTask(std::shared_ptr<const TTaskModel> task, std::vector<int32_t> solution,
                             const TTaskSheet& sheet)
    : Model(std::move(task)), Solution(std::move(solution)), RuleTexts(::RuleTexts(sheet)) {
    // Character 0 gets no name, so character k has its name at index k - 1. The loop reads Model
    // because `task` has already been moved from.
    for (int k = 1; k <= Model->CharacterCount(); ++k) {
        CharacterNames << CellText(Model->Character(k).Name);
    }
}

std::shared_ptr<TCrossingTask> TCrossingTask::FromSheet(const TTaskSheet& sheet) {
    // Counted before any search, so a task too big to play is refused at once.
    TTaskTables counter;
    if (!FillCharacters(ReadSheet(sheet), counter) || counter.StateCount() > MaxPlayStates) {
        return nullptr;
    }
    TSheetSolution solved = SolveSheet(sheet);
    if (!solved.Task) return nullptr;
    return std::make_shared<TCrossingTask>(std::move(solved.Task), std::move(solved.Result.Moves),
                                           sheet);
}

int TCrossingTask::CharacterCount() const noexcept { return Model->CharacterCount(); }

int64_t TCrossingTask::Count(int character) const {
    // Index 0 passes here although Names has no entry for it.
    if (character < 0 || character > Model->CharacterCount()) throw std::out_of_range("character");
    return Model->Character(character).Count;
}

int32_t TCrossingTask::Start() const noexcept { return Model->StartState(); }

std::vector<int32_t> TCrossingTask::SolutionMoves() const { return Solution; }

QString TCrossingTask::LoadText(int64_t move) const {
    return CellText(Model->LoadText(static_cast<int32_t>(move)));
}

const TDistances* TCrossingTask::Distances() const {
    // A table that did not reach Done is kept too, so later calls return null without building it
    // again.
    if (!DistanceTable) DistanceTable = std::make_unique<TDistances>(*Model);
    return DistanceTable->Status() == TAnalysisStatus::Done ? DistanceTable.get() : nullptr;
}

int32_t TCrossingTask::Shortest() const {
    const TDistances* distances = Distances();
    return distances && distances->CanReach(Start())
               ? static_cast<int32_t>(distances->Distance(Start()))
               : -1;
}

QString TCrossingTask::RuleText(int32_t rule) const {
    return rule >= 0 && rule < RuleTexts.size() ? RuleTexts[rule] : QString();
}
