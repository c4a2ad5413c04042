#pragma once

// The task's warnings as the grids show them: the sheet read as the analysis reads a task file,
// each warning worded and placed on the cell it is about.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <stop_token>
#include <vector>

#include "app/CellWarnings.h"
#include "app/TaskText.h"
#include "solver/Explanation.h"
#include "solver/TaskSheet.h"

/// The cell warnings of the characters, boat and rules grids, in that order.
using TGridWarnings = std::array<std::vector<TCellWarning>, 3>;
[[nodiscard]] TGridWarnings SheetWarnings(const TTaskSheet& sheet);

/// The cell warnings of the tables as the grids show them (see SheetOf); std::nullopt when a
/// cell holds a character that code page 1251 cannot hold (Solve and Save name it), or once
/// `stop` is requested. Reads nothing but its arguments, so it may run on any thread.
[[nodiscard]] std::optional<TGridWarnings> TableWarnings(const TGridTexts& texts,
                                                         const TShownSeats& seats,
                                                         const std::stop_token& stop);

/// The rules of a sheet as a task file writes them ("Волк x Коза", "Отец x Дочь : Мать"), those
/// the solve keeps, in order.
[[nodiscard]] QStringList RuleTexts(const TTaskSheet& sheet);

/// The main lines of why a task has no solution: characters that never reach the far bank and
/// the changes that give a solution. `names` are the characters 1 to N, `rules` as RuleTexts
/// gives them.
[[nodiscard]] QStringList ExplanationLines(const TExplanation& explanation,
                                           const QStringList& names, const QStringList& rules);
