#include "solver/SequenceCheck.h"

TSequenceVerdict CheckSequence(const TDistances& distances,
                               const std::vector<TWrittenCrossing>& crossings) {
    const TTaskModel& model = distances.Model();
    TSequenceVerdict verdict;
    verdict.Shortest = distances.Distance(model.StartState());
    int32_t state = model.StartState();
    for (size_t i = 0; i < crossings.size(); ++i) {
        const TWrittenCrossing& crossing = crossings[i];
        auto fault = [&](TCrossingFault kind) {
            verdict.Fault = kind;
            verdict.FaultAt = i + 1;
        };
        if (crossing.Outward != TTaskModel::BoatAtStart(state)) {
            fault(TCrossingFault::Direction);
            break;
        }
        const int32_t bank = model.BoatBank(state);
        bool onBank = true;
        for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
            const size_t at = static_cast<size_t>(k - 1);
            const int64_t n = at < crossing.Passengers.size() ? crossing.Passengers[at] : 0;
            if (n < 0 || n > model.Digit(bank, k)) onBank = false;
        }
        if (!onBank) {
            fault(TCrossingFault::NotOnBank);
            break;
        }
        const auto move = model.MoveOf(crossing.Passengers);
        if (!move || model.MoveIndex(*move) < 0) {
            fault(TCrossingFault::Load);
            break;
        }
        const int32_t next = crossing.Outward ? state - *move : state + *move;
        if (const auto breach = model.Breach(next)) {
            fault(TCrossingFault::Rule);
            verdict.Breach = breach;
            break;
        }
        state = next;
        ++verdict.Length;
    }
    verdict.State = state;
    verdict.AtGoal = verdict.Fault == TCrossingFault::None && state == 0;
    verdict.Remaining = distances.Distance(state);
    if (verdict.Fault == TCrossingFault::None && !verdict.AtGoal) {
        verdict.Hint = distances.BestCrossings(state);
    }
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
