// ferrywise-con's reading and search on arbitrary bytes: ReadTask, Solve and PrintSolution in
// both encodings, with the result checked against the plain search.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "console/ConsoleTask.h"
#include "solver/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TMemoryFile file(data, size);
    TLineReader reader(file.Fd(), file.Path());
    TTaskTables tables;
    if (!ReadTask(reader, tables)) {
        FuzzCheck(tables.StateCount() > MaxStates, "a task refused within the limit");
        return 0;
    }
    if (tables.StateCount() > FuzzSolveStates) return 0;
    const TTaskModel task(std::move(tables));
    TSolver solver;
    const bool solved = solver.Solve(task);
    if (solved) {
        FuzzCheck(solver.PathLength() % 2 == 1, "a solution of an even number of crossings");
        const std::string oem = PrintSolution(task, solver, TConsoleEncoding::Oem866);
        const std::string utf8 = PrintSolution(task, solver, TConsoleEncoding::Utf8);
        FuzzCheck(oem.ends_with("\r\n") && utf8.ends_with("\r\n"), "a line without CR LF");
    }
    CheckSearch(task, solver.SolutionMoves(), solved);
    return 0;
}
