/*
 * Treats a crossing as arithmetic on the state: the passengers add up to one number, which must be
 * among the model's moves and then leads to the state whose banks are tested.
 */
#include "solver/CrossingJudge.h"

TCrossingVerdict JudgeCrossing(const TTaskModel& model, int32_t state, bool outward,
                               std::span<const TPassengers> passengers) noexcept {
    TCrossingVerdict verdict;
    if (outward != TTaskModel::BoatAtStart(state)) {
        verdict.Fault = TCrossingFault::Direction;
        return verdict;
    }
    const int32_t bank = model.BoatBank(state);
    // The boat's own share: two passengers of weight 6 give 1 + 2 * 6 = 13.
    int64_t move = 1;
    for (const TPassengers& p : passengers) {
        const bool character = p.Character >= 1 && p.Character <= model.CharacterCount();
        if (p.Count == 0) continue;
        // The range test comes first, so Digit never gets a character outside 1 to CharacterCount.
        if (!character || p.Count < 0 || p.Count > model.Digit(bank, p.Character)) {
            verdict.Fault = TCrossingFault::NotOnBank;
            return verdict;
        }
        // Within the bank's digits, so the sum stays within the state's range.
        move += p.Count * model.Character(p.Character).Weight;
    }
    if (model.MoveIndex(static_cast<int32_t>(move)) < 0) {
        verdict.Fault = TCrossingFault::Load;
        return verdict;
    }
    // A move of 13 leads outward from 19 to 6, and back from 6 to 19.
    const int32_t after =
        outward ? state - static_cast<int32_t>(move) : state + static_cast<int32_t>(move);
    if (const std::optional<TBreach> breach = model.Breach(after)) {
        verdict.Fault = TCrossingFault::Rule;
        verdict.Breach = breach;
        return verdict;
    }
    // Under a fault After stays 0, which is also the goal's state, so Fault must be read first.
    verdict.After = after;
    return verdict;
}

std::string_view FaultName(TCrossingFault fault) noexcept {
    switch (fault) {
        case TCrossingFault::Direction:
            return "direction";
        case TCrossingFault::NotOnBank:
            return "not_on_bank";
        case TCrossingFault::Load:
            return "load";
        case TCrossingFault::Rule:
            return "rule";
        case TCrossingFault::None:
            break;
    }
    return "";
}
