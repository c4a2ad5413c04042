/*
 * Runs the main window, where three editable grids hold a river-crossing task that can be opened,
 * saved, cleared, solved or played. The constructor builds the controls, then the warning schedule
 * and the undo that work on the grids, and last the action queue that a timer drives. Solving,
 * playing and saving first turn the grids into a code page 1251 sheet and stop if a character does
 * not fit; opening goes the other way, from a file through texts into the grids. Before the tables
 * are replaced or the window is closed, they are compared with the last saved state, and the user
 * may be asked. Once the close command is accepted, the Leaving flag makes the command handlers
 * return at once.
 */
#include "app/main/Main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <array>
#include <string_view>

#include "app/common/Artwork.h"
#include "app/common/Dialogs.h"
#include "app/common/GrowingForm.h"
#include "app/common/Language.h"
#include "app/common/LongWork.h"
#include "app/common/SpeedButton.h"
#include "app/crossing/CrossingForm.h"
#include "app/grid/GridCells.h"
#include "app/main/CommandGuard.h"
#include "app/main/MainLayout.h"
#include "app/main/Questions.h"
#include "app/main/SolveWork.h"
#include "app/main/TablesUndo.h"
#include "app/result/OutcomeText.h"
#include "app/result/ResultForm.h"
#include "core/CrossingTask.h"
#include "solver/SolveTask.h"
#include "solver/TaskFile.h"

// The constructor sets this only when it is null, and the destructor clears it only when it still
// points at the window being destroyed, so a second window does not take the place of the first.
TfrmMain* frmMain = nullptr;
// Exists only between FormCreate and FormDestroy, so actions can be added only while a main window
// lives.
std::unique_ptr<TTimerQueue> ActionQueue;

QString ApplicationTitle() {
    return QCoreApplication::translate("TfrmMain", "Решение задач на переправу");
}

// The order matters: Grids() returns pointers that CreateControls fills, so the warnings, the undo
// and the handlers can be set up only after it, and FormCreate needs the timer made there.
TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("frmMain");
    setWindowTitle(ApplicationTitle());
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));
    resize(DesignWidth, DesignHeight);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, WindowGreen);
    setPalette(colors);
    setAutoFillBackground(true);
    QFont font("Verdana");
    font.setPixelSize(FontPixels);
    setFont(font);
    CreateControls();
    Warnings = std::make_unique<TWarningSchedule>(Grids(), FindWarnings, *tmrWarnings);
    TablesUndo = new TTablesUndo(*this, Grids());
    ConnectHandlers();
    // Kept as a function so that each layout asks for the size of the screen the window is on at
    // that moment. Without a screen it gives an invalid QSize.
    ScreenSize = [this] { return screen() ? screen()->size() : QSize(); };
    if (!frmMain) frmMain = this;
    FormCreate();
}

TfrmMain::~TfrmMain() {
    // A look under way ends before the grids it would mark go.
    Warnings.reset();
    // The queue was built on the timer, which is a child of this window. Qt deletes children in
    // the base class destructor, after this body, so the queue goes while its timer still exists.
    FormDestroy();
    if (frmMain == this) frmMain = nullptr;
}

// The name serves both as the object name and as the key to the design position. A control that is
// not a widget, such as tmrWarnings, or one that has no listed position, only gets its name; the
// others are also remembered in Placed, so LayOut moves them on every resize.
void TfrmMain::Place(QObject* control, const char* name) {
    control->setObjectName(name);
    auto* widget = qobject_cast<QWidget*>(control);
    const TPlace* place = FindPlace(name);
    if (!widget || !place) return;
    Placed.emplace_back(widget, place);
    widget->setGeometry(place->Left, place->Top, place->Width, place->Height);
}

// Computes each position afresh from the design place and the current window size, not from the
// previous geometry, so rounding errors do not build up over many resizes.
void TfrmMain::LayOut() {
    const double scale = LayoutScale(size(), ScreenSize ? ScreenSize() : QSize());
    for (const auto& [widget, place] : Placed) {
        // The river keeps the place the deferred set-up gave it.
        if (widget != imgRiver) widget->setGeometry(PlaceIn(*place, size(), scale));
    }
    // Fonts and button pictures depend on the scale alone. A resize that leaves the scale as it
    // was ends here, with just the positions changed.
    if (scale == Scale) return;
    Scale = scale;
    ScaleLooks({Label1, Label2, Label3}, Grids(), {btnSolve, btnOpen, btnClear, btnSave, btnPlay},
               scale);
}

// Qt stacks a later sibling above an earlier one, so the pattern and the river, created first, lie
// beneath the title, the headings and the grids. Every control has this window as its parent and
// is deleted with it.
void TfrmMain::CreateControls() {
    imgPattern = new QLabel(this);
    Place(imgPattern, "imgPattern");
    imgPattern->setPixmap(QPixmap::fromImage(RiverPattern()));
    imgPattern->hide();
    imgRiver = new QLabel(this);
    Place(imgRiver, "imgRiver");
    imgRiver->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgRiver->hide();

    lblTitle = new QLabel(ApplicationTitle(), this);
    Place(lblTitle, "lblTitle");
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setAutoFillBackground(true);
    QPalette titleColors = lblTitle->palette();
    titleColors.setColor(QPalette::Window, TitleBrown);
    titleColors.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::Base));
    lblTitle->setPalette(titleColors);
    lblTitle->setFont(TimesBold(9));

    btnClose = new TSpeedButton(this);
    Place(btnClose, "btnClose");
    btnClose->SetGlyph(CloseGlyph(QColor(184, 172, 148)), 3);

    const auto heading = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setFont(TimesBold(HeadingPixels));
        QPalette white = label->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(white);
        return label;
    };
    Label1 = heading(tr("Персонажи:"));
    Place(Label1, "Label1");
    Label2 = heading(tr("Кто может управлять лодкой:"));
    Place(Label2, "Label2");
    Label3 = heading(tr("Правила:"));
    Place(Label3, "Label3");

    grdCharacters = new TEditGrid(this);
    Place(grdCharacters, "grdCharacters");
    grdDrivers = new TEditGrid(this);
    Place(grdDrivers, "grdDrivers");
    grdRules = new TEditGrid(this);
    Place(grdRules, "grdRules");
    // Grids() reads the three members, so this loop must stay below the creation of all three
    // grids.
    for (TEditGrid* grid : Grids()) StyleGrid(*grid);
    grdCharacters->setFocus();

    const auto command = [this](const QString& word, QColor plaque) {
        auto* button = new TSpeedButton(this);
        const QImage glyph = CommandGlyph(word, plaque);
        button->SetGlyph(glyph, 1);
        // Kept as drawn, for the layout to scale down on a small screen.
        button->setProperty("glyph", glyph);
        // The word is drawn into the picture; screen readers and tests read it here.
        button->setAccessibleName(word);
        return button;
    };
    btnSolve = command(tr("Решить!"), QColor(199, 214, 121));
    Place(btnSolve, "btnSolve");
    btnOpen = command(tr("Открыть"), CellGreen);
    Place(btnOpen, "btnOpen");
    btnClear = command(tr("Очистить"), CellGreen);
    Place(btnClear, "btnClear");
    btnSave = command(tr("Сохранить"), CellGreen);
    Place(btnSave, "btnSave");
    btnPlay = command(tr("Сыграть"), QColor(232, 216, 152));
    Place(btnPlay, "btnPlay");
    // Tab goes as the eye reads: the grids down the left, the rules, the commands below them
    // row by row, and last the close button.
    SetTabChain({grdCharacters, grdDrivers, grdRules, btnPlay, btnSolve, btnOpen, btnClear, btnSave,
                 btnClose});
    frmPlay = new TfrmCrossing(this);
    tmrWarnings = new QTimer(this);
    Place(tmrWarnings, "tmrWarnings");
    // Fires once per start. Starting a running QTimer begins its wait anew, so the 300 ms count
    // from the latest start.
    tmrWarnings->setSingleShot(true);
    tmrWarnings->setInterval(300);

    timer = new TQtTimer(this);
    Place(timer, "timer");

    dlgOpen = new TFileDialog(TFileDialog::TKind::Open, this);
    Place(dlgOpen, "dlgOpen");
    dlgSave = new TFileDialog(TFileDialog::TKind::Save, this);
    Place(dlgSave, "dlgSave");
    for (TFileDialog* dialog : {dlgOpen, dlgSave}) {
        dialog->Filter = tr("Задачи (*.tsk);;Все файлы (*)");
        dialog->DefaultExt = QStringLiteral("tsk");
        dialog->InitialDir = QStringLiteral(".");
    }
    dlgOpen->Title = tr("Открыть задачу");
    dlgOpen->Examples = ExamplesFolder();
    dlgSave->Title = tr("Сохранить задачу");
}

// Each button shares its handler with a shortcut, so the checks at the top of a handler, such as
// the one for Leaving, cover the mouse and the keyboard alike.
void TfrmMain::ConnectHandlers() {
    connect(btnSolve, &TSpeedButton::clicked, this, &TfrmMain::btnSolveClick);
    connect(btnClear, &TSpeedButton::clicked, this, &TfrmMain::btnClearClick);
    connect(btnOpen, &TSpeedButton::clicked, this, &TfrmMain::btnOpenClick);
    connect(btnSave, &TSpeedButton::clicked, this, &TfrmMain::btnSaveClick);
    connect(btnClose, &TSpeedButton::clicked, this, &TfrmMain::btnCloseClick);
    connect(btnPlay, &TSpeedButton::clicked, this, &TfrmMain::btnPlayClick);
    const auto shortcut = [this](QKeySequence keys, const char* name, void (TfrmMain::*command)()) {
        auto* action = new QShortcut(keys, this);
        action->setObjectName(name);
        connect(action, &QShortcut::activated, this, command);
        return action;
    };
    keyOpen = shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), "keyOpen", &TfrmMain::btnOpenClick);
    keySave = shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), "keySave", &TfrmMain::btnSaveClick);
    keySolve = shortcut(QKeySequence(Qt::Key_F9), "keySolve", &TfrmMain::btnSolveClick);
    keyPlay = shortcut(QKeySequence(Qt::Key_F5), "keyPlay", &TfrmMain::btnPlayClick);
    keyClear = shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), "keyClear", &TfrmMain::btnClearClick);
    keyClose = shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), "keyClose", &TfrmMain::btnCloseClick);
    // Takes the key from the shortcut itself, so the hint follows when a key is changed; the
    // shortcuts must therefore exist before the tips. For btnSolve the result is "Решить задачу
    // (F9)".
    const auto tip = [](TSpeedButton* button, const QString& text, const QShortcut* keys) {
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(text, keys->key().toString(QKeySequence::NativeText)));
    };
    tip(btnSolve, tr("Решить задачу"), keySolve);
    tip(btnOpen, tr("Открыть задачу"), keyOpen);
    tip(btnSave, tr("Сохранить задачу"), keySave);
    btnClear->setToolTip(tr("Очистить таблицы (%1; вернуть их: Ctrl+Z)")
                             .arg(keyClear->key().toString(QKeySequence::NativeText)));
    tip(btnClose, tr("Закрыть"), keyClose);
    tip(btnPlay, tr("Переправить всех самому"), keyPlay);
    for (TEditGrid* grid : Grids()) {
        grid->horizontalHeader()->setToolTip(
            tr("Insert: вставить строку\nCtrl+Delete: удалить строку\n"
               "Ctrl+↑, Ctrl+↓: первая и последняя строка\n"
               "Esc: вернуть текст ячейки"));
    }

    timer->OnTimer = std::bind_front(&TfrmMain::TimerTick, this);

    grdCharacters->OnGetEditStyle = std::bind_front(&TfrmMain::grdCharactersGetEditStyle, this);
    grdDrivers->OnGetEditStyle = std::bind_front(&TfrmMain::grdDriversGetEditStyle, this);
    grdRules->OnGetEditStyle = std::bind_front(&TfrmMain::grdRulesGetEditStyle, this);
    grdCharacters->OnGetPickListItems =
        std::bind_front(&TfrmMain::grdCharactersGetPickListItems, this);
    grdDrivers->OnGetPickListItems = std::bind_front(&TfrmMain::grdDriversGetPickListItems, this);
    grdRules->OnGetPickListItems = std::bind_front(&TfrmMain::grdRulesGetPickListItems, this);
    grdCharacters->OnSetEditText = std::bind_front(&TfrmMain::grdCharactersSetEditText, this);
    // The boat table shares the handler of the rules; that handler tells them apart by its sender
    // and adds seat columns only for the boat.
    grdDrivers->OnSetEditText = std::bind_front(&TfrmMain::grdRulesSetEditText, this);
    grdRules->OnSetEditText = std::bind_front(&TfrmMain::grdRulesSetEditText, this);
}

// The title animation and the deferred set-up are queued here, inside the constructor, so whatever
// main adds later, such as opening the start-up file, stands behind them.
void TfrmMain::FormCreate() {
    ActionQueue = std::make_unique<TTimerQueue>(*timer);
    ActionQueue->Add(std::make_unique<TGrowTitle>());
    ActionQueue->Add(std::make_unique<TCallback>(DeferredSetup));
}

void TfrmMain::FormDestroy() { ActionQueue.reset(); }

// The timer carries its queue in Tag; a tick that finds no queue there does nothing.
void TfrmMain::TimerTick(TTimer& sender) {
    if (TTimerQueue* queue = sender.Tag) queue->Tick();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

// A close request from the window manager comes straight here and must ask about unsaved changes.
// Ignoring the event keeps the window open. CloseNow sets ClosingNow to pass without the question.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!ClosingNow && !MayLoseTables()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// True means the caller may go on and replace or drop the tables. Choosing to save gives true only
// if the file was really written: a cancelled file dialog or a failed write gives false, as Cancel
// does, and the caller stops.
bool TfrmMain::MayLoseTables() {
    // Empty tables hold nothing to lose, whatever was saved before them.
    const TGridTexts texts = TakeTexts();
    // A default TSavedTables stands for empty tables. If a file was opened and its cells were then
    // emptied by hand, the first test finds a difference but the second finds none, so no question
    // is asked.
    if (!Saved.Differs(texts) || !TSavedTables().Differs(texts)) return true;
    switch (RunQuestion(this, ApplicationTitle(),
                        tr("В таблицах есть изменения, которые не сохранены. Сохранить их?"), true,
                        {})) {
        case TAnswer::Save:
            return SaveTables();
        case TAnswer::Discard:
            return true;
        case TAnswer::Cancel:
            break;
    }
    return false;
}

void TfrmMain::btnCloseClick() {
    if (Leaving || !MayLoseTables()) return;
    Leaving = true;
    btnClose->setEnabled(false);
    // Drops whatever still waits, such as a start-up file not yet opened, so that the close action
    // is the only one left in the queue.
    ActionQueue->Clear();
    ActionQueue->Add(std::make_unique<TCloseWindow>());
}

TEditStyle TfrmMain::grdCharactersGetEditStyle(int col, int) {
    return col == 0 ? TEditStyle::esSimple : TEditStyle::esPickList;
}

TEditStyle TfrmMain::grdDriversGetEditStyle(int, int) { return TEditStyle::esPickList; }

TEditStyle TfrmMain::grdRulesGetEditStyle(int, int) { return TEditStyle::esPickList; }

// Only columns after the first get here in practice, since grdCharactersGetEditStyle gives column
// 0 a plain editor for free typing.
void TfrmMain::grdCharactersGetPickListItems(int, int, QStringList& items) {
    items = {"1", "2", "3", "4", "5"};
}

// The boatman is offered in the first seat only; the other seats offer the "any" entry and the
// characters' names.
void TfrmMain::grdDriversGetPickListItems(int col, int, QStringList& items) {
    items = col == 0 ? QStringList{BoatmanShown(), AnyShown()} : QStringList{AnyShown()};
    ListCharacterNames(items);
}

void TfrmMain::grdRulesGetPickListItems(int col, int, QStringList& items) {
    if (col == 1) {
        items = {"x", ">="};
        return;
    }
    // ListCharacterNames appends to the list it is given, so the list is emptied first.
    items.clear();
    ListCharacterNames(items);
}

// A name typed beside an empty second column puts "1" there; a number already present is kept, and
// erasing the name leaves the number. The shared handler then grows the table if needed.
void TfrmMain::grdCharactersSetEditText(TEditGrid& sender, int col, int row, const QString& value) {
    if (col == 0 && !value.isEmpty() && grdCharacters->Cells(1, row).isEmpty()) {
        grdCharacters->SetCells(1, row, QStringLiteral("1"));
    }
    grdRulesSetEditText(sender, col, row, value);
}

void TfrmMain::grdRulesSetEditText(TEditGrid& sender, int col, int row, const QString& value) {
    // Keeps a blank row at the bottom for the next entry. With 5 rows, header included, text in
    // row 4 makes 6 rows; text in row 3, or an emptied cell, changes nothing.
    if (row == sender.RowCount() - 1 && !value.isEmpty()) sender.SetRowCount(sender.RowCount() + 1);
    // The boat grows a seat as a table grows a row: one more column once the last is written.
    if (&sender == grdDrivers && col == sender.ColCount() - 1 && !value.isEmpty()) {
        // With 3 seat columns, text in column 2 adds a fourth, while text in column 1 adds none.
        SetSeatColumns(sender, sender.ColCount() + 1);
    }
}

// Row 0 of a grid holds its column titles; that is why code that reads the entries starts at row
// 1.
void TfrmMain::SetHeaderRow(TEditGrid& grid, const QStringList& texts) {
    grid.SetAlwaysShowEditor(true);
    for (int col = 0; col < texts.size(); ++col) grid.SetCells(col, 0, texts[col]);
}

// Rows whose name is blank are skipped, and a name entered twice is listed twice. The trimmed name
// is a view into the row's UTF-8 bytes, so those bytes must live until fromUtf8 has copied it.
void TfrmMain::ListCharacterNames(QStringList& names) {
    for (int row = 1; row < grdCharacters->RowCount(); ++row) {
        const QByteArray utf8 = grdCharacters->Cells(0, row).toUtf8();
        const std::string_view name =
            Trim(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
        if (!name.empty()) {
            names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
    }
}

void TfrmMain::ClearGrid(TEditGrid& grid) {
    grid.SetAlwaysShowEditor(false);
    grid.ClearRows();
    grid.ClearEditor();
    grid.SetAlwaysShowEditor(true);
}

void TfrmMain::ClearTables() {
    ClearGrid(*grdCharacters);
    ClearGrid(*grdDrivers);
    // Undoes the growth of the boat: a table that an earlier task widened to 5 seats goes back to
    // 3 columns.
    SetSeatColumns(*grdDrivers, DefaultBoatSeats);
    ClearGrid(*grdRules);
    grdCharacters->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::btnClearClick() {
    if (Leaving || !MayLoseTables()) return;
    // The clearing runs inside Replace so that the user can take it back. Saved is deliberately
    // not marked: empty tables pass MayLoseTables anyway, and tables brought back by the undo are
    // still compared with what was last saved.
    TablesUndo->Replace([this] { ClearTables(); });
    SetTaskFile({});
}

// The order matches the table numbers of TSheetOfTexts: 0 characters, 1 boat, 2 rules.
std::array<TEditGrid*, 3> TfrmMain::Grids() const { return {grdCharacters, grdDrivers, grdRules}; }

// The values follow the field order of TGridTexts. The boat's cells form one flat list, and the
// column count tells how to cut it: with 4 columns, 8 cells are two rows.
TGridTexts TfrmMain::TakeTexts() const {
    return {GridCells(*grdCharacters), GridCells(*grdDrivers), GridCells(*grdRules),
            grdDrivers->ColCount()};
}

bool TfrmMain::CanUndoTables() const noexcept { return TablesUndo->CanUndo(); }

// The flag must be set first, because close() delivers the close event before it returns.
void TfrmMain::CloseNow() {
    ClosingNow = true;
    close();
}

// Gives no sheet when some character has no byte in code page 1251, after telling the user which
// table holds it. The purpose ends that message by saying what was not done; an empty purpose
// suppresses the message.
std::optional<TTaskSheet> TfrmMain::GridsAsSheet(const QString& purpose) {
    TSheetOfTexts converted = SheetOf(TakeTexts(), TShownSeats());
    // No stop token is passed, so a missing sheet can only mean a failed cell, and converted.Table
    // below is then a valid index from 0 to 2.
    if (converted.Sheet || purpose.isEmpty()) return std::move(converted.Sheet);
    const std::array<QString, 3> tables{tr("Персонажи"), tr("Кто может управлять лодкой"),
                                        tr("Правила")};
    RunMessageBox(this, TMessageIcon::Error, ApplicationTitle(),
                  tr("В таблице «%1» есть символ %2, которого нет в кодовой "
                     "странице Windows-1251 файлов задач: %3")
                      .arg(tables[static_cast<size_t>(converted.Table)],
                           DescribeCharacter(converted.Unencodable), purpose));
    return std::nullopt;
}

// Adds to what the grids hold, so a caller that wants just the new task clears them first, as
// OpenTaskFile does.
void TfrmMain::AppendRows(const TGridTexts& texts) {
    grdCharacters->AppendRows(texts.Characters);
    // The boat's texts are a flat list of BoatSeats cells a row, so the grid gets that many
    // columns before the cells go in.
    SetSeatColumns(*grdDrivers, texts.BoatSeats);
    QStringList seats = texts.Boat;
    for (QString& seat : seats) seat = SeatForDisplay(seat);
    grdDrivers->AppendRows(seats);
    grdRules->AppendRows(texts.Rules);
}

// False means the read was cancelled. A file error leaves as an exception, which the callers turn
// into an error box through RunGuarded.
bool TfrmMain::OpenTaskFile(const QString& path) {
    // Read whole first: a file that fails half-way, or a cancelled read, leaves the tables as
    // they were. A cancelled read finishes unseen, so it owns its result.
    auto texts = std::make_shared<std::optional<TGridTexts>>();
    const std::string file = QFile::encodeName(path).toStdString();
    const TBusyCursor busy;
    // The work captures the result holder and the file name by value and never touches the window,
    // since it may outlive this call.
    const bool read = RunLongWork(this, tr("Чтение задачи…"), [texts, file](TStopToken stop) {
        const TTaskSheet sheet = LoadTaskFile(file);
        if (!stop.StopRequested()) *texts = GridTextsOf(sheet, stop);
    });
    // The order of the tests matters: after a cancelled read the work may still be writing its
    // result, so the result is looked at only when the read has finished.
    if (!read || !*texts) return false;
    // Clearing and filling go into a single Replace, so one undo brings back the previous task
    // rather than empty tables.
    TablesUndo->Replace([this, &texts] {
        ClearTables();
        AppendRows(**texts);
    });
    // The saved state is read back from the grids, not taken from the loaded texts, because seats
    // were changed into their display form and MayLoseTables compares against the grids.
    Saved.Mark(TakeTexts());
    SetTaskFile(path);
    return true;
}

const QString& TfrmMain::TaskFile() const noexcept { return dlgSave->TaskFile; }

// The save dialog holds the path that TaskFile() returns, and the play window gets its own notice.
// The result window is told just before it is shown. An empty path means the tables belong to no
// file.
void TfrmMain::SetTaskFile(const QString& path) {
    dlgSave->TaskFile = path;
    frmPlay->SetTaskFile(path);
}

bool TfrmMain::SaveTaskFile(const QString& path) {
    const std::optional<TTaskSheet> sheet = GridsAsSheet(tr("задача не сохранена."));
    if (!sheet) return false;
    if (const std::optional<QString> refusal = StorageRefusal(*sheet)) {
        RunMessageBox(this, TMessageIcon::Error, ApplicationTitle(), *refusal);
        return false;
    }
    // A failed write throws, which skips the two steps below: the tables still count as unsaved
    // and keep their former file name.
    WriteTaskFile(QFile::encodeName(path).toStdString(), *sheet);
    Saved.Mark(TakeTexts());
    SetTaskFile(path);
    return true;
}

void TfrmMain::OpenStartupFile(const QString& path) {
    // The user may have typed into the grids before the queue reached this action, so the question
    // about unsaved changes is needed here too.
    if (Leaving || !MayLoseTables()) return;
    RunGuarded(this, ApplicationTitle(), [this, &path] { OpenTaskFile(path); });
}

void TfrmMain::btnOpenClick() {
    // The tests run from left to right: the user first settles the unsaved changes and only then
    // picks a file. Cancelling either step leaves the tables alone.
    if (Leaving || !MayLoseTables() || !dlgOpen->Execute(this)) return;
    RunGuarded(this, ApplicationTitle(), [this] { OpenTaskFile(dlgOpen->FileName); });
}

void TfrmMain::btnSaveClick() {
    if (!Leaving) SaveTables();
}

bool TfrmMain::SaveTables() {
    if (!dlgSave->Execute(this)) return false;
    // RunGuarded catches what SaveTaskFile throws, so the flag stays false after a failed write,
    // and MayLoseTables then keeps the tables.
    bool saved = false;
    RunGuarded(this, ApplicationTitle(),
               [this, &saved] { saved = SaveTaskFile(dlgSave->FileName); });
    return saved;
}

// Searches on a copy of the task, then shows one of two things: a warning that explains why there
// is no solution, or the result window with the moves.
void TfrmMain::btnSolveClick() {
    if (Leaving) return;
    const std::optional<TTaskSheet> sheet = GridsAsSheet(tr("задача не решена."));
    if (!sheet) return;
    // A cancelled search finishes unseen, so it owns its task, its model and its outcome.
    auto work = std::make_shared<TSolveWork>();
    auto progress = std::make_shared<TWorkProgress>();
    bool finished = false;
    {
        // The inner block ends the busy cursor before a message box or the result window appears.
        const TBusyCursor busy;
        finished = RunLongWork(
            this, tr("Поиск решения…"),
            [work, progress, task = *sheet](TStopToken stop) {
                SolveAndExplain(task, *work, progress, stop);
            },
            progress);
        // A cancelled search leaves the result window as it was; a search for the reasons of a
        // missing solution, cancelled, leaves the verdict without them (the work left running
        // still writes its explanation, so that is not read).
        const bool searched = work->Searched.load(std::memory_order_acquire);
        // The work may still be running after a cancel, so Solution is read only once Searched
        // says that it is complete. If the user cancels while the reasons are sought, Searched is
        // true and finished is false: the verdict is shown with an empty explanation.
        if (!searched || work->Solution.Result.Kind == TOutcomeKind::Cancelled) return;
    }
    // These references point into the shared work, which the local pointer keeps alive to the end
    // of the method.
    const TSolveResult& result = work->Solution.Result;
    const std::shared_ptr<const TTaskModel>& task = work->Solution.Task;
    if (result.Kind != TOutcomeKind::Solution) {
        const QString caption = WarningTitle(result);
        const QString text =
            WarningText(result, task.get(), finished ? work->Explanation : TExplanation{}, *sheet);
        // Where no solution is, the graph shows the states the start reaches and why.
        if (result.Kind == TOutcomeKind::NoSolution && task->StateCount() <= MaxPlayStates) {
            if (RunActionBox(this, TMessageIcon::Warning, caption, text, tr("Граф состояний"))) {
                frmResult->SetTaskFile(TaskFile());
                // The empty move list stands for a task without a solution, so the window has just
                // the states to show.
                frmResult->ShowGraph(
                    std::make_shared<TCrossingTask>(task, std::vector<int32_t>{}, *sheet));
            }
            // Returns whichever button was pressed, so the plain message box below does not repeat
            // the same text.
            return;
        }
        RunMessageBox(this, TMessageIcon::Warning, caption, text);
        return;
    }
    frmResult->SetTaskFile(TaskFile());
    frmResult->ShowOutcome(DescribeOutcome(result, task.get()),
                           std::make_shared<TCrossingTask>(task, result.Moves, *sheet));
    ReturnKeyboard(this);
}

void TfrmMain::ShowTaskWarnings() { Warnings->Look(); }

bool TfrmMain::WarningsPending() const { return Warnings->Pending(); }

// Builds the game from the sheet right here, without a progress window or a way to cancel. A null
// task means it has too many states to play by hand.
void TfrmMain::btnPlayClick() {
    if (Leaving) return;
    const std::optional<TTaskSheet> sheet = GridsAsSheet(tr("игра не начата."));
    if (!sheet) return;
    std::shared_ptr<TCrossingTask> task;
    {
        const TBusyCursor busy;
        task = TCrossingTask::FromSheet(*sheet);
    }
    if (!task) {
        RunMessageBox(this, TMessageIcon::Warning, tr("Задача слишком велика"),
                      tr("В задаче слишком много состояний, чтобы играть в неё вручную."));
        return;
    }
    frmPlay->StartPlay(std::move(task));
    frmPlay->show();
    // The play window may already be open behind this one, where show() alone changes nothing, so
    // it is also raised and given the keyboard.
    frmPlay->raise();
    frmPlay->activateWindow();
}
