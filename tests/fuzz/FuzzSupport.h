#pragma once

// What the fuzz targets share: the input as a file, the input as a task sheet, and the check of
// a search's result against the plain breadth-first search of the reliability tests.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "solver/Solver.h"
#include "solver/TaskModel.h"
#include "solver/TaskSheet.h"
#include "support/ReferenceModel.h"

/// Ends the process with a report when `condition` is false, so libFuzzer keeps the input.
void FuzzCheck(bool condition, std::string_view what);

/// The bytes as an anonymous in-memory file, rewound, for the readers that take a descriptor or
/// a path (/proc/self/fd/N).
class TMemoryFile {
public:
    TMemoryFile(const uint8_t* data, size_t size);
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;
    ~TMemoryFile();
    [[nodiscard]] int Fd() const noexcept { return Descriptor; }
    [[nodiscard]] std::string Path() const;

private:
    int Descriptor;
};

/// Reads a sheet from bytes: lines end at LF; a line beginning with "#" starts the next table
/// (characters, boat, rules), so a task file reads as its own sheet; other lines are rows whose
/// cells are separated by "|" when the line holds one, else by blanks. Cells keep every other
/// byte, CRs and tabs included.
[[nodiscard]] TTaskSheet SheetFromBytes(std::string_view bytes);

/// The number of states SolveTask would need for `sheet`, computed as it fills its table.
[[nodiscard]] uint64_t SheetStates(const TTaskSheet& sheet);

/// Tasks up to this many states are searched: larger ones spend the time in the search loop
/// rather than on new inputs.
inline constexpr uint64_t FuzzSolveStates = uint64_t{1} << 12;

/// `task` as the reference model of the tests holds it.
[[nodiscard]] TCheckTask ReferenceTask(const TTaskModel& task);
/// Whether the reference model's plain searches are quick enough for `task`.
[[nodiscard]] bool ReferenceCanSearch(const TTaskModel& task);

/// Checks a task and a solution found for it (`moves`, first crossing first, when `solved`):
/// every move value lies within the counts, and the solution is a legal one as short as the plain
/// search's; when not solved the plain search finds none either. Small tasks only; larger ones
/// are skipped.
void CheckSearch(const TTaskModel& task, std::span<const int32_t> moves, bool solved);
