#pragma once

// What the task grids held when they were last saved or opened (empty tables at the start),
// so that closing can tell whether edits would be lost.

#include <array>

#include "app/grid/TaskText.h"

class TSavedTables {
public:
    /// The tables now hold what was saved or opened.
    void Mark(const TGridTexts& texts);
    /// Whether `texts` differ from what was marked. Empty rows at a table's end do not count.
    [[nodiscard]] bool Differs(const TGridTexts& texts) const;

private:
    std::array<QStringList, 3> Tables;
};
