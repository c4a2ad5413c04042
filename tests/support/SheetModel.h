#pragma once

// A task as a model, from a sheet or from the search tasks' generator, for tests that look at
// the model or run an analysis or a search on it.

#include <gtest/gtest.h>

#include <utility>

#include "solver/SolveTask.h"
#include "solver/TaskModel.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"
#include "support/RandomTask.h"

/// The task of `sheet`, read as the desktop program reads it; a test failure when it has too
/// many states.
inline TTaskModel SheetModel(const TTaskSheet& sheet) {
    TTaskTables tables;
    EXPECT_TRUE(FillTables(ReadSheet(sheet), tables)) << "too many states";
    return TTaskModel(std::move(tables));
}

/// A generated task as a file would give it: names may repeat, and each name in the boat and
/// the rules means the first character of that name; rules of an unknown kind are left out.
inline TTaskModel ModelOf(const TGeneratedTask& task) {
    TTaskTables tables;
    for (const auto& [name, count] : task.Characters) tables.AddCharacter(name, count);
    EXPECT_TRUE(tables.EndCharacters());
    for (const auto& row : task.Boat) AddLoad(tables, row[0], row[1], row[2]);
    for (const auto& names : task.Rules) {
        if (names.Kind > 1) continue;
        const TRuleKind kind = names.Kind == 0 ? TRuleKind::Exclusion : TRuleKind::Outnumbering;
        tables.AddRule({kind, tables.FindCharacter(names.First), tables.FindCharacter(names.Second),
                        names.Neutralizer.empty() ? 0 : tables.FindCharacter(names.Neutralizer)});
    }
    return TTaskModel(std::move(tables));
}
