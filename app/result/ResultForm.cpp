/*
 * Runs the frameless window that lists a solution's crossings and ties together a crossing window
 * and a state graph window, both created on first use as its children. FillOutcome stores the task
 * and fills the grid; the buttons, shortcuts and graph clicks then work on that stored task and do
 * nothing while it is null. A row the user picks sends the crossing window there through
 * grdPathCellClicked, and the position it reports comes back through ShowPosition, which selects
 * the row and marks the graph. The buttons and Escape close through done, which can refuse.
 */
#include "app/result/ResultForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <array>

#include "app/common/Artwork.h"
#include "app/common/Dialogs.h"
#include "app/common/GrowingForm.h"
#include "app/common/SpeedButton.h"
#include "app/crossing/CrossingForm.h"
#include "app/graph/StateGraphForm.h"
#include "app/grid/TaskText.h"
#include "app/print/Storyboard.h"
#include "core/CrossingTask.h"

// Set by the constructor while it is null, and cleared when that same window is destroyed.
TfrmResult* frmResult = nullptr;

namespace {

constexpr int FormWidth = 488;
constexpr int FormHeight = 526;
// The full width of the corner ellipse, so the corners have a radius of 32 pixels.
constexpr int CornerEllipse = 64;
const QColor FormColor(255, 255, 204);

}  // namespace

int HitTest(int x, int y, const QRect& window, int stripHeight) noexcept {
    // Both ranges leave out their far end. With the window at x = 100 and 488 wide, x from 100 to
    // 523 grabs the caption and 524 no longer does.
    const int left = window.left();
    const int top = window.top();
    if (left <= x && x < left + window.width() - 64 && top <= y && y < top + stripHeight) {
        return HTCAPTION;
    }
    return HTCLIENT;
}

// Joins an upright bar, a flat bar and an ellipse in each corner. For 488 × 526 with corner 64, r
// is 32: the upright bar spans x 32 to 455, the flat one y 32 to 493, and the ellipses round off
// the corner squares the bars leave open.
QRegion RoundRectRegion(int width, int height, int corner) {
    const int r = corner / 2;
    QRegion region(r, 0, width - corner, height);
    region += QRegion(0, r, width, height - corner);
    region += QRegion(0, 0, corner, corner, QRegion::Ellipse);
    region += QRegion(width - corner, 0, corner, corner, QRegion::Ellipse);
    region += QRegion(0, height - corner, corner, corner, QRegion::Ellipse);
    region += QRegion(width - corner, height - corner, corner, corner, QRegion::Ellipse);
    return region;
}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The line takes the two lowest pixel rows: at a height of 8, row 6 is dark and row 7 light,
    // which makes it look sunken.
    const int bottom = height() - 2;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bottom, width() - 1, bottom);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, bottom + 1, width() - 1, bottom + 1);
}

bool TFullTextTips::TextFits(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The option passed in is const and may not carry the cell's text yet; initStyleOption fills
    // text and font into this copy, which the measuring below relies on.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* view = item.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    // The style keeps a margin on each side of the text inside that room.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The margin counts on both sides: with a margin of 3, a text 90 pixels wide needs a room of
    // 96.
    return item.fontMetrics.horizontalAdvance(item.text) + 2 * margin <= room.width();
}

bool TFullTextTips::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                              const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || TextFits(option, index)) {
        // Hides a tip still showing from another cell when this one needs none.
        QToolTip::hideText();
    } else {
        // The cell's rectangle is in viewport coordinates, hence the viewport as the widget; the
        // tip goes away once the mouse leaves that rectangle.
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    }
    // Reports the event as handled even when no tip is shown, so the default tooltip does not come
    // up instead.
    return true;
}

// The controls are children of this window, so Qt deletes them with it. The 17 empty rows only
// stand until FillOutcome sets the real count.
TfrmResult::TfrmResult(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      lblCaption(new QLabel(tr("Решение найдено"), this)),
      bevelH(new TBevel(this)),
      btnClose(new TSpeedButton(this)),
      lblMoves(new QLabel(tr("Количество ходов: 0"), this)),
      grdPath(new QTableWidget(17, 3, this)),
      btnOK(new TSpeedButton(this)),
      btnShow(new TSpeedButton(this)),
      btnGraph(new TSpeedButton(this)),
      btnPicture(new TSpeedButton(this)),
      btnPrint(new TSpeedButton(this)),
      dlgPicture(new TFileDialog(TFileDialog::TKind::Save, this)) {
    setObjectName("frmResult");
    setWindowTitle(tr("Результат"));
    // Must come before FormCreate, which cuts the rounded mask once from the current width and
    // height.
    setFixedSize(FormWidth, FormHeight);
    DressAsForm(*this, FormColor);

    lblCaption->setObjectName("lblCaption");
    lblCaption->setGeometry(0, 0, FormWidth, 31);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setFont(TimesBold(27));
    lblCaption->setStyleSheet("color: rgb(128, 128, 128);");

    bevelH->setObjectName("bevelH");
    bevelH->setGeometry(0, 31, FormWidth, 8);

    btnClose->setObjectName("btnClose");
    btnClose->setGeometry(457, 8, 23, 22);
    btnClose->setToolTip(tr("Закрыть (Esc)"));
    btnClose->SetGlyph(CloseGlyph(QColor(160, 160, 160)), 3);

    lblMoves->setObjectName("lblMoves");
    lblMoves->move(24, 56);
    lblMoves->setFont(TimesBold(19));
    lblMoves->setStyleSheet("color: rgb(102, 102, 64);");
    lblMoves->adjustSize();

    grdPath->setObjectName("grdPath");
    grdPath->setGeometry(24, 96, 441, 381);
    grdPath->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control; the arrows move between rows.
    grdPath->setTabKeyNavigation(false);
    grdPath->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPath->setSelectionMode(QAbstractItemView::SingleSelection);
    // The user may widen a column to read a long load; then the grid scrolls sideways.
    grdPath->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grdPath->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grdPath->verticalHeader()->hide();
    grdPath->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdPath->verticalHeader()->setDefaultSectionSize(20);
    grdPath->verticalHeader()->setMinimumSectionSize(20);
    grdPath->horizontalHeader()->setFixedHeight(20);
    grdPath->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The grid does not take ownership of a delegate; having the grid as its parent is what gets
    // it deleted.
    grdPath->setItemDelegate(new TFullTextTips(grdPath));
    grdPath->horizontalHeader()->setHighlightSections(false);
    grdPath->horizontalHeader()->setSectionsClickable(false);
    grdPath->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdPath->horizontalHeader()->setStyleSheet(
        "QHeaderView { background: rgb(224, 224, 160); }"
        "QHeaderView::section { background: rgb(192, 192, 128); border: none;"
        " border-right: 1px solid rgb(128, 128, 96); border-bottom: 1px solid rgb(128, 128, 96);"
        " padding-left: 2px; }");
    // The widths add up to 418 of the grid's 441 pixels, leaving 23 for the frame and a vertical
    // scroll bar.
    const std::array<int, 3> widths{63, 102, 253};
    for (int col = 0; col < 3; ++col) grdPath->setColumnWidth(col, widths[col]);
    QPalette cells = grdPath->palette();
    cells.setColor(QPalette::Base, QColor(224, 224, 160));
    cells.setColor(QPalette::Text, Qt::black);
    grdPath->setPalette(cells);

    btnOK->setObjectName("btnOK");
    btnOK->setGeometry(208, 491, 81, 22);
    btnOK->setText(tr("Закрыть"));
    btnOK->setToolTip(tr("Закрыть (Esc)"));
    btnOK->SetGlyph(TickGlyph(), 2);

    // In the free corner right of btnOK, under the grid's right edge.
    btnShow->setObjectName("btnShow");
    btnShow->setGeometry(376, 491, 89, 22);
    // The mnemonic (Alt and the underlined letter) opens the crossing window, as Enter does.
    btnShow->setText(tr("&Показать"));
    btnShow->setToolTip(tr("Показать переправу на реке (Enter, Alt+П)"));
    btnShow->SetGlyph(PlayerGlyph(TPlayerGlyph::Play), 2);
    // Stays off until FillOutcome receives a task. keyPressEvent also reads this state to decide
    // whether Enter opens the crossing window.
    btnShow->setEnabled(false);

    // The whole puzzle and the solution on paper: left of btnOK, and right of the move count.
    btnGraph->setObjectName("btnGraph");
    btnGraph->setGeometry(24, 491, 150, 22);
    btnGraph->setText(tr("Граф состояний"));
    btnGraph->setToolTip(
        tr("Все положения, которых можно достичь, и переправы между ними (Ctrl+G)"));
    btnGraph->setEnabled(false);
    btnPicture->setObjectName("btnPicture");
    btnPicture->setGeometry(250, 58, 150, 22);
    btnPicture->setText(tr("Сохранить картинку…"));
    btnPicture->setToolTip(tr("Решение по картинке на переправу в PDF, SVG или PNG (Ctrl+S)"));
    btnPicture->setEnabled(false);
    btnPrint->setObjectName("btnPrint");
    btnPrint->setGeometry(404, 58, 61, 22);
    btnPrint->setText(tr("Печать…"));
    btnPrint->setToolTip(tr("Напечатать решение, сначала посмотрев страницы (Ctrl+P)"));
    btnPrint->setEnabled(false);
    PrepareStoryboardDialog(*dlgPicture);
    // The grid first; from it Tab goes as the eye reads, the bottom row and round to the top.
    SetTabChain({grdPath, btnGraph, btnOK, btnShow, btnClose, btnPicture, btnPrint, grdPath});

    ConnectHandlers();
    FormCreate();
    if (!frmResult) frmResult = this;
}

TfrmResult::~TfrmResult() {
    // Another instance going away must not clear the pointer to the registered one.
    if (frmResult == this) frmResult = nullptr;
}

void TfrmResult::ConnectHandlers() {
    connect(btnOK, &TSpeedButton::clicked, this, &TfrmResult::btnOKClick);
    connect(btnClose, &TSpeedButton::clicked, this, &TfrmResult::btnCloseClick);
    connect(btnShow, &TSpeedButton::clicked, this, &TfrmResult::btnShowClick);
    connect(btnGraph, &TSpeedButton::clicked, this, &TfrmResult::btnGraphClick);
    connect(btnPicture, &TSpeedButton::clicked, this, &TfrmResult::btnPictureClick);
    connect(btnPrint, &TSpeedButton::clicked, this, &TfrmResult::btnPrintClick);
    // A row reached by click or by key shows its crossing in the open crossing window.
    connect(grdPath, &QTableWidget::currentCellChanged, this,
            [this](int row, int) { grdPathCellClicked(row); });
    // Clicking the row that is already current changes no cell, so currentCellChanged stays
    // silent; this signal still takes the crossing window back to that row. A click on a new row
    // raises both, and both ask for the same crossing.
    connect(grdPath, &QTableWidget::cellClicked, this,
            [this](int row, int) { grdPathCellClicked(row); });
    connect(grdPath, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { ShowCurrentRow(); });
}

void TfrmResult::FillOutcome(const TSolveOutcome& outcome,
                             std::shared_ptr<const TCrossingTask> task) {
    // Both windows still show the previous task, so they are hidden before it is replaced.
    // btnShowClick and btnGraphClick load the new task when they find their window hidden.
    if (frmCrossing) frmCrossing->hide();
    if (frmGraph) frmGraph->hide();
    Task = std::move(task);
    // Holds back repainting until the rows are complete.
    grdPath->setUpdatesEnabled(false);
    grdPath->setRowCount(static_cast<int>(outcome.Rows.size()));
    for (int i = 0; i < static_cast<int>(outcome.Rows.size()); ++i) {
        const TResultRow& row = outcome.Rows[static_cast<size_t>(i)];
        // The table owns its items and deletes the one a cell held before, so refilling needs no
        // cleanup.
        grdPath->setItem(i, 0, new QTableWidgetItem(QString::number(row.Number)));
        grdPath->setItem(i, 1, new QTableWidgetItem(CellText(row.Arrow)));
        grdPath->setItem(i, 2, new QTableWidgetItem(CellText(row.Load)));
    }
    grdPath->setUpdatesEnabled(true);
    // Gives Enter and the show button's row a starting point. The change signal this may raise has
    // no effect, as the crossing window was hidden above.
    if (grdPath->rowCount() > 0) grdPath->setCurrentCell(0, 0);
    lblMoves->setText(Shown(MovesText(static_cast<int>(outcome.Rows.size()), ShownLanguage())));
    lblMoves->adjustSize();
    for (TSpeedButton* button : {btnShow, btnGraph, btnPicture, btnPrint}) {
        button->setEnabled(Task != nullptr);
    }
}

int TfrmResult::ShowOutcome(const TSolveOutcome& outcome,
                            std::shared_ptr<const TCrossingTask> task) {
    FillOutcome(outcome, std::move(task));
    return ShowModal();
}

QPoint FirstPlace(const QRect& screen, const QRect& free, QSize size) noexcept {
    // On a 1920 × 1080 screen the centre is (959, 539), so a 488 × 526 window goes to (715, 276).
    // On one 480 high, y comes to 239 - 263 = -24 and is raised to the top of the free area.
    const QPoint centred = screen.center() - QPoint(size.width() / 2, size.height() / 2);
    return {std::max(centred.x(), free.left()), std::max(centred.y(), free.top())};
}

// Works with outer rectangles, frames included. The places are tried in order of least
// disturbance: the result window left where it stands, then both side by side, then one above the
// other.
TWindowPair PlaceBeside(const QRect& screen, const QRect& result, QSize crossing, int leastWidth) {
    constexpr int Gap = 8;
    // Slides a window onto the screen without resizing it. The inner max keeps the clamp's upper
    // bound from falling below the lower one: on a screen 1024 wide starting at 0, a window of
    // 1100 gives -76, raised to 0, so its left edge stays in view.
    const auto inside = [&screen](QRect window) {
        window.moveLeft(std::clamp(window.left(), screen.left(),
                                   std::max(screen.left(), screen.right() - window.width() + 1)));
        window.moveTop(std::clamp(window.top(), screen.top(),
                                  std::max(screen.top(), screen.bottom() - window.height() + 1)));
        return window;
    };
    const auto fits = [&screen](const QRect& window) { return screen.contains(window); };
    // Beside the result window where it stands: right, left, below, above.
    const std::array<QPoint, 4> beside{
        QPoint(result.right() + 1 + Gap, result.top()),
        QPoint(result.left() - Gap - crossing.width(), result.top()),
        QPoint(result.left(), result.bottom() + 1 + Gap),
        QPoint(result.left(), result.top() - Gap - crossing.height())};
    // The first place that works wins. A result window at x = 700, 488 wide, ends at 1187, so a
    // crossing window 600 wide starts at 1196 and ends at 1795, which fits a 1920 screen.
    for (const QPoint& at : beside) {
        QRect window(at, crossing);
        // Slid along the result window's edge onto the screen, it must still keep clear of it.
        window = inside(window);
        if (fits(window) && !window.intersects(result)) return {result, window};
    }
    // Both moved apart: side by side where the screen is wide enough, if need be with the
    // crossing window narrowed, so the crossings stay in sight as they are shown; else one above
    // the other.
    const int room = screen.width() - result.width() - Gap;
    // On a screen 1024 wide the room is 1024 - 488 - 8 = 528, so a crossing window of 600 shrinks
    // to 528 if leastWidth allows it. Otherwise it keeps its width and the windows are stacked.
    if (room < crossing.width() && room >= leastWidth) crossing.setWidth(room);
    // Centres the pair as one block. In the 1024 example the sum is exactly 1024, so the result
    // window goes to x = 0 and the crossing window to 496.
    if (result.width() + Gap + crossing.width() <= screen.width()) {
        const int left =
            screen.left() + (screen.width() - result.width() - Gap - crossing.width()) / 2;
        const QRect moved = inside(QRect(QPoint(left, result.top()), result.size()));
        return {moved, inside(QRect(QPoint(moved.right() + 1 + Gap, moved.top()), crossing))};
    }
    const QRect top = inside(QRect(
        QPoint(screen.left() + (screen.width() - crossing.width()) / 2, screen.top()), crossing));
    // A result window that fits the screen ends flush with its bottom edge. On a screen 800 high
    // with a crossing window of 400, y is first 408, then inside pulls a window 526 high up to
    // 274, so the two overlap by 126 pixels.
    const QRect moved =
        inside(QRect(QPoint(result.left(), std::max(top.bottom() + 1 + Gap,
                                                    screen.bottom() + 1 - result.height())),
                     result.size()));
    return {moved, top};
}

void TfrmResult::CreateCrossingWindow() {
    // Creating it just once also keeps the signals below from being connected twice.
    if (frmCrossing) return;
    // A window of its own, but a child of this one, so the modal show lets it take input.
    frmCrossing = new TfrmCrossing(this);
    // SetTaskFile reaches only windows that exist, so a path set earlier is handed over here.
    frmCrossing->SetTaskFile(TaskFile);
    connect(frmCrossing, &TfrmCrossing::PositionChanged, this, &TfrmResult::ShowPosition);
    // Closed, the crossing window leaves no "you are here" behind in the graph.
    connect(frmCrossing, &TfrmCrossing::Hidden, this, [this] {
        if (frmGraph) frmGraph->MarkState(std::nullopt);
    });
}

void TfrmResult::btnShowClick() {
    if (!Task) return;
    CreateCrossingWindow();
    // Read before anything is shown: a window already in sight keeps the place the user gave it.
    const bool placed = frmCrossing->isVisible();
    // A refusal to end the game leaves the window as it is.
    if (placed && !frmCrossing->MayEndGame()) return;
    // A visible window that already shows the solution keeps its position; a hidden one, or one in
    // play, is loaded with the solution afresh.
    if (!placed || frmCrossing->PlayMode()) frmCrossing->ShowSolution(Task, Task->SolutionMoves());
    if (!placed) PlaceCrossingWindow();
    frmCrossing->show();
    frmCrossing->raise();
    frmCrossing->activateWindow();
}

void TfrmResult::PlaceCrossingWindow() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // A window manager's frame around the crossing window, before it has one to measure.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // Once the window is visible or has been moved, its real frame is measured. Before that, only
    // a title bar's height is added as an estimate.
    const QSize frame = frmCrossing->isVisible() || frmCrossing->testAttribute(Qt::WA_Moved)
                            ? frmCrossing->frameGeometry().size()
                            : frmCrossing->size() + QSize(0, titleBar);
    // The frame's share of the width, 0 while the frame is only estimated. It turns the minimum
    // width into an outer one here, and the outer width back into the widget's own below: 528 with
    // a border of 16 becomes 512.
    const int border = frame.width() - frmCrossing->width();
    const TWindowPair pair = PlaceBeside(screen->availableGeometry(), frameGeometry(), frame,
                                         frmCrossing->minimumWidth() + border);
    if (pair.Result.topLeft() != frameGeometry().topLeft()) move(pair.Result.topLeft());
    if (pair.Crossing.width() != frame.width()) {
        frmCrossing->resize(pair.Crossing.width() - border, frmCrossing->height());
    }
    // For a top-level window move takes the frame's corner, so the outer rectangle's corner needs
    // no correction.
    frmCrossing->move(pair.Crossing.topLeft());
}

// Reached when a state is clicked in the graph. Unlike btnShowClick, it restarts the crossing
// window at the given state even if that window is already open.
void TfrmResult::PlayFrom(int32_t state) {
    if (!Task) return;
    CreateCrossingWindow();
    const bool placed = frmCrossing->isVisible();
    if (placed && !frmCrossing->MayEndGame()) return;
    frmCrossing->StartPlay(Task, state);
    if (!placed) PlaceCrossingWindow();
    frmCrossing->show();
    frmCrossing->raise();
    frmCrossing->activateWindow();
}

void TfrmResult::ShowGraph(std::shared_ptr<const TCrossingTask> task) {
    if (frmCrossing) frmCrossing->hide();
    // Needed for the new task to appear: btnGraphClick loads a task only into a graph window that
    // is not visible.
    if (frmGraph) frmGraph->hide();
    Task = std::move(task);
    btnGraphClick();
}

void TfrmResult::btnGraphClick() {
    if (!Task) return;
    if (!frmGraph) {
        frmGraph = new TfrmStateGraph(this);
        frmGraph->dlgExport->TaskFile = TaskFile;
        connect(frmGraph, &TfrmStateGraph::StateClicked, this, &TfrmResult::PlayFrom);
    }
    // A graph already open is just brought to the front, without loading the task again.
    if (!frmGraph->isVisible()) {
        // When ShowTask returns false, the graph window stays hidden.
        if (!frmGraph->ShowTask(Task)) return;
        // A freshly loaded graph has missed earlier PositionChanged signals, so the state is
        // fetched from the crossing window.
        if (frmCrossing && frmCrossing->isVisible()) frmGraph->MarkState(frmCrossing->State());
    }
    frmGraph->show();
    frmGraph->raise();
    frmGraph->activateWindow();
}

void TfrmResult::SetTaskFile(const QString& path) {
    // Kept for the crossing and graph windows created later; those that exist are told below.
    TaskFile = path;
    dlgPicture->TaskFile = path;
    if (frmCrossing) frmCrossing->SetTaskFile(path);
    if (frmGraph) frmGraph->dlgExport->TaskFile = path;
}

void TfrmResult::btnPictureClick() {
    if (!Task) return;
    SaveStoryboardAs(this, *dlgPicture, TStoryboard::OfSolution(Task));
}

void TfrmResult::btnPrintClick() {
    if (!Task) return;
    // RunPrintPreview is a variable holding the function to call, so it must be set: calling an
    // empty std::function throws.
    RunPrintPreview(this, TStoryboard::OfSolution(Task));
}

void TfrmResult::grdPathCellClicked(int row) {
    // The row is -1 when the grid has no current cell, for instance after its rows are removed.
    if (FollowingCrossing || row < 0) return;
    // Rows count from 0 and crossings from 1, so row 0 goes to crossing 1. A closed crossing
    // window is not opened by this.
    if (frmCrossing && frmCrossing->isVisible()) frmCrossing->GoTo(row + 1);
}

void TfrmResult::keyPressEvent(QKeyEvent* event) {
    // The grid leaves Enter to its window: it opens the crossing window on the current row.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && btnShow->isEnabled()) {
        // The keypad's Enter carries KeypadModifier, which is masked out above so that it works
        // like Return. Returning here keeps QDialog from using the key to press a default button.
        ShowCurrentRow();
        return;
    }
    // Needs Ctrl alone: Ctrl+Shift+S, for one, goes on to QDialog.
    if (event->modifiers() == Qt::ControlModifier) {
        switch (event->key()) {
            case Qt::Key_G:
                return btnGraphClick();
            case Qt::Key_S:
                return btnPictureClick();
            case Qt::Key_P:
                return btnPrintClick();
            default:
                break;
        }
    }
    // Escape is handled in the base class, which calls reject.
    QDialog::keyPressEvent(event);
}

void TfrmResult::ShowCurrentRow() {
    // Read first, because opening the crossing window may report a position, and ShowPosition
    // would then change the current row.
    const int row = grdPath->currentRow();
    btnShowClick();
    if (frmCrossing && row >= 0) frmCrossing->GoTo(row + 1);
}

void TfrmResult::ShowPosition(int crossing) {
    // The graph follows in both modes, so this comes before the return for play.
    if (frmGraph && frmCrossing) frmGraph->MarkState(frmCrossing->State());
    // Crossings played by hand are not the solution's rows.
    if (frmCrossing && frmCrossing->PlayMode()) return;
    // At the start no crossing has been made, so no row is selected. Clearing the selection leaves
    // the grid's current row unchanged.
    if (crossing <= 0) {
        grdPath->clearSelection();
        grdPath->scrollToTop();
        return;
    }
    if (crossing > grdPath->rowCount()) return;
    // Following the crossing window must not send it back to where it was a moment ago.
    const QScopedValueRollback following(FollowingCrossing, true);
    // Crossing 3 selects row 2. This raises currentCellChanged, and grdPathCellClicked returns at
    // once because the flag is set; the flag falls back when the method ends.
    grdPath->selectRow(crossing - 1);
    grdPath->scrollToItem(grdPath->item(crossing - 1, 0));
}

// Returning before QDialog::done keeps this window open and its modal loop running. The child
// windows are hidden first, so neither outlasts the window that feeds them.
void TfrmResult::done(int result) {
    // The crossing window goes with this one, and a game under way with it.
    if (frmCrossing && frmCrossing->isVisible() && !frmCrossing->MayEndGame()) return;
    if (frmCrossing) frmCrossing->hide();
    if (frmGraph) frmGraph->hide();
    QDialog::done(result);
}

void TfrmResult::FormCreate() {
    // The window has no frame of its own, so the mask alone gives it its outline; what lies
    // outside is neither painted nor clickable.
    setMask(RoundRectRegion(width(), height(), CornerEllipse));
    grdPath->setHorizontalHeaderLabels({tr("Ход"), tr("Направление"), tr("Персонажи в лодке")});
}

// Returns the number given to done: 1 from btnOKClick, 2 from btnCloseClick and from Escape.
int TfrmResult::ShowModal() { return exec(); }

void TfrmResult::btnOKClick() { done(1); }

void TfrmResult::btnCloseClick() { done(2); }

// Escape leaves the window the way its close button does.
void TfrmResult::reject() { done(2); }

void TfrmResult::showEvent(QShowEvent* event) {
    // Only the first show centres the window; later ones keep where the user left it.
    if (!testAttribute(Qt::WA_Moved)) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Moving the window sets WA_Moved, which is what makes the check above skip later
            // shows.
            move(FirstPlace(screen->geometry(), screen->availableGeometry(), size()));
        }
    }
    QDialog::showEvent(event);
}

void TfrmResult::mousePressEvent(QMouseEvent* event) {
    // Screen coordinates, to match the frame geometry HitTest compares them with.
    const QPoint at = event->globalPosition().toPoint();
    if (event->button() != Qt::LeftButton ||
        HitTest(at.x(), at.y(), frameGeometry(), lblCaption->height()) != HTCAPTION) {
        QDialog::mousePressEvent(event);
        return;
    }
    // If the window system takes over the move, Dragging stays false and mouseMoveEvent leaves the
    // position alone.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    Dragging = true;
    // Grabbed at (700, 300) with the window at (600, 290), the offset is (100, 10); moving the
    // mouse to (750, 320) then puts the window at (650, 310).
    DragOffset = at - pos();
}

void TfrmResult::mouseMoveEvent(QMouseEvent* event) {
    if (!Dragging) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    move(event->globalPosition().toPoint() - DragOffset);
}

void TfrmResult::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing any button ends the drag, including one that did not start it.
    Dragging = false;
    QDialog::mouseReleaseEvent(event);
}
