#pragma once

// A sheet's task as a model, for tests that look at the model or run an analysis on it.

#include <gtest/gtest.h>

#include "solver/SolveTask.h"
#include "solver/TaskModel.h"
#include "solver/TaskSource.h"

/// The task of `sheet`, read as the desktop program reads it; a test failure when it has too
/// many states.
inline TTaskModel SheetModel(const TTaskSheet& sheet) {
    TTaskTables tables;
    EXPECT_TRUE(FillTables(ReadSheet(sheet), tables)) << "too many states";
    return TTaskModel(std::move(tables));
}
