/*
 * Presents a table widget to its owner as a grid whose row 0 is the header, so public row numbers
 * are one above the model's, and keeps one editor open on the current cell. A move of the current
 * cell reaches ShowEditor through currentChanged, which closes the old editor, opens the new one
 * and starts its typing state afresh. The user's changes go through EditorTextChanged, which
 * stores them with SetCells and then calls the owner. EditorIndex, Typed and TextBeforeTyping
 * describe that one editor and must change together with it. MovingEditor is set around focus
 * moves that the grid makes itself, so that focusInEvent does not undo them.
 */
#include "app/grid/EditGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <utility>

#include "app/grid/CellEditors.h"

namespace {

// A selection is one unbroken stretch, so equal lengths mean the whole text is selected. An empty
// line gives false, and IsGridKey's caret tests cover that case.
bool AllSelected(const QLineEdit& line) {
    return line.hasSelectedText() && line.selectedText().size() == line.text().size();
}

}  // namespace

TEditGrid::TEditGrid(QWidget* parent) : QTableWidget(1, 1, parent) {
    // Opening an editor asks the delegate for it, so the delegate is in place before any cell can
    // become current.
    setItemDelegate(NewCellEditors(*this));
    // With no triggers the view opens no editor by itself; ShowEditor opens them explicitly as
    // persistent ones.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // KeyDown uses Tab to leave the grid, so the view must not take it for moving between cells.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Two rows in the grid's counting are the header and one data row, which is one row in the
    // model.
    SetRowCount(2);
    // The open editor covers its cell, so a change of the cell's mark has to be copied into the
    // editor. One notice can span a whole block of cells, as AppendRows sends it, hence the test
    // against the rectangle.
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (EditorIndex.isValid() && EditorIndex.row() >= topLeft.row() &&
                    EditorIndex.row() <= bottomRight.row() &&
                    EditorIndex.column() >= topLeft.column() &&
                    EditorIndex.column() <= bottomRight.column()) {
                    ShowMarkInEditor();
                }
            });
    // Marks change only when the focus crosses the grid's border; a move between the grid and its
    // editor gives the same answer on both sides and is skipped.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto mine = [this](const QWidget* widget) {
            return widget && (widget == this || isAncestorOf(widget));
        };
        if (mine(old) != mine(now)) ShowKeyboardMarks();
    });
}

bool TEditGrid::HasKeyboard() const {
    // An open pick list is a window of its own but still the grid's.
    const QWidget* popup = QApplication::activePopupWidget();
    // Editor is tested before the comparison because a popup without a parent would otherwise
    // equal a null Editor.
    return hasFocus() || EditorHasFocus() || (Editor && popup && popup->parentWidget() == Editor);
}

void TEditGrid::ShowKeyboardMarks() {
    // FocusColor stays invalid until SetKeyboardMarks is called, and until then the palette is
    // left alone.
    if (FocusColor.isValid()) {
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, HasKeyboard() ? FocusColor : FrameColor);
        setPalette(colors);
    }
    // The frame is painted by the grid and the cells by its viewport, so each needs its own
    // update.
    update();
    viewport()->update();
    ShowEditorSelection();
    if (Editor) {
        Editor->update();
        for (QWidget* part : Editor->findChildren<QWidget*>()) part->update();
    }
}

void TEditGrid::SetKeyboardMarks(QColor focus, QColor frame, QColor currentRow) {
    FocusColor = focus;
    FrameColor = frame;
    CurrentRowColor = currentRow;
    // A plain frame two pixels wide, drawn in the foreground colour that ShowKeyboardMarks sets.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    ShowKeyboardMarks();
}

int TEditGrid::RowCount() const { return rowCount() + FixedRows(); }

// Takes the header into account: 5 rows become 4 in the model, and 0 is held at 0 instead of
// becoming -1.
void TEditGrid::SetRowCount(int rows) { setRowCount(std::max(rows - FixedRows(), 0)); }

int TEditGrid::ColCount() const { return columnCount(); }

void TEditGrid::SetColCount(int cols) {
    setColumnCount(cols);
    for (int col = 0; col < cols; ++col) {
        // A column without a header item would show its number; an empty item shows nothing.
        // Existing headers keep their texts.
        if (!horizontalHeaderItem(col)) setHorizontalHeaderItem(col, new QTableWidgetItem);
    }
}

// Without a current cell the model's row is -1, so this returns 0, the header's number.
int TEditGrid::Row() const { return currentRow() + FixedRows(); }

// Keeps the current column, or takes column 0 when there is none. SetRow(3) makes model row 2
// current.
void TEditGrid::SetRow(int row) { setCurrentCell(row - FixedRows(), std::max(currentColumn(), 0)); }

int TEditGrid::Col() const { return currentColumn(); }

// Column comes first here, the reverse of Qt's order. A cell that has no item reads as empty text.
QString TEditGrid::Cells(int col, int row) const {
    const QTableWidgetItem* cell =
        row < FixedRows() ? horizontalHeaderItem(col) : item(row - FixedRows(), col);
    return cell ? cell->text() : QString();
}

void TEditGrid::SetCells(int col, int row, const QString& text) {
    // A write by the program to the cell being edited, before any typing, is where Escape
    // goes back to.
    if (!Typed && EditorIndex.isValid() && EditorIndex.column() == col &&
        EditorIndex.row() + FixedRows() == row) {
        TextBeforeTyping = text;
    }
    if (row < FixedRows()) {
        QTableWidgetItem* header = horizontalHeaderItem(col);
        if (!header) setHorizontalHeaderItem(col, header = new QTableWidgetItem);
        header->setText(text);
        return;
    }
    QTableWidgetItem* cell = item(row - FixedRows(), col);
    if (!cell) {
        // Made with its text, so an open editor is never shown an empty cell, which would
        // wipe what the user typed from its undo.
        if (!text.isEmpty()) setItem(row - FixedRows(), col, new QTableWidgetItem(text));
        return;
    }
    cell->setText(text);
}

void TEditGrid::ClearRows() {
    // Removed rows take their texts with them, so rows gained later come up empty.
    SetRowCount(2);
    ClearRow(1);
}

// In a data row, cells that have no item stay without one, since SetCells makes items only for
// non-empty texts.
void TEditGrid::ClearRow(int row) {
    for (int col = 0; col < ColCount(); ++col) SetCells(col, row, QString());
}

// The last row is the one filled first. With 2 columns, 3 rows and 6 cells, first is 2 and rows is
// 3: the grid grows to 6 rows, the texts fill rows 2 to 4, and row 5 is left as the new last row.
void TEditGrid::AppendRows(const QStringList& cells) {
    const int cols = ColCount();
    if (cols == 0) return;
    const int first = RowCount() - 1;
    // Whole rows only: the division drops cells left over at the end that do not fill a row.
    const int rows = static_cast<int>(cells.size() / cols);
    // One resize for all, and one notice of the new texts: the view's work for every single
    // row or cell would make large tasks load in time that grows faster than their size.
    SetRowCount(RowCount() + rows);
    if (rows == 0) return;
    {
        // Must end before the emit below, which would be swallowed too while the model's signals
        // are blocked.
        const QSignalBlocker quiet(model());
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                const QString& text = cells[row * cols + col];
                // Empty texts get no item, which Cells reads back as empty and which saves an
                // allocation per blank cell.
                if (!text.isEmpty())
                    setItem(first - FixedRows() + row, col, new QTableWidgetItem(text));
            }
        }
    }
    // Stands in for the blocked notices. Both corners are model rows, inclusive, so the last is
    // first - FixedRows() + rows - 1.
    emit model()->dataChanged(model()->index(first - FixedRows(), 0),
                              model()->index(first - FixedRows() + rows - 1, cols - 1));
    // setItem went past SetCells, so its rule for Escape is applied here: a write by the program
    // before any typing becomes the text to go back to.
    if (EditorIndex.isValid() && EditorIndex.row() >= first - FixedRows() && !Typed) {
        TextBeforeTyping = EditorIndex.data(Qt::EditRole).toString();
    }
}

void TEditGrid::SetAlwaysShowEditor(bool on) {
    // Set before the current cell is touched, because currentChanged opens an editor only while
    // this is true.
    ShowEditorAlways = on;
    if (!on) {
        HideEditor();
        return;
    }
    if (currentIndex().isValid()) {
        ShowEditor(currentIndex());
    } else if (rowCount() > 0 && columnCount() > 0) {
        // Opens the editor indirectly: the new current cell raises currentChanged, which calls
        // ShowEditor.
        setCurrentCell(0, 0);
    }
}

QLineEdit* TEditGrid::EditorLine() const { return LineOfEditor(Editor); }

void TEditGrid::ClearEditor() {
    if (QLineEdit* line = EditorLine()) line->clear();
}

TEditStyle TEditGrid::GetEditStyle(int col, int row) const {
    return OnGetEditStyle ? OnGetEditStyle(col, row) : TEditStyle::esPickList;
}

// The items are passed by value, so the callback edits a copy that holds the previous list.
// Without a callback that list comes back unchanged.
QStringList TEditGrid::GetPickListItems(int col, int row, QStringList items) const {
    if (OnGetPickListItems) OnGetPickListItems(col, row, items);
    return items;
}

bool TEditGrid::IsGridKey(const QKeyEvent& event) const {
    // Keys of the numeric pad carry a modifier of their own; without removing it they would fail
    // the comparisons with NoModifier.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const QLineEdit* line = EditorLine();
    switch (event.key()) {
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        case Qt::Key_Down:
            // Alt+Down drops the pick list down, as in any combo box.
            return !(mods == Qt::AltModifier && qobject_cast<QComboBox*>(Editor.data()));
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return !(mods & Qt::AltModifier);
        case Qt::Key_Insert:
        case Qt::Key_F2:
            return mods == Qt::NoModifier;
        case Qt::Key_Delete:
            // Plain Delete stays with the text; with Ctrl it goes to KeyDown, which deletes the
            // row only if Ctrl is the sole modifier.
            return (mods & Qt::ControlModifier) != 0;
        // As in a spreadsheet: within the text, the keys move the text cursor; at the text's
        // edge, or with the whole text selected as on arrival, they move on to the next cell.
        case Qt::Key_Left:
        case Qt::Key_Home:
            // In "abc" with nothing selected, Left leaves the cell from caret position 0 but moves
            // the caret from position 1. With a part selected the key stays in the text.
            return mods == Qt::NoModifier && line &&
                   (AllSelected(*line) ||
                    (!line->hasSelectedText() && line->cursorPosition() == 0));
        case Qt::Key_Right:
        case Qt::Key_End:
            // The mirror of the case above: in "abc" the key leaves only from position 3. In an
            // empty text both edges are position 0, so either direction leaves.
            return mods == Qt::NoModifier && line &&
                   (AllSelected(*line) ||
                    (!line->hasSelectedText() && line->cursorPosition() == line->text().size()));
        default:
            return false;
    }
}

// Cases that finish a key accept it and return; those that break go on to the Tab and typing steps
// and at last to the table's own handling, which moves the current cell for arrows and paging.
void TEditGrid::KeyDown(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlAlone = mods == Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Escape:
            if (QLineEdit* line = EditorLine(); line && Typed) {
                line->setText(TextBeforeTyping);
                line->setModified(false);
                // The owner is told only if the cell still differs from the restored text, so an
                // unchanged cell raises no callback.
                const QString stored = EditorIndex.data(Qt::EditRole).toString();
                if (stored != TextBeforeTyping) EditorTextChanged(EditorIndex, TextBeforeTyping);
                // Has to follow EditorTextChanged, which sets Typed to true; the other way round
                // the restored cell would still count as typed in.
                Typed = false;
                SelectForReplacing();
            }
            break;
        case Qt::Key_F2:
            if (mods == Qt::NoModifier && EditorLine()) {
                EditInPlace();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Up:
            if (ctrlAlone) {
                // The first data row, just below the header.
                SetRow(FixedRows());
                event->accept();
                return;
            }
            break;
        case Qt::Key_Down:
            if (ctrlAlone) {
                SetRow(RowCount() - 1);
                event->accept();
                return;
            }
            break;
        case Qt::Key_Insert:
            // An empty row gets no further empty row above it; the key then goes on to the table.
            if (RowHasText(Row())) {
                InsertRow();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Delete:
            if (ctrlAlone) {
                DeleteRow();
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Tab moves between the grids, not between cells.
        const bool forward = event->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
        // The grid takes the focus from its editor first, so the step to the next widget starts
        // from the grid. MovingEditor keeps focusInEvent from handing the focus straight back.
        if (EditorHasFocus()) {
            MovingEditor = true;
            setFocus(Qt::OtherFocusReason);
            MovingEditor = false;
        }
        focusNextPrevChild(forward);
        event->accept();
        return;
    }
    // Text typed while the grid itself has the keyboard belongs in the cell's editor.
    if (ShowEditorAlways && Editor && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit* line = EditorLine();
        line->setFocus(Qt::OtherFocusReason);
        // The same event is sent on after the focus has moved, so the first character typed is not
        // lost.
        QCoreApplication::sendEvent(line, event);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TEditGrid::EditorTextChanged(const QPersistentModelIndex& index, const QString& text) {
    // The index turns invalid when its row is removed, and a late change from that editor then has
    // no cell to go to.
    if (!index.isValid()) return;
    const int col = index.column();
    const int row = index.row() + FixedRows();
    // Marked as typed before SetCells runs; otherwise SetCells would take the user's text for the
    // program's and Escape would restore it.
    if (index == EditorIndex) {
        Typed = true;
        ReplaceOnTyping = false;
    }
    SetCells(col, row, text);
    if (OnSetEditText) OnSetEditText(*this, col, row, text);
}

void TEditGrid::keyPressEvent(QKeyEvent* event) { KeyDown(event); }

void TEditGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // Passes the focus on to the editor, except while HideEditor or the Tab step has put it on the
    // grid on purpose.
    if (!ShowEditorAlways || !Editor || MovingEditor) return;
    Editor->setFocus(event->reason());
    // Coming back to the grid is entering its cell anew; a window's or a popup's return is not.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        SelectForReplacing();
    }
}

void TEditGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    // The mark of the current row spans all its cells, so both the old and the new row need
    // painting.
    if (current.row() != previous.row()) viewport()->update();
    if (ShowEditorAlways) ShowEditor(current);
}

void TEditGrid::InsertRow() {
    const int row = Row();
    insertRow(row - FixedRows());
    // The insertion pushes the current cell down with its row. Inserting at row 3 moves the old
    // row to 4, and this goes back to the new empty row 3.
    SetRow(row);
}

void TEditGrid::DeleteRow() {
    const int row = Row();
    // The editor is closed before its row is emptied and removed, so it is not open on a cell that
    // goes away.
    SetAlwaysShowEditor(false);
    // Emptied before it goes, so no text of it can come back when the grid grows again.
    ClearRow(row);
    // The only data row left is emptied but kept, so the grid does not shrink to its header here.
    if (RowCount() > FixedRows() + 1) removeRow(row - FixedRows());
    // Stays at the same number unless the last row went: deleting row 4 of 5 rows leaves 4, and
    // min(4, 3) selects row 3.
    const int next = std::min(row, RowCount() - 1);
    SetAlwaysShowEditor(true);
    SetRow(next);
}

bool TEditGrid::RowHasText(int row) const {
    for (int col = 0; col < ColCount(); ++col) {
        if (!Cells(col, row).isEmpty()) return true;
    }
    return false;
}

bool TEditGrid::EditorHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return Editor && focus && (focus == Editor || Editor->isAncestorOf(focus));
}

void TEditGrid::ShowEditor(const QModelIndex& index) {
    // Same cell, same editor: returning here keeps the caret, the typed text and what Escape
    // restores.
    if (Editor && EditorIndex == index) return;
    // The new editor takes the focus only if the grid or its old editor had it, so a change made
    // by the program does not pull the keyboard over.
    const bool hadFocus = hasFocus() || EditorHasFocus();
    HideEditor();
    if (!index.isValid()) return;
    // Named with its class because QTableWidget's own version takes an item and hides this one;
    // the index also works for cells without an item.
    QAbstractItemView::openPersistentEditor(index);
    EditorIndex = index;
    TextBeforeTyping = index.data(Qt::EditRole).toString();
    Typed = false;
    Editor = indexWidget(index);
    if (hadFocus && Editor) Editor->setFocus(Qt::OtherFocusReason);
    SelectForReplacing();
    ShowMarkInEditor();
    ShowEditorSelection();
}

void TEditGrid::ShowMarkInEditor() {
    QLineEdit* line = EditorLine();
    if (!line) return;
    const QPixmap sign = EditorIndex.data(Qt::DecorationRole).value<QPixmap>();
    const QString tip = EditorIndex.data(Qt::ToolTipRole).toString();
    const QVariant background = EditorIndex.data(Qt::BackgroundRole);
    // Neither a mark now nor one shown before: only a leftover tooltip needs clearing, and the
    // palettes stay untouched.
    if (sign.isNull() && !MarkSign) {
        if (!Editor->toolTip().isEmpty()) Editor->setToolTip({});
        return;
    }
    if (sign.isNull()) {
        line->removeAction(MarkSign);
        delete MarkSign;
        Editor->setPalette(QPalette());
        line->setPalette(QPalette());
        Editor->setToolTip({});
        line->setToolTip({});
        // The palette reset above also wiped the selection colours, so they are set again for the
        // current focus.
        ShowEditorSelection();
        return;
    }
    // One action is kept and given the new icon, so repeated changes of the mark do not line up
    // several signs.
    if (!MarkSign) MarkSign = line->addAction(QIcon(sign), QLineEdit::LeadingPosition);
    MarkSign->setIcon(QIcon(sign));
    MarkSign->setToolTip(tip);
    Editor->setToolTip(tip);
    line->setToolTip(tip);
    if (background.canConvert<QColor>()) {
        for (QWidget* part : {static_cast<QWidget*>(Editor.data()), static_cast<QWidget*>(line)}) {
            QPalette colors = part->palette();
            colors.setColor(QPalette::Base, background.value<QColor>());
            part->setPalette(colors);
        }
    }
    ShowEditorSelection();
}

// A grid without the keyboard shows its editor's text unselected, as an edit field does: only
// the grid the keys go to shows the text that typing replaces.
void TEditGrid::ShowEditorSelection() {
    QLineEdit* line = EditorLine();
    if (!line) return;
    QPalette colors = line->palette();
    const bool keyboard = HasKeyboard();
    // Taken from the application, since an earlier call may have overwritten the line's own
    // highlight colours.
    const QPalette usual = QApplication::palette(line);
    // Without the keyboard the selection stays in place but is painted in the colours of plain
    // text, so it comes back into view with the focus.
    colors.setColor(QPalette::Highlight,
                    keyboard ? usual.color(QPalette::Highlight) : colors.color(QPalette::Base));
    colors.setColor(QPalette::HighlightedText, keyboard ? usual.color(QPalette::HighlightedText)
                                                        : colors.color(QPalette::Text));
    line->setPalette(colors);
}

void TEditGrid::EditInPlace(int position) {
    QLineEdit* line = EditorLine();
    if (!line) return;
    ReplaceOnTyping = false;
    if (!line->hasFocus()) line->setFocus(Qt::OtherFocusReason);
    line->deselect();
    // A negative position means the end: for "abc" the caret goes to 3.
    line->setCursorPosition(position < 0 ? static_cast<int>(line->text().size()) : position);
}

void TEditGrid::SelectForReplacing() {
    ReplaceOnTyping = true;
    // Selected from its end back to its start, so that a text wider than its cell shows its
    // beginning rather than its end.
    if (QLineEdit* line = EditorLine()) {
        const int length = static_cast<int>(line->text().size());
        // For a text of 5 characters this starts at 5 and runs back 5, leaving the caret at 0.
        line->setSelection(length, -length);
    }
}

void TEditGrid::HideEditor() {
    if (!Editor) {
        // The pointer clears itself when the widget is destroyed, so an index can be left over
        // without an editor.
        EditorIndex = QPersistentModelIndex();
        return;
    }
    // The grid takes the focus first, or closing the focused editor would pass it elsewhere.
    if (EditorHasFocus()) {
        MovingEditor = true;
        setFocus(Qt::OtherFocusReason);
        MovingEditor = false;
    }
    if (EditorIndex.isValid()) QAbstractItemView::closePersistentEditor(EditorIndex);
    // Cleared by hand because the view deletes a closed editor later, and until then the pointer
    // would still lead to it.
    Editor = nullptr;
    MarkSign = nullptr;
    EditorIndex = QPersistentModelIndex();
}
