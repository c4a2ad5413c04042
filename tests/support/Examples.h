#pragma once

// The task files of examples/, found from any folder the tests run in, and the wolf, the goat and
// the cabbage written out once for tests that build their task in memory.

#include <string>
#include <string_view>

#include "solver/TaskSheet.h"

/// The examples/ folder of the source tree.
[[nodiscard]] std::string ExamplesFolder();
/// The path of a task file in examples/, e.g. ExamplePath("wolf-goat-cabbage.tsk").
[[nodiscard]] std::string ExamplePath(std::string_view file);
/// A task file of examples/ read as a sheet.
[[nodiscard]] TTaskSheet ExampleSheet(std::string_view file);
/// What examples/wolf-goat-cabbage.tsk holds: Волк, Коза and Капуста, one each; the boatman
/// alone or with anyone; "Волк x Коза" and "Коза x Капуста". Cells in code page 1251.
[[nodiscard]] TTaskSheet WolfGoatCabbageSheet();
