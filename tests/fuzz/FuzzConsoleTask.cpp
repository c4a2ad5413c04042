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
    TSolver solver;
    if (!ReadTask(reader, solver)) {
        FuzzCheck(solver.StateCount() > MaxStates, "a task refused within the limit");
        return 0;
    }
    if (solver.StateCount() > FuzzSolveStates) return 0;
    const bool solved = solver.Solve();
    if (solved) {
        FuzzCheck(solver.PathLength() % 2 == 1, "a solution of an even number of crossings");
        const std::string oem = PrintSolution(solver, TConsoleEncoding::Oem866);
        const std::string utf8 = PrintSolution(solver, TConsoleEncoding::Utf8);
        FuzzCheck(oem.ends_with("\r\n") && utf8.ends_with("\r\n"), "a line without CR LF");
    }
    CheckSearch(solver, solved);
    return 0;
}
