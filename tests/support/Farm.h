#pragma once

// The farm the model's and the crossing judge's tests share.

#include <gtest/gtest.h>

#include "solver/TaskTables.h"

/// The wolf (1), two goats (2) and the cabbage (3), before any boat row or rule: radices 2 (the
/// boat), 2, 3, 2, so the weights are boat 1, wolf 2, goat 4, cabbage 12 and StartState is 23.
inline TTaskTables FarmCharacters() {
    TTaskTables tables;
    tables.AddCharacter("Wolf", 1);
    tables.AddCharacter("Goat", 2);
    tables.AddCharacter("Cabbage", 1);
    EXPECT_TRUE(tables.EndCharacters());
    return tables;
}
