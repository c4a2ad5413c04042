/*
 * Keeps a session as a list of states and a position in it. Boarding only changes who is chosen
 * for the boat; the list grows in Cross, once the judge has agreed. Crossing or moving along the
 * list empties the boat, because those chosen were counted against the bank of the state being
 * left. A state's digits count who is on the starting bank, the start state minus it gives the far
 * bank, and 0 is the goal.
 */
#include "core/PlaySession.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Entry 0 counts no character and is left alone. Counts are not kept from going below zero, so the
// load must already be part of the bank.
std::vector<int64_t> Minus(std::vector<int64_t> bank, const std::vector<int64_t>& load) {
    for (size_t k = 1; k < bank.size() && k < load.size(); ++k) bank[k] -= load[k];
    return bank;
}

}  // namespace

// The model is moved into Task first, so Chosen must read the character count through Task, which
// is declared before it. The extra entry puts character k at index k.
TPlaySession::TPlaySession(std::shared_ptr<const TTaskModel> model, std::vector<int32_t> states,
                           bool byHand, TDistancesSource distances)
    : Task(std::move(model)),
      DistancesOf(std::move(distances)),
      States(std::move(states)),
      ByHand(byHand),
      Chosen(static_cast<size_t>(Task->CharacterCount()) + 1, 0) {}

TPlaySession TPlaySession::Play(std::shared_ptr<const TTaskModel> model, int32_t start,
                                TDistancesSource distances) {
    if (start < 0 || start > model->StartState()) throw std::out_of_range("start state");
    return {std::move(model), {start}, true, std::move(distances)};
}

TPlaySession TPlaySession::Watch(std::shared_ptr<const TTaskModel> model,
                                 std::span<const int32_t> moves) {
    // Worked out before the model is moved into the session. Without a value from StatesAlong the
    // list is the start alone, with Count() 0.
    std::vector<int32_t> states =
        model->StatesAlong(moves).value_or(std::vector<int32_t>{model->StartState()});
    return {std::move(model), std::move(states), false, {}};
}

int32_t TPlaySession::StateAt(int position) const {
    return States.at(static_cast<size_t>(std::clamp(position, 0, Count())));
}

std::vector<int32_t> TPlaySession::StoryStates() const {
    const int last = Playing() ? Position() : Count();
    return {States.begin(), States.begin() + last + 1};
}

bool TPlaySession::AnyoneAboard() const noexcept {
    return std::any_of(Chosen.begin() + 1, Chosen.end(), [](int64_t n) { return n > 0; });
}

TBoarding TPlaySession::Board(TTokenPlace place, int character) {
    if (!ByHand || character < 1 || character > Task->CharacterCount()) {
        return TBoarding::NotPlaying;
    }
    int64_t& aboard = Chosen[static_cast<size_t>(character)];
    if (place == TTokenPlace::Boat) {
        if (aboard == 0) return TBoarding::NoneLeft;
        --aboard;
        return TBoarding::Ashore;
    }
    const bool atStart = TTaskModel::BoatAtStart(State());
    if ((place == TTokenPlace::Start) != atStart) return TBoarding::OtherBank;
    const int32_t bank = Task->BoatBank(State());
    // Those aboard still count on the bank, as the state changes only in Cross. With 2 on the bank
    // and 1 aboard another may board; with 2 aboard nobody is left.
    if (aboard >= Task->Digit(bank, character)) return TBoarding::NoneLeft;
    ++aboard;
    return TBoarding::Boarded;
}

TBoarding TPlaySession::Pick(int character) {
    const TTokenPlace bank =
        TTaskModel::BoatAtStart(State()) ? TTokenPlace::Start : TTokenPlace::Far;
    const TBoarding boarded = Board(bank, character);
    // Watched sessions and unknown characters also leave here, so the index below is in range.
    // With 2 on the bank, repeated keys give 1 aboard, 2, then 0.
    if (boarded != TBoarding::NoneLeft) return boarded;
    int64_t& aboard = Chosen[static_cast<size_t>(character)];
    if (aboard == 0) return TBoarding::NoneLeft;
    aboard = 0;
    return TBoarding::Ashore;
}

void TPlaySession::Unload() { std::fill(Chosen.begin(), Chosen.end(), 0); }

TPlayVerdict TPlaySession::Cross() {
    TPlayVerdict verdict;
    if (!ByHand || AtGoal()) {
        verdict.Refusal = ByHand ? TRefusal::AtGoal : TRefusal::Watching;
        return verdict;
    }
    std::vector<TPassengers> load;
    for (size_t k = 1; k < Chosen.size(); ++k) {
        if (Chosen[k] > 0) load.push_back({static_cast<int32_t>(k), Chosen[k]});
    }
    // Those aboard always leave from the boat's bank, so the direction is never at fault.
    const TCrossingVerdict judged =
        JudgeCrossing(*Task, State(), TTaskModel::BoatAtStart(State()), load);
    switch (judged.Fault) {
        case TCrossingFault::None:
            break;
        case TCrossingFault::Direction:
        case TCrossingFault::NotOnBank:
            verdict.Refusal = TRefusal::NotOnBank;
            return verdict;
        case TCrossingFault::Load:
            verdict.Refusal = TRefusal::Load;
            return verdict;
        case TCrossingFault::Rule:
            verdict.Refusal = TRefusal::Rule;
            verdict.Breach = judged.Breach;
            return verdict;
    }
    verdict.After = judged.After;
    // A refusal has returned by now, leaving the list, the position and those aboard as they were.
    // At position 2 of 5 crossings the 6 states shrink to 3, and the new one brings Count() and
    // the position to 3.
    States.resize(static_cast<size_t>(At) + 1);
    States.push_back(judged.After);
    ++At;
    Unload();
    return verdict;
}

bool TPlaySession::GoTo(int position) {
    // Comes before the early return, so the boat empties even when the position stays, as for Undo
    // at the start.
    Unload();
    const int target = std::clamp(position, 0, Count());
    if (target == At) return false;
    At = target;
    return true;
}

THint TPlaySession::Hint() {
    THint hint;
    const TDistances* distances = DistancesOf ? DistancesOf() : nullptr;
    if (!distances || !distances->CanReach(State())) return hint;
    hint.Reachable = true;
    hint.Remaining = static_cast<int32_t>(distances->Distance(State()));
    const std::vector<TCrossing> best = distances->BestCrossings(State());
    if (best.empty()) return hint;
    // The crossing holds an index into the model's moves; the hint carries the move's value, whose
    // digits are the passengers.
    hint.Move = Task->Moves()[static_cast<size_t>(best.front().Move)];
    Chosen = Task->Digits(hint.Move);
    Chosen[0] = 0;
    return hint;
}

int32_t TPlaySession::Shortest() const {
    const TDistances* distances = DistancesOf ? DistancesOf() : nullptr;
    return distances && distances->CanReach(States.front())
               ? static_cast<int32_t>(distances->Distance(States.front()))
               : -1;
}

TSceneFrame TPlaySession::Frame() const {
    const int32_t state = State();
    TSceneFrame frame;
    frame.Start = Task->Digits(state);
    frame.Far = Task->Digits(int64_t{Task->StartState()} - state);
    frame.Boat.assign(frame.Start.size(), 0);
    frame.BoatAt = TTaskModel::BoatAtStart(state) ? 0 : 1;
    if (ByHand) {
        // Those chosen sit in the boat until it leaves.
        std::vector<int64_t>& bank = TTaskModel::BoatAtStart(state) ? frame.Start : frame.Far;
        bank = Minus(bank, Chosen);
        frame.Boat = Chosen;
    }
    return frame;
}

TSceneFrame TPlaySession::CrossingFrame(int32_t from, int32_t to, double progress) const {
    const bool outwards = TTaskModel::BoatAtStart(from);
    // Going outwards lowers the state's value, so the difference is taken the way that keeps the
    // load positive. The load is off its bank for the whole crossing and not yet on the other; on
    // the way back, progress 0.25 puts the boat at 0.75.
    const std::vector<int64_t> load = Task->Digits(outwards ? from - to : to - from);
    TSceneFrame frame;
    frame.Start = Task->Digits(from);
    frame.Far = Task->Digits(int64_t{Task->StartState()} - from);
    std::vector<int64_t>& bank = outwards ? frame.Start : frame.Far;
    bank = Minus(bank, load);
    frame.Boat = load;
    frame.Boat[0] = 0;
    frame.BoatAt = outwards ? progress : 1 - progress;
    return frame;
}
