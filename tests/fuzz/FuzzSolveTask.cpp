// SolveTask on arbitrary sheets: the outcome agrees with the solver's path and with the plain
// search, and a task is refused only beyond the state limit.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "solver/SolveTask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TTaskSheet sheet = SheetFromBytes({reinterpret_cast<const char*>(data), size});
    const uint64_t states = SheetStates(sheet);
    if (states > MaxStates) {
        FuzzCheck(SolveTask(sheet).Kind == TOutcomeKind::TooBig, "a too big task was not refused");
        return 0;
    }
    if (states > FuzzSolveStates) return 0;
    const TSheetSolution solution = SolveSheet(sheet);
    const TSolveOutcome outcome = DescribeOutcome(solution.Result, solution.Task.get());
    FuzzCheck(outcome.Kind != TOutcomeKind::TooBig && solution.Task,
              "a task refused within the limit");
    const bool solved = outcome.Kind == TOutcomeKind::Solution;
    if (solved) {
        const size_t length = solution.Result.Moves.size();
        FuzzCheck(outcome.Rows.size() == length, "rows and path differ in length");
        for (size_t i = 0; i < length; ++i) {
            FuzzCheck(outcome.Rows[i].Load == solution.Task->LoadText(solution.Result.Moves[i]),
                      "a row that is not its move");
        }
    }
    CheckSearch(*solution.Task, solution.Result.Moves, solved);
    return 0;
}
