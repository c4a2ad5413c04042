#pragma once

// When the task grids' warnings are looked for and shown: a moment after the user stops
// typing, the grids' texts are taken, a look runs on the worker thread, and its marks are shown
// on the cells. Taking the texts and showing the marks go a part at a time between the
// window's events, so that a large task never holds typing up.

#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/grid/TaskText.h"
#include "app/warnings/CellWarnings.h"
#include "app/warnings/TaskWarnings.h"
#include "solver/StopFlag.h"

class QTimer;
class TEditGrid;
class TWarningsWorker;

class TWarningSchedule : public QObject {
    Q_OBJECT
public:
    /// How a look finds the warnings; runs on the worker thread.
    using TFind = std::function<std::optional<TGridWarnings>(const TGridTexts&, const TShownSeats&,
                                                             TStopToken)>;

    /// Looks at `grids` with `find`, which is read anew at every look. `delay` is the timer
    /// that waits for the user to stop typing; it belongs to the window, and so do the grids,
    /// which must outlive the schedule.
    TWarningSchedule(std::array<TEditGrid*, 3> grids, const TFind& find, QTimer& delay);
    ~TWarningSchedule() override;

    /// Takes the grids' texts and starts a look now.
    void Look();
    /// Whether the cells' marks may still change: an edit waits for its look, or a look is
    /// under way.
    [[nodiscard]] bool Pending() const;

private:
    /// The tables changed: the warnings are looked for again a moment later.
    void Edited();
    void ShowMarks(TGridWarnings warnings);
    /// Goes on taking the texts or showing the marks for a while, and comes back for the rest
    /// after the window has handled its events.
    void Continue();

    /// The grids' texts being taken for a look, a part at a time.
    struct TTaking {
        TGridTexts Texts;
        size_t Grid = 0;
        int Row = 0;
    };
    std::array<TEditGrid*, 3> Grids;
    const TFind& Find;
    QTimer& Delay;
    QTimer* Parts;
    std::optional<TTaking> Taking;
    bool ShowingMarks = false;
    std::array<std::unique_ptr<TCellMarks>, 3> Marks;
    std::unique_ptr<TWarningsWorker> Worker;
};
