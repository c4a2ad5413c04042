#include "solver/SequenceCheck.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

// The ways to seat a written crossing, and the one form of states that differ only among
// interchangeable characters.
struct TSequenceCheck::TReadings {
    explicit TReadings(const TTaskModel& model) : Model(model) {
        const int32_t n = model.CharacterCount();
        std::vector<bool> named(static_cast<size_t>(n) + 1, false);
        auto name = [&](int32_t k) {
            if (k >= 1 && k <= n) named[static_cast<size_t>(k)] = true;
        };
        for (const TRule& rule : model.Rules()) {
            name(rule.First);
            name(rule.Second);
            name(rule.Neutralizer);
        }
        for (const auto& row : model.Rows()) {
            for (const int32_t seat : row) name(seat);
        }
        std::unordered_map<std::string_view, std::vector<int32_t>> bearers;
        for (int32_t k = 1; k <= n; ++k) bearers[model.Character(k).Name].push_back(k);
        GroupOf.assign(static_cast<size_t>(n) + 1, -1);
        for (int32_t k = 1; k <= n; ++k) {
            const std::vector<int32_t>& same = bearers[model.Character(k).Name];
            if (same.size() < 2 || same.front() != k) continue;
            TGroup group;
            for (const int32_t j : same) {
                GroupOf[static_cast<size_t>(j)] = static_cast<int32_t>(Groups.size());
                if (model.Character(j).Count == 0) continue;
                (named[static_cast<size_t>(j)] ? group.Fixed : group.Pool).push_back(j);
            }
            Groups.push_back(std::move(group));
        }
    }

    [[nodiscard]] bool Shared() const noexcept { return !Groups.empty(); }

    // Calls `visit` with each way to seat `written` at the boat's bank in `state` (the boat's
    // direction not tested), the first of a name's characters taking as many as it can first,
    // until `visit` returns false.
    template <typename TVisit>
    void ForEach(int32_t state, std::span<const TPassengers> written, TVisit&& visit) {
        Reading.clear();
        Loads.clear();
        for (const TPassengers& p : written) {
            const bool character = p.Character >= 1 && p.Character <= Model.CharacterCount();
            const int32_t g = character ? GroupOf[static_cast<size_t>(p.Character)] : -1;
            if (p.Count == 0) continue;
            if (p.Count < 0) return;  // nobody can be seated so
            if (g < 0) {
                Reading.push_back(p);
                continue;
            }
            auto load = std::find_if(Loads.begin(), Loads.end(),
                                     [&](const TPassengers& l) { return l.Character == g; });
            if (load == Loads.end()) {
                Loads.push_back({g, p.Count});
            } else {
                load->Count += p.Count;
            }
        }
        const int32_t bank = Model.BoatBank(state);
        bool going = true;
        // Seats the load of group Loads[i], its named characters one by one from member j on,
        // with `left` passengers of it still to seat.
        auto seat = [&](auto&& self, size_t i, size_t j, int64_t left) -> void {
            if (!going) return;
            if (i == Loads.size()) {
                going = visit(std::span<const TPassengers>(Reading));
                return;
            }
            const TGroup& group = Groups[static_cast<size_t>(Loads[i].Character)];
            if (j == group.Fixed.size()) {
                const size_t mark = Reading.size();
                for (const int32_t k : group.Pool) {
                    const int64_t n = std::min(left, Model.Digit(bank, k));
                    if (n > 0) Reading.push_back({k, n});
                    left -= n;
                }
                if (left == 0) {
                    self(self, i + 1, 0, i + 1 < Loads.size() ? Loads[i + 1].Count : 0);
                }
                Reading.resize(mark);
                return;
            }
            const int32_t k = group.Fixed[j];
            for (int64_t n = std::min(left, Model.Digit(bank, k)); n >= 0 && going; --n) {
                if (n > 0) Reading.push_back({k, n});
                self(self, i, j + 1, left - n);
                if (n > 0) Reading.pop_back();
            }
        };
        seat(seat, 0, 0, Loads.empty() ? 0 : Loads.front().Count);
    }

    // The state with each group's interchangeable characters on the starting bank filled in
    // table order: a state that every state differing from it only among them behaves like.
    [[nodiscard]] int32_t Canonical(int32_t state) const noexcept {
        int64_t s = state;
        for (const TGroup& group : Groups) {
            if (group.Pool.size() < 2) continue;
            int64_t total = 0;
            for (const int32_t k : group.Pool) {
                const int64_t n = Model.Digit(state, k);
                total += n;
                s -= n * Model.Character(k).Weight;
            }
            for (const int32_t k : group.Pool) {
                const int64_t n = std::min(total, Model.Character(k).Count);
                s += n * Model.Character(k).Weight;
                total -= n;
            }
        }
        return static_cast<int32_t>(s);
    }

    struct TGroup {
        std::vector<int32_t> Fixed;  ///< of count above 0, named by a rule or a boat seat
        std::vector<int32_t> Pool;   ///< of count above 0, carried by wildcard seats alone
    };
    const TTaskModel& Model;
    std::vector<TGroup> Groups;    ///< the names that two or more characters bear
    std::vector<int32_t> GroupOf;  ///< for each character, its group, or -1
    std::vector<TPassengers> Reading;
    std::vector<TPassengers> Loads;  ///< a crossing's passengers by group (Character: the group)
};

TSequenceCheck::TSequenceCheck(const TDistances& distances)
    : Distances(distances), Readings(std::make_unique<TReadings>(distances.Model())) {
    const TTaskModel& model = distances.Model();
    States.push_back(model.StartState());
    Outcome.Shortest = distances.Distance(model.StartState());
}

TSequenceCheck::TSequenceCheck(TSequenceCheck&&) noexcept = default;
TSequenceCheck::~TSequenceCheck() = default;

bool TSequenceCheck::Add(bool outward, std::span<const TPassengers> passengers) {
    if (Outcome.Fault != TCrossingFault::None || Outcome.Status != TAnalysisStatus::Done) {
        return false;
    }
    const TTaskModel& model = Distances.Model();
    const size_t at = Outcome.Length + 1;
    auto fail = [&](const TCrossingVerdict& verdict) {
        Outcome.Fault = verdict.Fault;
        Outcome.Breach = verdict.Breach;
        Outcome.FaultAt = at;
        return false;
    };
    if (!Readings->Shared()) {
        const TCrossingVerdict verdict = JudgeCrossing(model, States.front(), outward, passengers);
        if (verdict.Fault != TCrossingFault::None) return fail(verdict);
        States.front() = verdict.After;
        ++Outcome.Length;
        return true;
    }
    // Every state followed has the boat at the same bank: the direction is judged once.
    if (outward != TTaskModel::BoatAtStart(States.front())) {
        return fail({TCrossingFault::Direction, 0, std::nullopt});
    }
    // Of the faulty readings, the one that came furthest through the tests is told.
    TCrossingVerdict nearest{TCrossingFault::NotOnBank, 0, std::nullopt};
    std::vector<int32_t> next;
    size_t tried = 0;
    for (const int32_t state : States) {
        Readings->ForEach(state, passengers, [&](std::span<const TPassengers> reading) {
            const TCrossingVerdict verdict = JudgeCrossing(model, state, outward, reading);
            if (verdict.Fault == TCrossingFault::None) {
                next.push_back(Readings->Canonical(verdict.After));
            } else if (verdict.Fault > nearest.Fault) {
                nearest = verdict;
            }
            return ++tried <= MaxStates * 16;
        });
        if (tried > MaxStates * 16) break;
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    if (tried > MaxStates * 16 || next.size() > MaxStates) {
        Outcome.Status = TAnalysisStatus::TooBig;
        Outcome.FaultAt = at;
        return false;
    }
    if (next.empty()) return fail(nearest);
    States = std::move(next);
    ++Outcome.Length;
    return true;
}

std::vector<std::pair<std::string_view, int64_t>> TSequenceCheck::PassengerNames(
    int32_t move) const {
    const TTaskModel& model = Distances.Model();
    std::vector<std::pair<std::string_view, int64_t>> names;
    model.ForEachPassenger(model.Moves()[static_cast<size_t>(move)], [&](int32_t k, int64_t n) {
        names.emplace_back(model.Character(k).Name, n);
    });
    std::sort(names.begin(), names.end());
    std::vector<std::pair<std::string_view, int64_t>> merged;  // characters sharing a name
    for (const auto& [name, n] : names) {
        if (!merged.empty() && merged.back().first == name) {
            merged.back().second += n;
        } else {
            merged.emplace_back(name, n);
        }
    }
    return merged;
}

TSequenceVerdict TSequenceCheck::Verdict() const {
    TSequenceVerdict verdict = Outcome;
    // The goal if it was reached, else the state nearest to it: the crossings could have been
    // meant as any of those followed.
    int32_t state = States.front();
    uint32_t remaining = Distances.Distance(state);
    for (const int32_t s : States) {
        if (!Distances.CanReach(s)) continue;
        if (const uint32_t d = Distances.Distance(s); d < remaining) {
            state = s;
            remaining = d;
        }
    }
    verdict.State = state;
    verdict.Remaining = remaining;
    verdict.AtGoal = verdict.Fault == TCrossingFault::None &&
                     verdict.Status == TAnalysisStatus::Done && state == 0;
    if (verdict.Fault == TCrossingFault::None && verdict.Status == TAnalysisStatus::Done &&
        !verdict.AtGoal) {
        // Every other reading as near the goal adds its best crossings, those that read as
        // none already given (other names, or as often); all in move order.
        verdict.Hint = Distances.BestCrossings(state);
        std::set<std::vector<std::pair<std::string_view, int64_t>>> given;
        for (const TCrossing& crossing : verdict.Hint) given.insert(PassengerNames(crossing.Move));
        for (const int32_t s : States) {
            if (s == state || !Distances.CanReach(s) || Distances.Distance(s) != remaining)
                continue;
            for (const TCrossing& crossing : Distances.BestCrossings(s)) {
                if (given.insert(PassengerNames(crossing.Move)).second) {
                    verdict.Hint.push_back(crossing);
                }
            }
        }
        std::stable_sort(verdict.Hint.begin(), verdict.Hint.end(),
                         [](const TCrossing& a, const TCrossing& b) { return a.Move < b.Move; });
    }
    return verdict;
}
