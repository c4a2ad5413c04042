#include "app/warnings/WarningSchedule.h"

#include <QDeadlineTimer>
#include <QTimer>

#include "app/grid/EditGrid.h"
#include "app/grid/GridCells.h"
#include "app/warnings/WarningsWorker.h"

namespace {

// How long the window works on the warnings before it looks at its events again.
constexpr int WarningPartMs = 8;
// Rows taken between two looks at the clock.
constexpr int RowsPerCheck = 256;

}  // namespace

TWarningSchedule::TWarningSchedule(std::array<TEditGrid*, 3> grids, const TFind& find,
                                   QTimer& delay)
    : Grids(grids), Find(find), Delay(delay), Parts(new QTimer(this)) {
    Parts->setObjectName("tmrWarningParts");
    for (size_t i = 0; i < Marks.size(); ++i) Marks[i] = std::make_unique<TCellMarks>(*Grids[i]);
    Worker = std::make_unique<TWarningsWorker>(
        [this](TGridWarnings warnings) { ShowMarks(std::move(warnings)); });
    connect(&Delay, &QTimer::timeout, this, &TWarningSchedule::Look);
    connect(Parts, &QTimer::timeout, this, &TWarningSchedule::Continue);
    // Any change of a cell's text or of the rows looks at the task again a moment later; the
    // marks themselves change other roles only.
    for (TEditGrid* grid : Grids) {
        QAbstractItemModel* cells = grid->model();
        connect(cells, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    if (IsTextChange(roles)) Edited();
                });
        connect(cells, &QAbstractItemModel::rowsInserted, this, &TWarningSchedule::Edited);
        connect(cells, &QAbstractItemModel::rowsRemoved, this, &TWarningSchedule::Edited);
        connect(cells, &QAbstractItemModel::rowsMoved, this, &TWarningSchedule::Edited);
    }
}

// A look under way ends before the grids it would mark go.
TWarningSchedule::~TWarningSchedule() { Worker.reset(); }

void TWarningSchedule::Edited() {
    Worker->Outdate();
    Taking.reset();
    ShowingMarks = false;
    Parts->stop();
    Delay.start();
}

void TWarningSchedule::Look() {
    Taking.emplace();
    ShowingMarks = false;
    Continue();
}

bool TWarningSchedule::Pending() const {
    return Delay.isActive() || Taking || Worker->Pending() || ShowingMarks;
}

void TWarningSchedule::ShowMarks(TGridWarnings warnings) {
    for (size_t i = 0; i < Marks.size(); ++i) Marks[i]->Begin(std::move(warnings[i]));
    ShowingMarks = true;
    Continue();
}

void TWarningSchedule::Continue() {
    // Taking the texts copies no characters (the lists share them with the cells), but on a
    // large task even that takes longer than a keystroke may wait.
    const QDeadlineTimer deadline(WarningPartMs);
    if (Taking) {
        const std::array<QStringList*, 3> lists{&Taking->Texts.Characters, &Taking->Texts.Boat,
                                                &Taking->Texts.Rules};
        Taking->Texts.BoatSeats = Grids[1]->columnCount();
        for (; Taking->Grid < Grids.size(); ++Taking->Grid, Taking->Row = 0) {
            const TEditGrid& grid = *Grids[Taking->Grid];
            QStringList& cells = *lists[Taking->Grid];
            if (Taking->Row == 0) {
                cells.reserve(static_cast<qsizetype>(grid.rowCount()) * grid.columnCount());
            }
            while (Taking->Row < grid.rowCount()) {
                if (Taking->Row > 0 && deadline.hasExpired()) {
                    Parts->start();
                    return;
                }
                const int last = std::min(Taking->Row + RowsPerCheck, grid.rowCount());
                AppendCells(grid, Taking->Row, last, cells);
                Taking->Row = last;
            }
        }
        Worker->Start([texts = std::move(Taking->Texts), seats = TShownSeats(),
                       find = Find](TStopToken stop) { return find(texts, seats, stop); });
        Taking.reset();
    } else if (ShowingMarks) {
        bool done = true;
        for (const auto& marks : Marks) done = marks->Continue(deadline) && done;
        if (!done) {
            Parts->start();
            return;
        }
        ShowingMarks = false;
    }
    Parts->stop();
}
