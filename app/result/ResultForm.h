#pragma once

// The result window: a borderless, rounded window that lists the crossings of a solution and
// is dragged by its caption strip. Created once, hidden, and shown modally for every solution.

#include <QDialog>
#include <QFrame>
#include <QRect>
#include <QRegion>
#include <QStyledItemDelegate>
#include <memory>

#include "solver/SolveTask.h"

class QLabel;
class QTableWidget;
class TCrossingTask;
class TFileDialog;
class TSpeedButton;
class TfrmCrossing;
class TfrmStateGraph;

/// Answers of HitTest, as the window system names them.
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;

/// Whether a press at the screen point (x, y) grabs the caption strip of a window with the
/// given screen geometry: the strip is `stripHeight` high and leaves out the rightmost 64
/// pixels, where the close button sits.
[[nodiscard]] int HitTest(int x, int y, const QRect& window, int stripHeight) noexcept;

/// Where a window of `size` first goes: centred on `screen`; on a screen too small for it, moved
/// down or right just far enough that its top left corner, and with it the caption strip and
/// the close button, lies in the free area `free`.
[[nodiscard]] QPoint FirstPlace(const QRect& screen, const QRect& free, QSize size) noexcept;

/// Where the result window and the crossing window go when the crossing window opens, as the
/// outer rectangles of both on the screen.
struct TWindowPair {
    QRect Result;
    QRect Crossing;
};
/// Puts the crossing window beside the result window where the free part of `screen` has room;
/// else moves both apart, side by side (the crossing window narrowed down to `leastWidth` where
/// that makes room) or one above the other; on a screen too small for both, the crossing window
/// covers only the top of the result window (its caption), never its grid rows' lower part and
/// its buttons.
[[nodiscard]] TWindowPair PlaceBeside(const QRect& screen, const QRect& result, QSize crossing,
                                      int leastWidth);

/// The rectangle (0, 0)–(width, height) with corners rounded by a `corner` × `corner` ellipse.
[[nodiscard]] QRegion RoundRectRegion(int width, int height, int corner);

/// A lowered line along the bottom edge.
class TBevel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Shows a cell's whole text as its tooltip when the column is too narrow for it.
class TFullTextTips : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    [[nodiscard]] bool TextFits(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

class TfrmResult : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResult(QWidget* parent = nullptr);
    ~TfrmResult() override;

    /// Shows the window modally; 1 after btnOK, 2 after btnClose.
    int ShowModal();
    /// Writes a solution's rows and move count, keeps the task for the crossing window, and
    /// shows the window modally.
    int ShowOutcome(const TSolveOutcome& outcome, std::shared_ptr<const TCrossingTask> task);
    /// Opens the state graph window on `task`, this window staying as it is: for a task with no
    /// solution, which has no rows to show.
    void ShowGraph(std::shared_ptr<const TCrossingTask> task);
    /// The part of ShowOutcome before the show.
    void FillOutcome(const TSolveOutcome& outcome, std::shared_ptr<const TCrossingTask> task);

    /// Opens the crossing window on the solution, at the start unless it is open already.
    void btnShowClick();
    /// The crossing window, once it has been opened.
    [[nodiscard]] TfrmCrossing* CrossingWindow() const noexcept { return frmCrossing; }
    /// Opens the state graph window on the task (Ctrl+G).
    void btnGraphClick();
    /// The state graph window, once it has been opened.
    [[nodiscard]] TfrmStateGraph* StateGraphWindow() const noexcept { return frmGraph; }
    /// Opens the crossing window in play, at `state`.
    void PlayFrom(int32_t state);
    /// "Сохранить картинку…" (Ctrl+S) and "Печать…" (Ctrl+P): the solution as a storyboard.
    void btnPictureClick();
    void btnPrintClick();
    /// The picture and graph Save dialogs, this window's and its crossing and graph windows',
    /// start beside the task's file `path`.
    void SetTaskFile(const QString& path);

    void FormCreate();
    void btnOKClick();
    void btnCloseClick();

    QLabel* lblCaption;
    TBevel* bevelH;
    TSpeedButton* btnClose;
    QLabel* lblMoves;
    QTableWidget* grdPath;
    TSpeedButton* btnOK;
    TSpeedButton* btnShow;
    TSpeedButton* btnGraph;
    TSpeedButton* btnPicture;
    TSpeedButton* btnPrint;
    TFileDialog* dlgPicture;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    void ConnectHandlers();
    void grdPathCellClicked(int row);
    void ShowPosition(int crossing);
    void CreateCrossingWindow();
    /// Opens the crossing window on the grid's current row.
    void ShowCurrentRow();
    /// Moves the crossing window, which is about to open, beside this one.
    void PlaceCrossingWindow();

    std::shared_ptr<const TCrossingTask> Task;
    QString TaskFile;
    TfrmCrossing* frmCrossing = nullptr;
    TfrmStateGraph* frmGraph = nullptr;
    /// The grid's row is being set to where the crossing window stands.
    bool FollowingCrossing = false;

    // Where the caption strip was grabbed, relative to the window, while the user drags it by
    // hand (no window manager to do the move).
    QPoint DragOffset;
    bool Dragging = false;
};

extern TfrmResult* frmResult;
