#include "solver/Explanation.h"

#include <algorithm>

#include "solver/Platform.h"
#include "solver/Solver.h"
#include "solver/StateMemory.h"

namespace {

// The fast search: the length of a shortest solution, if any.
std::optional<uint32_t> ShortestLength(const TTaskModel& model, const TStopToken& stop,
                                       TThreadUse threads, const TProgressCallback& progress) {
    TSolver solver;
    solver.SetThreads(threads.Threads);
    solver.SetParallelFrom(threads.ParallelFrom);
    solver.SetProgress(progress);
    if (!solver.Solve(model, stop)) return std::nullopt;
    return static_cast<uint32_t>(solver.PathLength());
}

// One changed task to solve: without rule `Rule`, or with the wider boat for -1.
struct TRepairSearch {
    int32_t Rule = -1;
    TTaskModel Model;
    uint64_t Bytes = 0;  ///< the most its search can take
};

// The one rule that bank contents `x` and `Start - x` break together, or -1 when they break none
// or more than one.
int32_t OnlyBrokenRule(const TTaskModel& model, int32_t state) {
    int32_t only = -1;
    const int32_t far = model.StartState() - state;
    const std::span<const TRule> rules = model.Rules();
    for (size_t r = 0; r < rules.size(); ++r) {
        if (!model.Breaks(rules[r], state) && !model.Breaks(rules[r], far)) continue;
        if (only >= 0) return -1;
        only = static_cast<int32_t>(r);
    }
    return only;
}

}  // namespace

// The exploration marks each state once: 1 when reached, 2 when a crossing into it was found to
// break a rule. Only a rule that alone stops some crossing out of a reached state can give a
// solution when it goes: without it the reached states are the same until such a crossing is
// made, so the others are never tried.
TExplanation ExplainNoSolution(const TTaskModel& model, TStopToken stop, TThreadUse threads,
                               const TExplainWatch& watch) {
    TExplanation explanation;
    std::vector<bool> blocking(model.Rules().size(), false);
    try {
        const size_t size = static_cast<size_t>(model.StartState()) + 1;
        TZeroedTable seenTable;
        seenTable.Reset(size, sizeof(uint8_t));
        uint8_t* const seen = seenTable.As<uint8_t>();
        constexpr uint8_t Reached = 1;
        constexpr uint8_t Broken = 2;
        TGrowingQueue<int32_t> queue;
        queue.Grow(std::min<size_t>(size, 4096), size);
        size_t write = 0;
        queue.Data()[write++] = model.StartState();
        seen[model.StartState()] = Reached;
        // Characters that travel and have not yet been seen on the far bank.
        std::vector<int32_t> away;
        for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
            if (model.Character(k).Count > 0) away.push_back(k);
        }
        const TPackedTask& packed = model.Packed();
        const int32_t start = model.StartState();
        const auto skip = [seen](int32_t t) { return seen[t] != 0; };
        const auto refused = [&](int32_t t) {
            seen[t] = Broken;
            if (const int32_t r = OnlyBrokenRule(model, t); r >= 0) {
                blocking[static_cast<size_t>(r)] = true;
            }
        };
        const auto enter = [&](size_t, int32_t t) {
            if (t == 0) return true;
            seen[t] = Reached;
            if (write == queue.Capacity()) queue.Grow(write + 1, size);
            queue.Data()[write++] = t;
            return false;
        };
        for (size_t read = 0; read < write; ++read) {
            if ((read & 0xFFFF) == 0 && stop.StopRequested()) {
                explanation.Status = TAnalysisStatus::Cancelled;
                return explanation;
            }
            const int32_t s = queue.Data()[read];
            const int32_t far = start - s;
            std::erase_if(away, [&](int32_t k) { return model.Digit(far, k) > 0; });
            const bool solvable = TTaskModel::BoatAtStart(s)
                                      ? packed.ForEachEntry<true>(s, model.Moves().data(), start,
                                                                  skip, enter, refused)
                                      : packed.ForEachEntry<false>(s, model.Moves().data(), start,
                                                                   skip, enter, refused);
            if (solvable) {
                explanation.Solvable = true;
                return explanation;
            }
        }
        explanation.ReachableStates = write;
        explanation.StuckCharacters = std::move(away);
    } catch (const std::bad_alloc&) {
        explanation.Status = TAnalysisStatus::TooBig;
        return explanation;
    }

    try {
        std::vector<TRepairSearch> searches;
        const std::span<const TRule> rules = model.Rules();
        for (size_t r = 0; r < rules.size(); ++r) {
            if (!blocking[r]) continue;
            std::vector<TRule> without(rules.begin(), rules.end());
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(r));
            searches.push_back({static_cast<int32_t>(r), model.WithRules(std::move(without))});
        }
        if (!model.Rows().empty()) {
            std::vector<std::vector<int32_t>> rows = model.Rows();
            for (const auto& row : model.Rows()) {
                rows.push_back(row);
                rows.back().push_back(TTaskTables::WildcardSeat);
            }
            searches.push_back({-1, model.WithRows(rows)});
        }
        // Only one search runs at a time, so each must fit alone in what the process may take.
        const uint64_t room = std::min<uint64_t>(MemoryRoom(), StateMemory::BudgetRoom());
        for (TRepairSearch& search : searches) {
            search.Bytes = TSolver::MostBytes(search.Model);
            if (search.Bytes > room) {
                explanation.Status = TAnalysisStatus::TooBig;
                return explanation;
            }
        }
        std::stable_sort(
            searches.begin(), searches.end(),
            [](const TRepairSearch& a, const TRepairSearch& b) { return a.Bytes < b.Bytes; });
        for (const TRepairSearch& search : searches) {
            if (stop.StopRequested()) break;
            ++explanation.Solves;
            if (watch.Begin) watch.Begin(search.Rule);
            const std::optional<uint32_t> length =
                ShortestLength(search.Model, stop, threads, watch.Progress);
            if (watch.End) watch.End();
            if (search.Rule < 0) {
                explanation.WiderBoatCrossings = length;
            } else if (length) {
                explanation.RuleRepairs.push_back({search.Rule, *length});
            }
        }
        std::sort(explanation.RuleRepairs.begin(), explanation.RuleRepairs.end(),
                  [](const TRuleRepair& a, const TRuleRepair& b) { return a.Rule < b.Rule; });
        if (stop.StopRequested()) explanation.Status = TAnalysisStatus::Cancelled;
    } catch (const std::bad_alloc&) {
        if (watch.End) watch.End();
        explanation.Status = TAnalysisStatus::TooBig;
    }
    return explanation;
}
