#pragma once

// The main window: the three task grids, the command buttons, the river picture and the
// animations played on the window's action queue (growing title, deferred set-up, sliding
// close).

#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "app/CellWarnings.h"
#include "app/EditGrid.h"
#include "app/TaskText.h"
#include "app/TaskWarnings.h"
#include "app/TimerActions.h"
#include "solver/TaskSheet.h"

class QLabel;
class QTimer;
class TFileDialog;
class TfrmCrossing;
class TSpeedButton;
class TWarningsWorker;

/// The application's title and the main window's caption.
[[nodiscard]] QString ApplicationTitle();

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    void FormCreate();
    void FormDestroy();
    void TimerTick(TTimer& sender);

    // Commands.
    void btnSolveClick();
    void btnClearClick();
    void btnOpenClick();
    void btnSaveClick();
    void btnCloseClick();
    /// Opens the crossing window to play the task in the grids by hand.
    void btnPlayClick();
    /// Takes the grids' texts and looks for the task's warnings on the worker thread; the cells
    /// they are about are marked when the look ends, unless the tables changed meanwhile. Run
    /// shortly after the user types.
    void ShowTaskWarnings();
    /// Whether the cells' marks may still change: an edit waits for its look, or a look is
    /// under way.
    [[nodiscard]] bool WarningsPending() const;
    /// How a look finds the warnings; runs on the worker thread.
    std::function<std::optional<TGridWarnings>(const TGridTexts&, const TShownSeats&,
                                               std::stop_token)>
        FindWarnings = TableWarnings;

    // The grids' handlers.
    TEditStyle grdCharactersGetEditStyle(int col, int row);
    TEditStyle grdDriversGetEditStyle(int col, int row);
    TEditStyle grdRulesGetEditStyle(int col, int row);
    void grdCharactersGetPickListItems(int col, int row, QStringList& items);
    void grdDriversGetPickListItems(int col, int row, QStringList& items);
    void grdRulesGetPickListItems(int col, int row, QStringList& items);
    void grdCharactersSetEditText(TEditGrid& sender, int col, int row, const QString& value);
    /// Growth; serves grdDrivers and grdRules.
    void grdRulesSetEditText(TEditGrid& sender, int col, int row, const QString& value);

    // Routines of the grids.
    /// Turns the always-shown editor on and writes the header texts into row 0.
    void SetHeaderRow(TEditGrid& grid, const QStringList& texts);
    /// Appends the trimmed, non-empty names of grdCharacters, in order, duplicates included.
    void ListCharacterNames(QStringList& names);
    /// Leaves the header row and one empty data row.
    void ClearGrid(TEditGrid& grid);

    /// Reads a task file into the grids, which change only when the whole file was read; false
    /// when the user cancelled the read. Throws std::system_error.
    bool OpenTaskFile(const QString& path);
    /// Writes the grids to a task file. False, with nothing written, when a cell holds a
    /// character that the file's code page cannot hold (already reported). Throws
    /// std::system_error.
    bool SaveTaskFile(const QString& path);
    /// Opens the file a file manager handed to the program, reporting a failure as Open does.
    void OpenStartupFile(const QString& path);

    /// Whether Ctrl+Z would bring back the tables that the last Clear or Open replaced.
    [[nodiscard]] bool CanUndoTables() const noexcept { return TablesBefore.has_value(); }
    /// Brings those tables back; the way back is then used up.
    void UndoTables();

    QLabel* lblTitle;
    TSpeedButton* btnClose;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    TEditGrid* grdCharacters;
    TEditGrid* grdDrivers;
    TEditGrid* grdRules;
    QLabel* imgRiver;
    QLabel* imgPattern;
    TSpeedButton* btnSolve;
    TSpeedButton* btnOpen;
    TSpeedButton* btnClear;
    TSpeedButton* btnSave;
    TSpeedButton* btnPlay;
    TfrmCrossing* frmPlay;
    QTimer* tmrWarnings;
    TQtTimer* timer;
    TFileDialog* dlgOpen;
    TFileDialog* dlgSave;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Every cell below the header rows, and where the cursor stood, as the three grids held them.
    struct TTables {
        struct TGrid {
            int RowCount = 2;
            QStringList Cells;  ///< rows 1 to RowCount - 1, row after row
            int Row = 1;
            int Col = 0;
        };
        std::array<TGrid, 3> Grids;
    };
    [[nodiscard]] std::array<TEditGrid*, 3> Grids() const;
    [[nodiscard]] TTables TakeTables() const;
    /// Every cell below the header rows, as shown. Copies no characters: the lists share them
    /// with the cells.
    [[nodiscard]] TGridTexts TakeTexts() const;
    /// The tables changed: the warnings are looked for again a moment later.
    void TablesEdited();
    void ShowWarningMarks(TGridWarnings warnings);
    /// Goes on taking the texts or showing the marks for a while, and comes back for the rest
    /// after the window has handled its events.
    void ContinueWarnings();
    /// Runs `replace`, which fills the grids anew, and keeps the tables it replaced for Ctrl+Z.
    void ReplaceTables(const std::function<void()>& replace);
    /// Clear without keeping the way back.
    void ClearTables();

    enum class TAnchor { Left, Right };
    /// Names a control and, for a widget, sets its place in the window as designed; a control
    /// anchored right keeps its distance from the right edge when the window grows.
    void Place(QObject* control, const char* name, QRect bounds = {},
               TAnchor anchor = TAnchor::Left);
    void CreateControls();
    void ConnectHandlers();
    /// The grids as a task sheet in code page 1251, or std::nullopt after reporting a cell that
    /// the code page cannot hold; `purpose` finishes the report's sentence (none when empty).
    [[nodiscard]] std::optional<TTaskSheet> GridsAsSheet(const QString& purpose);
    void AppendRows(const TGridTexts& texts);
    /// Runs a command and shows a failed file operation as the standard error report.
    void Guarded(const std::function<void()>& command);

    /// The grids' texts being taken for a look, a part at a time.
    struct TTaking {
        TGridTexts Texts;
        size_t Grid = 0;
        int Row = 0;
    };
    std::optional<TTaking> Taking;
    bool ShowingMarks = false;
    QTimer* tmrWarningParts;
    std::array<std::unique_ptr<TCellMarks>, 3> Marks;
    std::unique_ptr<TWarningsWorker> Warnings;
    std::optional<TTables> TablesBefore;  ///< the way back of Ctrl+Z; any edit drops it
    bool ReplacingTables = false;
    /// The controls anchored right, with their left edge's distance from the right edge.
    std::vector<std::pair<QWidget*, int>> RightAnchored;
};

extern TfrmMain* frmMain;
extern std::unique_ptr<TTimerQueue> ActionQueue;

/// Writes the grids' header rows and paints the river; run once the title has grown.
void DeferredSetup();

/// The title's point size after step `step` of its growth, or 0 for a step that sets none.
[[nodiscard]] int TitlePointSize(int step) noexcept;

/// Where the river goes in a client area and where its pattern tiles land in it.
struct TRiverPlacement {
    QRect Bounds;               ///< in the window
    std::vector<int> TileTops;  ///< in the river's picture
};
[[nodiscard]] TRiverPlacement PlaceRiver(QSize client, QSize tile, int titleHeight);

/// Grows the title from 8 to 36 pt in 14 steps of 15 ms.
class TGrowTitle final : public TTimerAction {
public:
    TGrowTitle() noexcept : TTimerAction(15, 14) {}
    void Step(int step) override;
};

/// Calls a procedure once, 10 ms after it starts.
class TCallback final : public TTimerAction {
public:
    explicit TCallback(std::function<void()> proc) : TTimerAction(10, 1), Proc(std::move(proc)) {}
    void Step(int step) override;

private:
    std::function<void()> Proc;
};

/// Slides the main window down in 30 steps of 30 ms, then closes it.
class TCloseWindow final : public TTimerAction {
public:
    TCloseWindow() noexcept : TTimerAction(30, 30) {}
    void Start() override;
    void Step(int step) override;

    int Delta = 0;  ///< pixels per step: the window's height when the slide starts, / 30
};
