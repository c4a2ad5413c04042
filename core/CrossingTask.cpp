/*
 * Builds the object through which faces see one task: its model, its solution and its texts in
 * UTF-8. FromSheet solves the sheet itself, while FromSolution takes moves found elsewhere and
 * checks them against the model. Both return nullptr on refusal and otherwise end in the
 * constructor, which converts the names and rules once. The distance table is left out until
 * Distances() is first called, and Shortest() falls back on the stored solution when there is no
 * table.
 */
#include "core/CrossingTask.h"

#include <algorithm>
#include <stdexcept>

#include "solver/CodePage.h"
#include "solver/SolveTask.h"
#include "solver/TaskSource.h"

std::string TextOf(std::string_view cell) { return Utf8FromCodePage(cell, TCodePage::Cp1251); }

// The result is numbered by rows kept, not by sheet rows: if the second of three rows lacks a
// name, the third becomes rule 1. RuleText() relies on these numbers matching the model's.
std::vector<std::string> RuleTexts(const TTaskSheet& sheet) {
    std::vector<std::string> texts;
    for (const auto& row : sheet.Rules) {
        if (Trim(row[0]).empty() || Trim(row[2]).empty()) continue;
        // A blank relation is written out as "x", so "Волк", "", "Коза" reads "Волк x Коза".
        const std::string relation = Trim(row[1]).empty() ? "x" : TextOf(Trim(row[1]));
        std::string text = TextOf(Trim(row[0])) + ' ' + relation + ' ' + TextOf(Trim(row[2]));
        if (!Trim(row[3]).empty()) text += " : " + TextOf(Trim(row[3]));
        texts.push_back(std::move(text));
    }
    return texts;
}

TCrossingTask::TCrossingTask(std::shared_ptr<const TTaskModel> task, std::vector<int32_t> solution,
                             const TTaskSheet& sheet)
    : Model(std::move(task)), Solution(std::move(solution)), Rules(RuleTexts(sheet)) {
    // The empty entry at 0 lets character k's name sit at [k].
    CharacterNames.emplace_back();
    for (int k = 1; k <= Model->CharacterCount(); ++k) {
        CharacterNames.push_back(TextOf(Model->Character(k).Name));
    }
}

std::shared_ptr<TCrossingTask> TCrossingTask::FromSheet(const TTaskSheet& sheet) {
    // Counted before any search, so a task too big to play is refused at once.
    TTaskTables counter;
    // The order matters: StateCount() is read only once the characters have been filled in.
    if (!FillCharacters(ReadSheet(sheet), counter) || counter.StateCount() > MaxPlayStates) {
        return nullptr;
    }
    TSheetSolution solved = SolveSheet(sheet);
    // Only a missing model is refused. A task with a model but no moves goes on with an empty
    // solution.
    if (!solved.Task) return nullptr;
    return std::make_shared<TCrossingTask>(std::move(solved.Task), std::move(solved.Result.Moves),
                                           sheet);
}

std::shared_ptr<TCrossingTask> TCrossingTask::FromSolution(const TTaskSheet& sheet,
                                                           std::vector<int32_t> solution) {
    TTaskTables tables;
    if (!FillTables(ReadSheet(sheet), tables)) return nullptr;
    auto model = std::make_shared<const TTaskModel>(std::move(tables));
    if (!solution.empty()) {
        const auto states = model->StatesAlong(solution);
        // The moves must end in state 0, the goal, each must be one the model knows, and no state
        // passed may breach a rule. The test of states comes first, as the later ones dereference
        // it.
        const bool allowed =
            states && states->back() == 0 &&
            std::all_of(solution.begin(), solution.end(),
                        [&model](int32_t move) { return model->MoveIndex(move) >= 0; }) &&
            std::none_of(states->begin(), states->end(),
                         [&model](int32_t state) { return model->Breach(state).has_value(); });
        if (!allowed) return nullptr;
    }
    return std::make_shared<TCrossingTask>(std::move(model), std::move(solution), sheet);
}

int TCrossingTask::CharacterCount() const noexcept { return Model->CharacterCount(); }

int64_t TCrossingTask::Count(int character) const {
    // Index 0 is accepted besides 1 to CharacterCount().
    if (character < 0 || character > Model->CharacterCount()) throw std::out_of_range("character");
    return Model->Character(character).Count;
}

int32_t TCrossingTask::Start() const noexcept { return Model->StartState(); }

std::vector<int32_t> TCrossingTask::SolutionMoves() const { return Solution; }

std::string TCrossingTask::LoadText(int64_t move) const {
    return TextOf(Model->LoadText(static_cast<int32_t>(move)));
}

bool TCrossingTask::HasDistances() const noexcept { return Model->StateCount() <= MaxPlayStates; }

const TDistances* TCrossingTask::Distances() const {
    if (!HasDistances()) return nullptr;
    // A table that did not reach Done is kept too, so later calls return null without building it
    // again.
    if (!DistanceTable) DistanceTable = std::make_unique<TDistances>(*Model);
    return DistanceTable->Status() == TAnalysisStatus::Done ? DistanceTable.get() : nullptr;
}

int32_t TCrossingTask::Shortest() const {
    const TDistances* distances = Distances();
    // An empty solution counts as not known, hence -1 rather than 0.
    if (!distances) return Solution.empty() ? -1 : static_cast<int32_t>(Solution.size());
    return distances->CanReach(Start()) ? static_cast<int32_t>(distances->Distance(Start())) : -1;
}

std::string TCrossingTask::RuleText(int32_t rule) const {
    return rule >= 0 && static_cast<size_t>(rule) < Rules.size() ? Rules[static_cast<size_t>(rule)]
                                                                 : std::string();
}
