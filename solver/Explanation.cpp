#include "solver/Explanation.h"

#include "solver/Solver.h"
#include "solver/StateMemory.h"

namespace {

// The fast search: the length of a shortest solution, if any.
std::optional<uint32_t> ShortestLength(const TTaskModel& model, const std::stop_token& stop) {
    TSolver solver;
    if (!solver.Solve(model, stop)) return std::nullopt;
    return static_cast<uint32_t>(solver.PathLength());
}

}  // namespace

TExplanation ExplainNoSolution(const TTaskModel& model, std::stop_token stop) {
    TExplanation explanation;
    try {
        const size_t size = static_cast<size_t>(model.StartState()) + 1;
        TZeroedTable seenTable;
        seenTable.Reset(size, sizeof(uint8_t));
        uint8_t* const seen = seenTable.As<uint8_t>();
        std::vector<int32_t> queue{model.StartState()};
        seen[model.StartState()] = 1;
        const int32_t n = model.CharacterCount();
        std::vector<bool> arrived(static_cast<size_t>(n) + 1, false);
        for (size_t read = 0; read < queue.size(); ++read) {
            if ((read & 0xFFFF) == 0 && stop.stop_requested()) {
                explanation.Status = TAnalysisStatus::Cancelled;
                return explanation;
            }
            const int32_t s = queue[read];
            const int32_t far = model.StartState() - s;
            for (int32_t k = 1; k <= n; ++k) {
                if (model.Digit(far, k) > 0) arrived[static_cast<size_t>(k)] = true;
            }
            model.ForEachCrossing(s, [&](TCrossing crossing) {
                if (seen[crossing.Next] != 0) return;
                seen[crossing.Next] = 1;
                queue.push_back(crossing.Next);
            });
            if (seen[0] != 0) {
                explanation.Solvable = true;
                return explanation;
            }
        }
        explanation.ReachableStates = queue.size();
        for (int32_t k = 1; k <= n; ++k) {
            if (model.Character(k).Count > 0 && !arrived[static_cast<size_t>(k)]) {
                explanation.StuckCharacters.push_back(k);
            }
        }
    } catch (const std::bad_alloc&) {
        explanation.Status = TAnalysisStatus::TooBig;
        return explanation;
    }

    try {
        const std::span<const TRule> rules = model.Rules();
        for (size_t r = 0; r < rules.size(); ++r) {
            std::vector<TRule> without(rules.begin(), rules.end());
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(r));
            if (const auto length = ShortestLength(model.WithRules(std::move(without)), stop)) {
                explanation.RuleRepairs.push_back({static_cast<int32_t>(r), *length});
            }
        }
        std::vector<std::vector<int32_t>> rows = model.Rows();
        for (const auto& row : model.Rows()) {
            rows.push_back(row);
            rows.back().push_back(TTaskTables::WildcardSeat);
        }
        if (!model.Rows().empty()) {
            explanation.WiderBoatCrossings = ShortestLength(model.WithRows(rows), stop);
        }
        if (stop.stop_requested()) explanation.Status = TAnalysisStatus::Cancelled;
    } catch (const std::bad_alloc&) {
        explanation.Status = TAnalysisStatus::TooBig;
    }
    return explanation;
}
