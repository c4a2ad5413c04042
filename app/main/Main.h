#pragma once

// The main window: the three task grids, the command buttons, the river picture and the
// animations played on the window's action queue (growing title, deferred set-up, sliding
// close).

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/common/TimerActions.h"
#include "app/grid/EditGrid.h"
#include "app/grid/TaskText.h"
#include "app/main/MainAnimations.h"
#include "app/main/SavedTables.h"
#include "app/warnings/WarningSchedule.h"
#include "solver/TaskSheet.h"

class QLabel;
class QShortcut;
class QTimer;
class TFileDialog;
class TfrmCrossing;
class TSpeedButton;
class TTablesUndo;
struct TPlace;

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
    /// Takes the grids' texts and looks for the task's warnings on the worker thread at once, as
    /// the warning timer does shortly after the user types; bench/GridLoadBench times it.
    void ShowTaskWarnings();
    /// Whether the cells' marks may still change: an edit waits for its look, or a look is
    /// under way.
    [[nodiscard]] bool WarningsPending() const;
    /// How a look finds the warnings; runs on the worker thread.
    TWarningSchedule::TFind FindWarnings = TableWarnings;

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
    /// Opens the file a file manager handed to the program, reporting a failure as Open does;
    /// asks first, as Open does, when the tables hold edits not saved.
    void OpenStartupFile(const QString& path);

    /// The file the tables were last opened from or saved to; empty after Clear.
    [[nodiscard]] const QString& TaskFile() const noexcept;
    /// Whether Ctrl+Z would bring back the tables that the last Clear or Open replaced.
    [[nodiscard]] bool CanUndoTables() const noexcept;
    /// Closes the window without a question; the slide's last step.
    void CloseNow();
    /// The size of the window's screen in device-independent pixels; tests give their own.
    std::function<QSize()> ScreenSize;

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
    QShortcut* keyOpen;
    QShortcut* keySave;
    QShortcut* keySolve;
    QShortcut* keyPlay;
    QShortcut* keyClear;
    QShortcut* keyClose;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    [[nodiscard]] std::array<TEditGrid*, 3> Grids() const;
    /// Every cell below the header rows, as shown. Copies no characters: the lists share them
    /// with the cells.
    [[nodiscard]] TGridTexts TakeTexts() const;
    /// Clear without keeping the way back.
    void ClearTables();
    /// Asks, when the tables hold edits not saved, whether to save them first; false when
    /// the user cancels or the save does not happen.
    [[nodiscard]] bool MayLoseTables();
    /// The Save command; true when the tables were written.
    bool SaveTables();

    /// Names a control and, for a widget, puts it where the window's layout table says.
    void Place(QObject* control, const char* name);
    /// Puts every placed control where the layout table says for the window's present size.
    void LayOut();
    void CreateControls();
    void ConnectHandlers();
    /// The grids as a task sheet in code page 1251, or std::nullopt after reporting a cell that
    /// the code page cannot hold; `purpose` finishes the report's sentence (none when empty).
    [[nodiscard]] std::optional<TTaskSheet> GridsAsSheet(const QString& purpose);
    void AppendRows(const TGridTexts& texts);
    /// The windows' Save dialogs start beside `path`.
    void SetTaskFile(const QString& path);

    std::unique_ptr<TWarningSchedule> Warnings;
    TSavedTables Saved;
    bool ClosingNow = false;
    /// The close slide has begun: the tables were saved or given up, and no command starts.
    bool Leaving = false;
    double Scale = 1;  ///< of the layout as designed; below 1 on a screen too small for it
    TTablesUndo* TablesUndo;
    /// The placed widgets, each with its row of the layout table.
    std::vector<std::pair<QWidget*, const TPlace*>> Placed;
};

extern TfrmMain* frmMain;
extern std::unique_ptr<TTimerQueue> ActionQueue;
