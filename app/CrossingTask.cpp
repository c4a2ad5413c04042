/*
 * Wraps a solved task for the crossing window: it translates states and moves into counts per
 * character, judges a load the user wants to ferry, and gives hints. A state is one number whose
 * digits count who is on the start bank, with digit 0 for the boat, and a move is the difference
 * between two states. The model does the arithmetic, while this class adds the texts and a table
 * of distances built on first use.
 */
#include "app/CrossingTask.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "app/TaskText.h"
#include "app/TaskWarnings.h"
#include "solver/SolveTask.h"
#include "solver/TaskSource.h"

namespace {

// Tasks beyond this many states are only watched, not played: the table of distances that
// hints read would be too large for a window to build without a pause.
constexpr uint64_t MaxPlayStates = uint64_t{1} << 22;

}  // namespace

// Reads names through Model, because `task` has been moved from by then. Characters are numbered
// from 1.
TCrossingTask::TCrossingTask(std::shared_ptr<const TTaskModel> task, std::vector<int32_t> solution,
                             const TTaskSheet& sheet)
    : Model(std::move(task)), Solution(std::move(solution)), RuleTexts(::RuleTexts(sheet)) {
    for (int k = 1; k <= Model->CharacterCount(); ++k) {
        CharacterNames << CellText(Model->Character(k).Name);
    }
}

std::shared_ptr<TCrossingTask> TCrossingTask::FromSheet(const TTaskSheet& sheet) {
    // Counted before any search, so a task too big to play is refused at once.
    TTaskTables counter;
    // The state count means something only once the characters have been filled in, so the order
    // of the two tests matters.
    if (!FillCharacters(ReadSheet(sheet), counter) || counter.StateCount() > MaxPlayStates) {
        return nullptr;
    }
    TSheetSolution solved = SolveSheet(sheet);
    if (!solved.Task) return nullptr;
    return std::make_shared<TCrossingTask>(std::move(solved.Task), std::move(solved.Result.Moves),
                                           sheet);
}

int TCrossingTask::CharacterCount() const noexcept { return Model->CharacterCount(); }

// Index 0 is accepted along with the characters; anything else outside the range throws.
int64_t TCrossingTask::Count(int character) const {
    if (character < 0 || character > Model->CharacterCount()) throw std::out_of_range("character");
    return Model->Character(character).Count;
}

int32_t TCrossingTask::Start() const noexcept { return Model->StartState(); }

std::vector<int64_t> TCrossingTask::StartBank(int32_t state) const { return Model->Digits(state); }

// Whoever is not on the start bank is on the far one, so subtracting the state from the starting
// state gives the far bank digit by digit.
std::vector<int64_t> TCrossingTask::FarBank(int32_t state) const {
    return Model->Digits(int64_t{Model->StartState()} - state);
}

std::vector<int64_t> TCrossingTask::Passengers(int64_t move) const { return Model->Digits(move); }

bool TCrossingTask::BoatAtStart(int32_t state) noexcept { return TTaskModel::BoatAtStart(state); }

// If the model cannot follow the moves, the result is the starting state alone, so the list is
// never empty.
std::vector<int32_t> TCrossingTask::StatesAlong(std::span<const int32_t> moves) const {
    return Model->StatesAlong(moves).value_or(std::vector<int32_t>{Model->StartState()});
}

std::vector<int32_t> TCrossingTask::SolutionMoves() const { return Solution; }

QString TCrossingTask::LoadText(int64_t move) const {
    return CellText(Model->LoadText(static_cast<int32_t>(move)));
}

// Checks in a fixed order, and the first failure names the refusal: the passengers must be on the
// boat's bank, the load must be one the boat may carry, and the state afterwards must break no
// rule. An empty load is handled apart, because subspan(1) needs at least one element.
TCrossingVerdict TCrossingTask::Try(int32_t state, std::span<const int64_t> load) const {
    TCrossingVerdict verdict;
    // The load's counts start at [1]; [0] would be the boat's digit.
    const std::optional<int32_t> move =
        load.empty() ? Model->MoveOf({}) : Model->MoveOf(load.subspan(1));
    const std::optional<int32_t> after = move ? Model->Cross(state, *move) : std::nullopt;
    if (!after) {
        verdict.Refusal = TRefusal::NotOnBank;
        return verdict;
    }
    // A negative index means the load is not among the task's permitted moves.
    if (Model->MoveIndex(*move) < 0) {
        verdict.Refusal = TRefusal::Load;
        return verdict;
    }
    if (const std::optional<TBreach> breach = Model->Breach(*after)) {
        verdict.Refusal = TRefusal::Rule;
        verdict.Rule = breach->Rule < RuleTexts.size() ? RuleTexts[breach->Rule] : QString();
        verdict.FarBank = breach->Bank == TBank::Far;
        return verdict;
    }
    verdict.After = *after;
    return verdict;
}

// The table is built once and kept, even if the analysis did not finish. In that case callers get
// null each time, without a new attempt.
const TDistances* TCrossingTask::Distances() const {
    if (!DistanceTable) DistanceTable = std::make_unique<TDistances>(*Model);
    return DistanceTable->Status() == TAnalysisStatus::Done ? DistanceTable.get() : nullptr;
}

// An unreachable goal gives the default hint. If no best crossing exists, Move keeps its default,
// which the window takes as nothing to suggest.
THint TCrossingTask::Hint(int32_t state) const {
    THint hint;
    const TDistances* distances = Distances();
    if (!distances || !distances->CanReach(state)) return hint;
    hint.Reachable = true;
    hint.Remaining = static_cast<int32_t>(distances->Distance(state));
    const std::vector<TCrossing> best = distances->BestCrossings(state);
    // Move is an index into the model's list, not the move itself. Of several equally good
    // crossings the first is taken.
    if (!best.empty()) hint.Move = Model->Moves()[static_cast<size_t>(best.front().Move)];
    return hint;
}

// Measured from the task's own start; -1 when there is no table or no way to the goal.
int32_t TCrossingTask::Shortest() const {
    const TDistances* distances = Distances();
    return distances && distances->CanReach(Start())
               ? static_cast<int32_t>(distances->Distance(Start()))
               : -1;
}
