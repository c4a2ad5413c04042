#pragma once

// Solving one test task every way Ferrywise can (SolveTask, the console's reader in this process,
// ferrywise-con as a process) and reading each answer back as loads for the checker.

#include <optional>
#include <string>
#include <vector>

#include "solver/SolveTask.h"
#include "solver/TaskSheet.h"
#include "support/RandomTask.h"
#include "support/ReferenceModel.h"

using TCrossings = std::optional<std::vector<TLoad>>;  ///< std::nullopt: no solution

/// The crossings of SolveTask's outcome (its rows' numbers, arrows and move-count text checked).
[[nodiscard]] TCrossings SheetCrossings(const TTestTask& task, const TSolveOutcome& outcome);

/// The crossings printed by ferrywise-con (code page 866 output), its layout checked.
[[nodiscard]] TCrossings ConsoleCrossings(const TTestTask& task, const std::string& output);

/// What ferrywise-con prints for the task file at `path`, computed in this process with the
/// console's own reader.
[[nodiscard]] std::string ConsoleOutputInProcess(const std::string& path);

/// Expects `crossings` to be a legal solution exactly as long as the plain search's, or none
/// when the plain search finds none.
void ExpectMatchesSearch(const TCrossings& crossings, const TCheckTask& check,
                         const TBfsResult& shortest);

/// A fresh folder under /tmp, removed with everything in it.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    std::string Path;
};
