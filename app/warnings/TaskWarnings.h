#pragma once

// The task's warnings as the grids show them: the sheet read as the analysis reads a task file,
// each warning worded and placed on the cell it is about.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/grid/TaskText.h"
#include "app/warnings/CellWarnings.h"
#include "solver/Explanation.h"
#include "solver/StopFlag.h"
#include "solver/TaskSheet.h"

/// A cell whose text a task file would not give back as it stands: Save refuses the task.
struct TUnstorableCell {
    enum class TWhy {
        Blank,  ///< a blank or a control character inside: the file splits words there
        Hash,   ///< its line would begin with "#", which ends a section of the file
        Star,   ///< a seat beginning with "*", which ferrywise-con reads as any character
    };
    int Grid = 0;  ///< 0 characters, 1 boat, 2 rules
    int Row = 1;   ///< as the grid counts rows: 1 is the first row below the header
    int Col = 0;
    TWhy Why = TWhy::Blank;
    QString Text;  ///< the cell, trimmed
};
/// Every such cell of the rows that Save writes, grid after grid, row after row.
[[nodiscard]] std::vector<TUnstorableCell> UnstorableCells(const TTaskSheet& sheet);
/// Why the cell cannot be stored and what to write instead, as its mark and Save say it.
[[nodiscard]] QString UnstorableWording(const TUnstorableCell& cell);

/// What Save says when the sheet holds such a cell, naming the first one's table and row;
/// std::nullopt when every cell can be stored.
[[nodiscard]] std::optional<QString> StorageRefusal(const TTaskSheet& sheet);

/// The cell warnings of the characters, boat and rules grids, in that order.
using TGridWarnings = std::array<std::vector<TCellWarning>, 3>;
[[nodiscard]] TGridWarnings SheetWarnings(const TTaskSheet& sheet);

/// The cell warnings of the tables as the grids show them (see SheetOf); std::nullopt when a
/// cell holds a character that code page 1251 cannot hold (Solve and Save name it), or once
/// `stop` is requested. Reads nothing but its arguments, so it may run on any thread.
[[nodiscard]] std::optional<TGridWarnings> TableWarnings(const TGridTexts& texts,
                                                         const TShownSeats& seats,
                                                         const TStopToken& stop);

/// The shortest solution when every boat row that has an empty seat is also offered with
/// "(любой)" in it, the rows as they are kept beside: the wider boat that the boat table can
/// hold. std::nullopt when that gives none, no row has an empty seat, or once `stop` is
/// requested. The search tells `progress` how far it is.
[[nodiscard]] std::optional<uint32_t> WiderBoatInTable(const TTaskSheet& sheet,
                                                       TStopToken stop = {},
                                                       const TProgressCallback& progress = {});
