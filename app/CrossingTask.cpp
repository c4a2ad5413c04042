#include "app/CrossingTask.h"

#include <algorithm>
#include <deque>
#include <new>

#include "app/TaskText.h"
#include "solver/Banks.h"
#include "solver/SolveTask.h"

namespace {

// Tasks beyond this many states are only watched, not played: the table of distances that
// hints read would be too large for a window to build without a pause.
constexpr uint64_t MaxPlayStates = uint64_t{1} << 22;

QStringList RuleTextsOf(const TTaskSheet& sheet) {
    // As a task file writes a rule: "Волк x Коза", or "Отец x Дочь : Мать" with a neutralizer.
    QStringList texts;
    for (const auto& row : sheet.Rules) {
        if (Trim(row[0]).empty() || Trim(row[2]).empty()) continue;
        const auto word = [](const std::string& cell) { return CellText(std::string(Trim(cell))); };
        const QString relation = Trim(row[1]).empty() ? QStringLiteral("x") : word(row[1]);
        QString text = QStringLiteral("%1 %2 %3").arg(word(row[0]), relation, word(row[2]));
        if (!Trim(row[3]).empty()) text += QStringLiteral(" : ") + word(row[3]);
        texts << text;
    }
    return texts;
}

}  // namespace

TCrossingTask::TCrossingTask(std::shared_ptr<TSolver> model, const TTaskSheet& sheet)
    : Model(std::move(model)), RuleTexts(RuleTextsOf(sheet)) {
    Model->ReleaseSearchMemory();
    for (int k = 1; k <= Model->CharacterCount(); ++k) {
        CharacterNames << CellText(Model->Characters[static_cast<size_t>(k)].Name);
    }
    for (const TRule& rule : Model->Rules) {
        TSolver& probe = RuleProbes.emplace_back();
        probe.BeginCharacters();
        for (int k = 1; k <= Model->CharacterCount(); ++k) {
            const TCharacter& character = Model->Characters[static_cast<size_t>(k)];
            probe.AddCharacter(character.Name, character.Count);
        }
        (void)probe.EndCharacters();
        probe.AddRule(rule);
    }
}

std::shared_ptr<TCrossingTask> TCrossingTask::FromSheet(const TTaskSheet& sheet) {
    // Counted before any search, so a task too big to play is refused at once.
    TSolver counter;
    counter.BeginCharacters();
    for (const auto& row : sheet.Characters) {
        const std::string_view name = Trim(row[0]);
        if (!name.empty()) counter.AddCharacter(std::string(name), TrimToInt(row[1], 1));
    }
    if (!counter.EndCharacters() || counter.StateCount() > MaxPlayStates) return nullptr;
    auto model = std::make_shared<TSolver>();
    const TSolveOutcome outcome = SolveTask(sheet, *model);
    if (outcome.Kind == TOutcomeKind::TooBig || model->StateCount() > MaxPlayStates) {
        return nullptr;
    }
    if (outcome.Kind == TOutcomeKind::NoSolution) model->ClearPath();
    return std::make_shared<TCrossingTask>(std::move(model), sheet);
}

int TCrossingTask::CharacterCount() const noexcept { return Model->CharacterCount(); }

int64_t TCrossingTask::Count(int character) const {
    return Model->Characters.at(static_cast<size_t>(character)).Count;
}

int32_t TCrossingTask::Start() const noexcept { return Model->StartState; }

std::vector<int64_t> TCrossingTask::StartBank(int32_t state) const { return Digits(*Model, state); }

std::vector<int64_t> TCrossingTask::FarBank(int32_t state) const {
    return FarDigits(*Model, state);
}

std::vector<int64_t> TCrossingTask::Passengers(int64_t move) const { return Digits(*Model, move); }

bool TCrossingTask::BoatAtStart(int32_t state) noexcept { return ::BoatAtStart(state); }

std::vector<int32_t> TCrossingTask::StatesAlong(std::span<const int32_t> moves) const {
    return ::StatesAlong(*Model, moves).value_or(std::vector<int32_t>{Model->StartState});
}

std::vector<int32_t> TCrossingTask::SolutionMoves() const { return ::SolutionMoves(*Model); }

QString TCrossingTask::LoadText(int64_t move) const {
    return CellText(Model->LoadText(static_cast<int32_t>(move)));
}

int TCrossingTask::FirstBroken(int32_t state, bool& far) const {
    // The start and the goal are exempt, as in the search: the puzzle begins there.
    const int32_t start = Model->StartState;
    for (const bool farBank : {false, true}) {
        if (state == start || (farBank && state == 0)) continue;
        const int64_t bank = farBank ? int64_t{start} - state : state;
        for (size_t rule = 0; rule < RuleProbes.size(); ++rule) {
            if (RuleProbes[rule].IsAllowed(static_cast<int32_t>(bank))) continue;
            far = farBank;
            return static_cast<int>(rule);
        }
    }
    return -1;
}

TCrossingVerdict TCrossingTask::Try(int32_t state, std::span<const int64_t> load) const {
    TCrossingVerdict verdict;
    const std::optional<int64_t> move = LoadValue(*Model, load);
    const std::optional<int32_t> after = move ? Cross(*Model, state, *move) : std::nullopt;
    if (!after) {
        verdict.Refusal = TRefusal::NotOnBank;
        return verdict;
    }
    const auto& moves = Model->Moves;
    if (std::find(moves.begin(), moves.end(), *move) == moves.end()) {
        verdict.Refusal = TRefusal::Load;
        return verdict;
    }
    bool far = false;
    const int rule = FirstBroken(*after, far);
    if (rule >= 0) {
        verdict.Refusal = TRefusal::Rule;
        verdict.Rule = rule < RuleTexts.size() ? RuleTexts[rule] : QString();
        verdict.FarBank = far;
        return verdict;
    }
    verdict.After = *after;
    return verdict;
}

const std::vector<int32_t>& TCrossingTask::Distances() const {
    if (!DistanceTable.empty()) return DistanceTable;
    // Crossings can be made both ways, so the distances to the goal come from one breadth-first
    // pass that starts there.
    DistanceTable.assign(static_cast<size_t>(Model->StartState) + 1, -1);
    std::deque<int32_t> queue{0};
    DistanceTable[0] = 0;
    while (!queue.empty()) {
        const int32_t x = queue.front();
        queue.pop_front();
        for (const int32_t move : Model->Moves) {
            const std::optional<int32_t> y = Cross(*Model, x, move);
            if (!y || DistanceTable[static_cast<size_t>(*y)] >= 0) continue;
            bool far = false;
            if (FirstBroken(*y, far) >= 0) continue;
            DistanceTable[static_cast<size_t>(*y)] = DistanceTable[static_cast<size_t>(x)] + 1;
            queue.push_back(*y);
        }
    }
    return DistanceTable;
}

THint TCrossingTask::Hint(int32_t state) const {
    THint hint;
    const std::vector<int32_t>& distances = Distances();
    const int32_t here = distances[static_cast<size_t>(state)];
    if (here < 0) return hint;
    hint.Reachable = true;
    hint.Remaining = here;
    for (const int32_t move : Model->Moves) {
        const std::optional<int32_t> next = Cross(*Model, state, move);
        if (here > 0 && next && distances[static_cast<size_t>(*next)] == here - 1) {
            hint.Move = move;
            break;
        }
    }
    return hint;
}

int32_t TCrossingTask::Shortest() const { return Distances()[static_cast<size_t>(Start())]; }
