/*
 * Builds the main window, where a task is typed into three tables, and runs its commands. Saving,
 * solving and playing turn the tables into a TTaskSheet through GridsAsSheet; reading and solving
 * go through RunLongWork, so their lambdas own what they use. A change of a text or of the rows
 * restarts the look for warnings, which goes in short parts from the grids to a worker and comes
 * back as marks. Clear and Open go through ReplaceTables, which keeps one snapshot for Ctrl+Z.
 * ActionQueue, ticked by the form's timer, carries the title's growth, DeferredSetup and the
 * closing slide.
 */
#include "app/Main.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>
#include <array>
#include <system_error>

#include "app/Artwork.h"
#include "app/CrossingForm.h"
#include "app/CrossingTask.h"
#include "app/Dialogs.h"
#include "app/Language.h"
#include "app/LongWork.h"
#include "app/ResultForm.h"
#include "app/SpeedButton.h"
#include "app/TaskText.h"
#include "app/TaskWarnings.h"
#include "app/WarningsWorker.h"
#include "solver/IoError.h"
#include "solver/SolveTask.h"
#include "solver/TaskFile.h"

TfrmMain* frmMain = nullptr;
std::unique_ptr<TTimerQueue> ActionQueue;

namespace {

// The window is laid out for a client area of this size; controls anchored to the right keep
// their distance from the right edge when the window is larger.
constexpr int DesignWidth = 1004;
constexpr int DesignHeight = 705;

const QColor FormColor(153, 176, 128);
const QColor TitleColor(160, 144, 96);
const QColor CellColor(208, 224, 192);

QFont TimesBold(int pixels) {
    QFont font("Times New Roman");
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

// Reading or solving a large task can take a moment; the cursor says so, and still points at
// the progress window's Cancel button.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The number of widths sets the number of columns.
void StyleGrid(TEditGrid& grid, const std::vector<int>& widths) {
    grid.SetColCount(static_cast<int>(widths.size()));
    for (int col = 0; col < static_cast<int>(widths.size()); ++col) {
        grid.setColumnWidth(col, widths[static_cast<size_t>(col)]);
    }
    QPalette colors = grid.palette();
    colors.setColor(QPalette::Base, CellColor);
    colors.setColor(QPalette::Text, Qt::black);
    grid.setPalette(colors);
    // The frame of the title and the Solve button's plaque mark where the keyboard is.
    grid.SetKeyboardMarks(TitleColor, QColor(96, 112, 80), QColor(199, 214, 121));
    grid.horizontalHeader()->setStyleSheet(
        "QHeaderView { background: rgb(208, 224, 192); }"
        "QHeaderView::section { background: rgb(153, 176, 128); color: black; border: none;"
        " border-right: 1px solid rgb(96, 112, 80); border-bottom: 1px solid rgb(96, 112, 80);"
        " padding-left: 2px; }");
}

// Whether a change of these roles of a cell can change its text; a change of the warning marks
// alone does not.
bool IsTextChange(const QList<int>& roles) {
    // Qt sends an empty role list when anything may have changed, so that counts as a text change
    // too.
    return roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
}

// How long the window works on the warnings before it looks at its events again.
constexpr int WarningPartMs = 8;

// The cells below a grid's header row, row after row.
QStringList GridCells(const TEditGrid& grid) {
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(grid.rowCount()) * grid.columnCount());
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.columnCount(); ++col) {
            const QTableWidgetItem* cell = grid.item(row, col);
            // The text of a cell lands at row * columns + column, the order AppendRows expects. A
            // cell without an item still adds an empty text, so that the later ones keep their
            // places.
            cells << (cell ? cell->text() : QString());
        }
    }
    return cells;
}

// The solve's warnings in the window's words, by TSolveWarning; %1 stands for the task's states,
// %2 for the most a task may have.
struct TWarningWords {
    const char* Title;
    const char* Text;
};
// Indexed by the value of TSolveWarning, so the entries must stay in the order of that enum. The
// words are translated only when used; QT_TRANSLATE_NOOP marks them for the translation tools.
constexpr std::array<TWarningWords, 5> WarningWords{{
    {"", ""},
    {QT_TRANSLATE_NOOP("TfrmMain", "Решение не найдено"),
     QT_TRANSLATE_NOOP("TfrmMain", "Задача решения не имеет\nили условие составлено некорректно.")},
    {QT_TRANSLATE_NOOP("TfrmMain", "Задача слишком велика"),
     QT_TRANSLATE_NOOP("TfrmMain", "Число состояний задачи %1 больше допустимого %2.")},
    {QT_TRANSLATE_NOOP("TfrmMain", "Задача слишком велика"),
     QT_TRANSLATE_NOOP("TfrmMain", "Число состояний задачи больше %1, допустимо не более %2.")},
    {QT_TRANSLATE_NOOP("TfrmMain", "Задача слишком велика"),
     QT_TRANSLATE_NOOP("TfrmMain", "Не хватает памяти для перебора %1 состояний.")},
}};
// NoMemory has to index the last entry, number 4 of the five.
static_assert(WarningWords.size() == static_cast<size_t>(TSolveWarning::NoMemory) + 1);

QString WarningTitle(const TSolveResult& result) {
    return TfrmMain::tr(WarningWords[static_cast<size_t>(WarningOf(result))].Title);
}

// Fills in only the placeholders the text has, because arg on a text without one logs a warning.
// Two values go in with one call, so nothing in the first can be taken for a placeholder of the
// second.
QString WarningText(const TSolveResult& result) {
    const QString text = TfrmMain::tr(WarningWords[static_cast<size_t>(WarningOf(result))].Text);
    const QString count = QString::number(result.States);
    if (text.contains(QLatin1String("%2"))) return text.arg(count, QString::number(MaxStates));
    return text.contains(QLatin1String("%1")) ? text.arg(count) : text;
}

}  // namespace

QString ApplicationTitle() {
    return QCoreApplication::translate("TfrmMain", "Решение задач на переправу");
}

// Point size of the title at a step of its growth: 8 to 12 in steps 1 to 5, 14 to 24 by twos in
// steps 6 to 11, then 28, 32 and 36. 0 means that the step changes nothing.
int TitlePointSize(int step) noexcept {
    if (step >= 1 && step <= 5) return step + 7;
    if (step >= 6 && step <= 11) return 2 * step + 2;
    if (step >= 12 && step <= 14) return 4 * step - 20;
    return 0;
}

// Centres a column of tiles below the title and lists their tops relative to the column. A client
// of 1004 by 705 with a title of 64 and tiles of 160 by 128 gives x 422, height 641 and tops 0,
// 128 and so on to 640, where the last tile shows a single pixel row. The test of the tile's
// height keeps an empty tile from looping for ever.
TRiverPlacement PlaceRiver(QSize client, QSize tile, int titleHeight) {
    TRiverPlacement placement;
    placement.Bounds = QRect((client.width() - tile.width()) / 2, titleHeight, tile.width(),
                             client.height() - titleHeight);
    for (int y = 0; tile.height() > 0 && y < placement.Bounds.height(); y += tile.height()) {
        placement.TileTops.push_back(y);
    }
    return placement;
}

void TGrowTitle::Step(int step) {
    const int size = TitlePointSize(step);
    // Steps without a size, and a window already gone, leave the title alone.
    if (size == 0 || !frmMain) return;
    QFont font = frmMain->lblTitle->font();
    font.setPointSize(size);
    frmMain->lblTitle->setFont(font);
}

void TCallback::Step(int) {
    if (Proc) Proc();
}

// The distance of one step, rounded down; Step puts the window at step * Delta and closes it once
// the step reaches Ticks.
void TCloseWindow::Start() { Delta = frmMain ? frmMain->height() / Ticks : 0; }

void TCloseWindow::Step(int step) {
    if (!frmMain) return;
    frmMain->move(frmMain->x(), step * Delta);
    if (step >= Ticks) frmMain->close();
}

// Queued by FormCreate and works through frmMain, which must be set by then. Writing the headers
// also opens each grid's editor, as SetHeaderRow turns it on.
void DeferredSetup() {
    TfrmMain& form = *frmMain;
    form.SetHeaderRow(*form.grdCharacters,
                      {TfrmMain::tr("Наименование"), TfrmMain::tr("Количество")});
    form.SetHeaderRow(*form.grdDrivers,
                      {TfrmMain::tr("Место 1"), TfrmMain::tr("Место 2"), TfrmMain::tr("Место 3")});
    form.SetHeaderRow(*form.grdRules, {TfrmMain::tr("Персонаж 1"), QStringLiteral("<->"),
                                       TfrmMain::tr("Персонаж 2"), TfrmMain::tr("Нейтрализатор")});
    // Read before setGeometry below: until then the label has the size of one tile.
    const QSize tile = form.imgRiver->size();
    const TRiverPlacement placement = PlaceRiver(form.size(), tile, form.lblTitle->height());
    form.imgRiver->setGeometry(placement.Bounds);
    // Painted once; repainting the window only shows this picture.
    QPixmap picture(placement.Bounds.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QPixmap pattern = form.imgPattern->pixmap();
    for (const int top : placement.TileTops) {
        painter.drawPixmap(QRect(QPoint(0, top), tile), pattern, QRect(QPoint(0, 0), tile));
    }
    // The painter has to let go of the picture before it is handed to the label.
    painter.end();
    form.imgRiver->setPixmap(picture);
    form.imgRiver->show();
}

// The order matters: the marks are built on the grids, the worker's callback uses the marks, and
// once the handlers are connected a table change calls Warnings. frmMain is set before FormCreate
// queues the actions that go through it.
TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("frmMain");
    setWindowTitle(ApplicationTitle());
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));
    resize(DesignWidth, DesignHeight);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, FormColor);
    setPalette(colors);
    setAutoFillBackground(true);
    QFont font("Verdana");
    font.setPixelSize(12);
    setFont(font);
    CreateControls();
    for (size_t i = 0; i < Marks.size(); ++i) Marks[i] = std::make_unique<TCellMarks>(*Grids()[i]);
    Warnings = std::make_unique<TWarningsWorker>(
        [this](TGridWarnings warnings) { ShowWarningMarks(std::move(warnings)); });
    ConnectHandlers();
    if (!frmMain) frmMain = this;
    FormCreate();
}

TfrmMain::~TfrmMain() {
    // A look under way ends before the grids it would mark go.
    Warnings.reset();
    // The queue was built on the form's timer, which is a child object and is deleted only after
    // this body.
    FormDestroy();
    if (frmMain == this) frmMain = nullptr;
}

// Names the object and, if it is a widget, places it. For Right it remembers the distance from the
// design's right edge to the control's left side: a button at 623 gets 381, so in a window 1104
// wide resizeEvent puts it at 723.
void TfrmMain::Place(QObject* control, const char* name, QRect bounds, TAnchor anchor) {
    control->setObjectName(name);
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget) return;
    widget->setGeometry(bounds);
    if (anchor == TAnchor::Right) RightAnchored.push_back({widget, DesignWidth - bounds.left()});
}

void TfrmMain::CreateControls() {
    // Stays hidden; DeferredSetup takes its pixmap as the tile to paint imgRiver with.
    imgPattern = new QLabel(this);
    Place(imgPattern, "imgPattern", QRect(432, 96, 160, 128));
    imgPattern->setPixmap(QPixmap::fromImage(RiverPattern()));
    imgPattern->hide();
    imgRiver = new QLabel(this);
    Place(imgRiver, "imgRiver", QRect(432, 224, 160, 128));
    imgRiver->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgRiver->hide();

    lblTitle = new QLabel(ApplicationTitle(), this);
    Place(lblTitle, "lblTitle", QRect(0, 0, 1004, 64));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setAutoFillBackground(true);
    QPalette titleColors = lblTitle->palette();
    titleColors.setColor(QPalette::Window, TitleColor);
    titleColors.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::Base));
    lblTitle->setPalette(titleColors);
    lblTitle->setFont(TimesBold(9));

    btnClose = new TSpeedButton(this);
    Place(btnClose, "btnClose", QRect(981, 0, 23, 22), TAnchor::Right);
    btnClose->setToolTip(tr("Закрыть"));
    btnClose->SetGlyph(CloseGlyph(QColor(184, 172, 148)), 3);

    const auto heading = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setFont(TimesBold(19));
        QPalette white = label->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(white);
        return label;
    };
    Label1 = heading(tr("Персонажи:"));
    Place(Label1, "Label1", QRect(24, 88, 102, 22));
    Label2 = heading(tr("Кто может управлять лодкой:"));
    Place(Label2, "Label2", QRect(24, 432, 260, 22));
    Label3 = heading(tr("Правила:"));
    Place(Label3, "Label3", QRect(623, 88, 81, 22), TAnchor::Right);

    grdCharacters = new TEditGrid(this);
    Place(grdCharacters, "grdCharacters", QRect(24, 112, 355, 290));
    grdDrivers = new TEditGrid(this);
    Place(grdDrivers, "grdDrivers", QRect(24, 456, 355, 290));
    grdRules = new TEditGrid(this);
    Place(grdRules, "grdRules", QRect(623, 112, 355, 290), TAnchor::Right);
    StyleGrid(*grdCharacters, {235, 114});
    StyleGrid(*grdDrivers, {116, 116, 116});
    StyleGrid(*grdRules, {106, 29, 106, 106});
    setTabOrder(grdCharacters, grdDrivers);
    setTabOrder(grdDrivers, grdRules);
    grdCharacters->setFocus();

    const auto command = [this](const QString& word, QColor plaque) {
        auto* button = new TSpeedButton(this);
        button->SetGlyph(CommandGlyph(word, plaque), 1);
        // The word is drawn into the picture; screen readers and tests read it here.
        button->setAccessibleName(word);
        return button;
    };
    btnSolve = command(tr("Решить!"), QColor(199, 214, 121));
    Place(btnSolve, "btnSolve", QRect(623, 584, 166, 72), TAnchor::Right);
    btnOpen = command(tr("Открыть"), CellColor);
    Place(btnOpen, "btnOpen", QRect(813, 584, 166, 72), TAnchor::Right);
    btnClear = command(tr("Очистить"), CellColor);
    Place(btnClear, "btnClear", QRect(621, 680, 166, 72), TAnchor::Right);
    btnSave = command(tr("Сохранить"), CellColor);
    Place(btnSave, "btnSave", QRect(815, 680, 166, 72), TAnchor::Right);
    // In the free space between the rules and the command buttons, in line with Solve.
    btnPlay = command(tr("Сыграть"), QColor(232, 216, 152));
    Place(btnPlay, "btnPlay", QRect(623, 488, 166, 72), TAnchor::Right);
    btnPlay->setToolTip(tr("Переправить всех самому (F5)"));
    frmPlay = new TfrmCrossing(this);
    tmrWarnings = new QTimer(this);
    Place(tmrWarnings, "tmrWarnings");
    // Single shot and started anew by each change, so the look at the task begins 300 ms after the
    // last one.
    tmrWarnings->setSingleShot(true);
    tmrWarnings->setInterval(300);
    // Keeps QTimer's default interval of 0, so it fires again as soon as waiting events are
    // handled; this is what lets ContinueWarnings work in parts.
    tmrWarningParts = new QTimer(this);
    Place(tmrWarningParts, "tmrWarningParts");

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

void TfrmMain::ConnectHandlers() {
    connect(btnSolve, &TSpeedButton::clicked, this, &TfrmMain::btnSolveClick);
    connect(btnClear, &TSpeedButton::clicked, this, &TfrmMain::btnClearClick);
    connect(btnOpen, &TSpeedButton::clicked, this, &TfrmMain::btnOpenClick);
    connect(btnSave, &TSpeedButton::clicked, this, &TfrmMain::btnSaveClick);
    connect(btnClose, &TSpeedButton::clicked, this, &TfrmMain::btnCloseClick);
    connect(btnPlay, &TSpeedButton::clicked, this, &TfrmMain::btnPlayClick);
    connect(tmrWarnings, &QTimer::timeout, this, &TfrmMain::ShowTaskWarnings);
    connect(tmrWarningParts, &QTimer::timeout, this, &TfrmMain::ContinueWarnings);
    // Any change of a cell's text or of the rows looks at the task again a moment later; the
    // marks themselves change other roles only.
    for (TEditGrid* grid : Grids()) {
        QAbstractItemModel* cells = grid->model();
        connect(cells, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    if (IsTextChange(roles)) TablesEdited();
                });
        connect(cells, &QAbstractItemModel::rowsInserted, this, &TfrmMain::TablesEdited);
        connect(cells, &QAbstractItemModel::rowsRemoved, this, &TfrmMain::TablesEdited);
        connect(cells, &QAbstractItemModel::rowsMoved, this, &TfrmMain::TablesEdited);
    }
    const auto shortcut = [this](QKeySequence keys, const char* name, void (TfrmMain::*command)()) {
        auto* action = new QShortcut(keys, this);
        action->setObjectName(name);
        connect(action, &QShortcut::activated, this, command);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), "keyOpen", &TfrmMain::btnOpenClick);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), "keySave", &TfrmMain::btnSaveClick);
    shortcut(QKeySequence(Qt::Key_F9), "keySolve", &TfrmMain::btnSolveClick);
    shortcut(QKeySequence(Qt::Key_F5), "keyPlay", &TfrmMain::btnPlayClick);
    // Looks the shortcut up by the name given above, so the tooltip shows the key that is really
    // bound; the shortcuts must therefore be created first.
    const auto tip = [this](TSpeedButton* button, const QString& text, const char* key) {
        const auto* keys = findChild<QShortcut*>(key);
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(text, keys->key().toString(QKeySequence::NativeText)));
    };
    tip(btnSolve, tr("Решить задачу"), "keySolve");
    tip(btnOpen, tr("Открыть задачу"), "keyOpen");
    tip(btnSave, tr("Сохранить задачу"), "keySave");
    btnClear->setToolTip(tr("Очистить таблицы (вернуть их: Ctrl+Z)"));
    for (TEditGrid* grid : Grids()) {
        grid->horizontalHeader()->setToolTip(
            tr("Insert: вставить строку\nCtrl+Delete: удалить строку\n"
               "Ctrl+↑, Ctrl+↓: первая и последняя строка\n"
               "Esc: вернуть текст ячейки"));
    }

    timer->OnTimer = std::bind_front(&TfrmMain::TimerTick, this);

    // Any change to the tables but a Clear, an Open or the undo itself ends the way back.
    for (TEditGrid* grid : Grids()) {
        const auto edited = [this] {
            if (!ReplacingTables) TablesBefore.reset();
        };
        connect(grid->model(), &QAbstractItemModel::dataChanged, this,
                [edited](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    if (IsTextChange(roles)) edited();
                });
        connect(grid->model(), &QAbstractItemModel::rowsInserted, this, edited);
        connect(grid->model(), &QAbstractItemModel::rowsRemoved, this, edited);
        connect(grid->model(), &QAbstractItemModel::rowsMoved, this, edited);
    }
    // Installed on the application because key events go to the focused editor, not to this
    // window.
    qApp->installEventFilter(this);

    grdCharacters->OnGetEditStyle = std::bind_front(&TfrmMain::grdCharactersGetEditStyle, this);
    grdDrivers->OnGetEditStyle = std::bind_front(&TfrmMain::grdDriversGetEditStyle, this);
    grdRules->OnGetEditStyle = std::bind_front(&TfrmMain::grdRulesGetEditStyle, this);
    grdCharacters->OnGetPickListItems =
        std::bind_front(&TfrmMain::grdCharactersGetPickListItems, this);
    grdDrivers->OnGetPickListItems = std::bind_front(&TfrmMain::grdDriversGetPickListItems, this);
    grdRules->OnGetPickListItems = std::bind_front(&TfrmMain::grdRulesGetPickListItems, this);
    grdCharacters->OnSetEditText = std::bind_front(&TfrmMain::grdCharactersSetEditText, this);
    // The seats share the rules' handler, which only keeps a blank row at the end.
    grdDrivers->OnSetEditText = std::bind_front(&TfrmMain::grdRulesSetEditText, this);
    grdRules->OnSetEditText = std::bind_front(&TfrmMain::grdRulesSetEditText, this);
}

void TfrmMain::FormCreate() {
    ActionQueue = std::make_unique<TTimerQueue>(*timer);
    ActionQueue->Add(std::make_unique<TGrowTitle>());
    ActionQueue->Add(std::make_unique<TCallback>(DeferredSetup));
}

void TfrmMain::FormDestroy() { ActionQueue.reset(); }

void TfrmMain::TimerTick(TTimer& sender) {
    // A null Tag means that there is no queue, and the tick is ignored.
    if (auto* queue = static_cast<TTimerQueue*>(sender.Tag)) queue->Tick();
}

// Qt holds back the resize event of a window not yet shown, so the resize in the constructor does
// not get here before the controls exist.
void TfrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    lblTitle->resize(width(), lblTitle->height());
    for (const auto& [control, fromRight] : RightAnchored) {
        control->move(width() - fromRight, control->y());
    }
}

void TfrmMain::btnCloseClick() {
    // A second click would queue the closing again. Clear drops actions still waiting, such as the
    // title's growth, before the slide is added.
    btnClose->setEnabled(false);
    ActionQueue->Clear();
    ActionQueue->Add(std::make_unique<TCloseWindow>());
}

TEditStyle TfrmMain::grdCharactersGetEditStyle(int col, int) {
    return col == 0 ? TEditStyle::esSimple : TEditStyle::esPickList;
}

TEditStyle TfrmMain::grdDriversGetEditStyle(int, int) { return TEditStyle::esPickList; }

TEditStyle TfrmMain::grdRulesGetEditStyle(int, int) { return TEditStyle::esPickList; }

void TfrmMain::grdCharactersGetPickListItems(int, int, QStringList& items) {
    items = {"1", "2", "3", "4", "5"};
}

void TfrmMain::grdDriversGetPickListItems(int col, int, QStringList& items) {
    // Only the first seat offers the boatman. The names come from the characters table as it
    // stands when the list is asked for.
    items = col == 0 ? QStringList{BoatmanShown(), AnyShown()} : QStringList{AnyShown()};
    ListCharacterNames(items);
}

void TfrmMain::grdRulesGetPickListItems(int col, int, QStringList& items) {
    // Column 1 holds the relation between two characters; the other columns each name a character.
    if (col == 1) {
        items = {"x", ">="};
        return;
    }
    items.clear();
    ListCharacterNames(items);
}

void TfrmMain::grdCharactersSetEditText(TEditGrid& sender, int col, int row, const QString& value) {
    // The first letter of a name sets its count to 1 if that cell is blank; a count already there
    // stays. SetCells does not call OnSetEditText, so this write sets off no further handler.
    if (col == 0 && !value.isEmpty() && grdCharacters->Cells(1, row).isEmpty()) {
        grdCharacters->SetCells(1, row, QStringLiteral("1"));
    }
    grdRulesSetEditText(sender, col, row, value);
}

void TfrmMain::grdRulesSetEditText(TEditGrid& sender, int, int row, const QString& value) {
    // Text in the last row adds a blank row below it, to be typed into next: at RowCount() 2,
    // typing in row 1 makes it 3. Clearing a cell adds nothing.
    if (row == sender.RowCount() - 1 && !value.isEmpty()) sender.SetRowCount(sender.RowCount() + 1);
}

void TfrmMain::SetHeaderRow(TEditGrid& grid, const QStringList& texts) {
    grid.SetAlwaysShowEditor(true);
    for (int col = 0; col < texts.size(); ++col) grid.SetCells(col, 0, texts[col]);
}

// Appends to `names` without clearing it; names are trimmed and blank ones left out. The view
// `name` points into `utf8`, which therefore has to live until the text is copied.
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

// The editor is closed before the rows change and opened again afterwards, so that ShowEditor
// takes the blank cell as the text for Escape. An editor left open after typing would still bring
// the old text back.
void TfrmMain::ClearGrid(TEditGrid& grid) {
    grid.SetAlwaysShowEditor(false);
    grid.ClearRows();
    grid.ClearEditor();
    grid.SetAlwaysShowEditor(true);
}

void TfrmMain::ClearTables() {
    ClearGrid(*grdCharacters);
    ClearGrid(*grdDrivers);
    ClearGrid(*grdRules);
    grdCharacters->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::btnClearClick() {
    ReplaceTables([this] { ClearTables(); });
}

std::array<TEditGrid*, 3> TfrmMain::Grids() const { return {grdCharacters, grdDrivers, grdRules}; }

// Copies texts, row counts and current cells, enough for UndoTables to rebuild the tables. The
// column is -1 when no cell is current and becomes 0, so that it can be set again.
TfrmMain::TTables TfrmMain::TakeTables() const {
    TTables tables;
    for (size_t i = 0; i < tables.Grids.size(); ++i) {
        const TEditGrid& grid = *Grids()[i];
        TTables::TGrid& taken = tables.Grids[i];
        taken.RowCount = grid.RowCount();
        taken.Row = grid.Row();
        taken.Col = std::max(grid.Col(), 0);
        taken.Cells = GridCells(grid);
    }
    return tables;
}

// The seats are taken in their displayed form, the one SeatForDisplay gives them in AppendRows, so
// TShownSeats is passed along wherever these texts are used.
TGridTexts TfrmMain::TakeTexts() const {
    return {GridCells(*grdCharacters), GridCells(*grdDrivers), GridCells(*grdRules)};
}

// Takes the snapshot before `replace` runs and stores it only afterwards, so the changes made by
// the replacement cannot drop it. The next Clear or Open overwrites it: there is one step back.
void TfrmMain::ReplaceTables(const std::function<void()>& replace) {
    TTables before = TakeTables();
    ReplacingTables = true;
    replace();
    ReplacingTables = false;
    TablesBefore = std::move(before);
}

void TfrmMain::UndoTables() {
    if (!TablesBefore) return;
    // Moved out and reset at once, so a second Ctrl+Z finds no snapshot and is left to the editor.
    const TTables tables = std::move(*TablesBefore);
    TablesBefore.reset();
    ReplacingTables = true;
    for (size_t i = 0; i < tables.Grids.size(); ++i) {
        TEditGrid& grid = *Grids()[i];
        const TTables::TGrid& taken = tables.Grids[i];
        grid.SetAlwaysShowEditor(false);
        grid.ClearRows();
        // With three cell rows taken, ClearRows leaves RowCount() at 2, AppendRows makes it 5 and
        // SetRowCount cuts it back to the 4 that were taken.
        grid.AppendRows(taken.Cells);
        // The rows came back with the empty row that appending adds; the grid's own last row
        // was among them.
        grid.SetRowCount(taken.RowCount);
        grid.setCurrentCell(taken.Row - TEditGrid::FixedRows(), taken.Col);
        grid.SetAlwaysShowEditor(true);
    }
    ReplacingTables = false;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Z takes the tables back before any editor can take it as its own undo.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        TablesBefore && watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched)) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        // The undo runs on the key press only. The ShortcutOverride that Qt sends first is just
        // accepted, so that Ctrl+Z then arrives as a key press. isAncestorOf is false across
        // windows, so editors in other windows keep their own Ctrl+Z.
        if (event->type() == QEvent::KeyPress) UndoTables();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Converts the tables, or gives nullopt after a message that names the table, the character that
// cannot be encoded and `purpose`. With an empty `purpose` the failure stays silent.
std::optional<TTaskSheet> TfrmMain::GridsAsSheet(const QString& purpose) {
    TSheetOfTexts converted = SheetOf(TakeTexts(), TShownSeats());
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

// Each grid fills from its last row, which has to be blank, so OpenTaskFile clears the tables
// first. The seats are put into their displayed form on the way in.
void TfrmMain::AppendRows(const TGridTexts& texts) {
    grdCharacters->AppendRows(texts.Characters);
    QStringList seats = texts.Boat;
    for (QString& seat : seats) seat = SeatForDisplay(seat);
    grdDrivers->AppendRows(seats);
    grdRules->AppendRows(texts.Rules);
}

// Runs a command and shows what it throws. system_error is caught first because it is a
// std::exception too; its codes of IoCategory get their words from IoErrorMessage. A full stop is
// added where the text ends without one.
void TfrmMain::Guarded(const std::function<void()>& command) {
    QString message;
    try {
        command();
        return;
    } catch (const std::system_error& error) {
        message = QString::fromStdString(error.code().category() == IoCategory()
                                             ? IoErrorMessage(error.code().value())
                                             : std::string(error.what()));
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    if (!message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
    RunMessageBox(this, TMessageIcon::Error, ApplicationTitle(), message);
}

bool TfrmMain::OpenTaskFile(const QString& path) {
    // Read whole first: a file that fails half-way, or a cancelled read, leaves the tables as
    // they were. A cancelled read finishes unseen, so it owns its result.
    auto texts = std::make_shared<std::optional<TGridTexts>>();
    const std::string file = QFile::encodeName(path).toStdString();
    const TBusyCursor busy;
    const bool read = RunLongWork(this, tr("Чтение задачи…"), [texts, file](std::stop_token stop) {
        const TTaskSheet sheet = LoadTaskFile(file);
        if (!stop.stop_requested()) *texts = GridTextsOf(sheet, stop);
    });
    // `read` is tested first: after a cancel the worker may still be writing to *texts, which must
    // then not be looked at.
    if (!read || !*texts) return false;
    ReplaceTables([this, &texts] {
        ClearTables();
        AppendRows(**texts);
    });
    return true;
}

bool TfrmMain::SaveTaskFile(const QString& path) {
    const std::optional<TTaskSheet> sheet = GridsAsSheet(tr("задача не сохранена."));
    if (!sheet) return false;
    WriteTaskFile(QFile::encodeName(path).toStdString(), *sheet);
    return true;
}

void TfrmMain::OpenStartupFile(const QString& path) {
    Guarded([this, &path] { OpenTaskFile(path); });
}

void TfrmMain::btnOpenClick() {
    if (!dlgOpen->Execute(this)) return;
    Guarded([this] { OpenTaskFile(dlgOpen->FileName); });
}

void TfrmMain::btnSaveClick() {
    if (!dlgSave->Execute(this)) return;
    Guarded([this] { SaveTaskFile(dlgSave->FileName); });
}

namespace {
// The largest task whose no-solution warning says why and what would help.
constexpr uint64_t MaxExplainedStates = uint64_t{1} << 22;
}  // namespace

void TfrmMain::btnSolveClick() {
    const std::optional<TTaskSheet> sheet = GridsAsSheet(tr("задача не решена."));
    if (!sheet) return;
    // A cancelled search finishes unseen, so it owns its task, its model and its outcome.
    auto solution = std::make_shared<TSheetSolution>();
    auto explanation = std::make_shared<TExplanation>();
    {
        // The scope ends before any message or the result shows, which brings the normal cursor
        // back.
        const TBusyCursor busy;
        const bool solved =
            RunLongWork(this, tr("Поиск решения…"),
                        [solution, explanation, task = *sheet](std::stop_token stop) {
                            *solution = SolveSheet(task, stop);
                            if (solution->Result.Kind != TOutcomeKind::NoSolution) return;
                            // Each repair is a solve of its own: on a huge task the warning
                            // would wait minutes for them, so it comes without them there.
                            if (solution->Task->StateCount() > MaxExplainedStates) return;
                            *explanation = ExplainNoSolution(*solution->Task, stop);
                        });
        // A cancelled search leaves the result window as it was.
        if (!solved || solution->Result.Kind == TOutcomeKind::Cancelled) return;
    }
    // The worker has been joined by now, so its solution and explanation can be read without a
    // lock.
    const TSolveResult& result = solution->Result;
    if (result.Kind != TOutcomeKind::Solution) {
        QString text = WarningText(result);
        if (result.Kind == TOutcomeKind::NoSolution) {
            QStringList names;
            // Characters are numbered from 1 and the list from 0, so character k has its name at k
            // - 1.
            for (int k = 1; k <= solution->Task->CharacterCount(); ++k) {
                names << CellText(solution->Task->Character(k).Name);
            }
            const QStringList why = ExplanationLines(*explanation, names, RuleTexts(*sheet));
            if (!why.isEmpty()) text += QStringLiteral("\n\n") + why.join(QLatin1Char('\n'));
        }
        RunMessageBox(this, TMessageIcon::Warning, WarningTitle(result), text);
        return;
    }
    // The crossing task takes a share of the model, so the model outlives the local `solution`.
    frmResult->ShowOutcome(DescribeOutcome(result, solution->Task.get()),
                           std::make_shared<TCrossingTask>(solution->Task, result.Moves, *sheet));
    ReturnKeyboard(this);
}

// Throws away a look in any stage, since its texts and row numbers may no longer match the grids,
// and starts the wait again. Steady typing thus puts the look off until a pause.
void TfrmMain::TablesEdited() {
    Warnings->Outdate();
    Taking.reset();
    ShowingMarks = false;
    tmrWarningParts->stop();
    tmrWarnings->start();
}

void TfrmMain::ShowTaskWarnings() {
    // A fresh Taking begins the copying again, whatever an earlier look had reached.
    Taking.emplace();
    ShowingMarks = false;
    ContinueWarnings();
}

// A look passes through four stages, each with its own sign: the wait after a change, the copying
// of the texts, the worker's search and the setting of the marks.
bool TfrmMain::WarningsPending() const {
    return tmrWarnings->isActive() || Taking || Warnings->Pending() || ShowingMarks;
}

// Receives the worker's result, one set for each grid in the order of Grids(), and begins to mark
// the cells.
void TfrmMain::ShowWarningMarks(TGridWarnings warnings) {
    for (size_t i = 0; i < Marks.size(); ++i) Marks[i]->Begin(std::move(warnings[i]));
    ShowingMarks = true;
    ContinueWarnings();
}

// Does one part of the work, about 8 ms long, and leaves tmrWarningParts running while there is
// more. First it copies the texts and hands them to the worker; after the worker's answer it
// continues the marks. Taking and Marks keep the position between calls.
void TfrmMain::ContinueWarnings() {
    // Taking the texts copies no characters (the lists share them with the cells), but on a
    // large task even that takes longer than a keystroke may wait.
    const QDeadlineTimer deadline(WarningPartMs);
    if (Taking) {
        const std::array<TEditGrid*, 3> grids = Grids();
        const std::array<QStringList*, 3> lists{&Taking->Texts.Characters, &Taking->Texts.Boat,
                                                &Taking->Texts.Rules};
        for (; Taking->Grid < grids.size(); ++Taking->Grid, Taking->Row = 0) {
            const TEditGrid& grid = *grids[Taking->Grid];
            QStringList& cells = *lists[Taking->Grid];
            if (Taking->Row == 0) {
                cells.reserve(static_cast<qsizetype>(grid.rowCount()) * grid.columnCount());
            }
            for (; Taking->Row < grid.rowCount(); ++Taking->Row) {
                // The clock is read only at rows 255, 511 and so on, before the row is copied. The
                // next call starts at the same row with a new deadline, so no row is copied twice
                // or cut in half.
                if (Taking->Row % 256 == 255 && deadline.hasExpired()) {
                    tmrWarningParts->start();
                    return;
                }
                for (int col = 0; col < grid.columnCount(); ++col) {
                    const QTableWidgetItem* cell = grid.item(Taking->Row, col);
                    cells << (cell ? cell->text() : QString());
                }
            }
        }
        // The texts are moved into the worker's lambda, so later changes to the grids do not reach
        // the search.
        Warnings->Start(
            [texts = std::move(Taking->Texts), seats = TShownSeats(),
             find = FindWarnings](std::stop_token stop) { return find(texts, seats, stop); });
        Taking.reset();
    } else if (ShowingMarks) {
        bool done = true;
        // Continue stands first so that each grid gets its turn; with `done` first, one unfinished
        // grid would keep the later ones from being called.
        for (const auto& marks : Marks) done = marks->Continue(deadline) && done;
        if (!done) {
            tmrWarningParts->start();
            return;
        }
        ShowingMarks = false;
    }
    tmrWarningParts->stop();
}

void TfrmMain::btnPlayClick() {
    const std::optional<TTaskSheet> sheet = GridsAsSheet(tr("игра не начата."));
    if (!sheet) return;
    std::shared_ptr<TCrossingTask> task;
    {
        const TBusyCursor busy;
        // Runs on the window's own thread, so the busy cursor is the only sign of a wait here.
        task = TCrossingTask::FromSheet(*sheet);
    }
    if (!task) {
        RunMessageBox(this, TMessageIcon::Warning, tr("Задача слишком велика"),
                      tr("В задаче слишком много состояний, чтобы играть в неё вручную."));
        return;
    }
    frmPlay->StartPlay(std::move(task));
    frmPlay->show();
    frmPlay->raise();
    frmPlay->activateWindow();
}
