/*
 * Turns QTableWidget into a grid that keeps an editor open on the current cell and writes the
 * user's text into the cell as it is typed. Public row numbers count the header as row 0 while
 * Qt's rows start below it, so FixedRows() converts between them. Text goes from the editor's
 * signals through EditorTextChanged to SetCells, then to OnSetEditText; keys go through the
 * delegate's event filter and IsGridKey to KeyDown. EditorIndex, TextBeforeTyping and Typed belong
 * together: ShowEditor sets them for a new cell, and Escape uses them to undo the typing.
 */
#include "app/EditGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Accepts a null editor as well: both casts then give null, so callers test only the line they get
// back.
QLineEdit* LineOf(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

// Creates each cell's editor in the style the grid's owner asks for. The grid writes the cells
// itself on every change, so the view's commit and close machinery stays out of the way.
class TEditGridDelegate final : public QStyledItemDelegate {
public:
    explicit TEditGridDelegate(TEditGrid& grid) : QStyledItemDelegate(&grid), Grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // The persistent index follows its cell when rows are inserted or removed, so a late
        // signal still reaches the right cell, or none once the cell is gone.
        const QPersistentModelIndex cell(index);
        const int col = index.column();
        const int row = index.row() + TEditGrid::FixedRows();
        QWidget* editor = nullptr;
        QLineEdit* line = nullptr;
        if (Grid.GetEditStyle(col, row) == TEditStyle::esPickList) {
            auto* combo = new TPickListEdit(Grid, cell, parent);
            line = combo->lineEdit();
            // textActivated and textEdited come only from the user's own choice or typing. Text
            // set by the program raises neither, so a write to the cell that refreshes the editor
            // does not come back as an edit.
            connect(
                combo, &QComboBox::textActivated, &Grid,
                [grid = &Grid, cell](const QString& text) { grid->EditorTextChanged(cell, text); });
            editor = combo;
        } else {
            line = new QLineEdit(parent);
            line->setFrame(false);
            editor = line;
        }
        // Tab moves between the grids, never onto an editor: the grid hands its focus on.
        editor->setFocusPolicy(Qt::ClickFocus);
        line->setFocusPolicy(Qt::ClickFocus);
        // The filter sits on both the combo box and its line edit, since keys and the wheel can
        // arrive at either. createEditor is const and installEventFilter needs a plain pointer,
        // hence the cast.
        line->installEventFilter(const_cast<TEditGridDelegate*>(this));
        if (editor != line) editor->installEventFilter(const_cast<TEditGridDelegate*>(this));
        connect(line, &QLineEdit::textEdited, &Grid,
                [grid = &Grid, cell](const QString& text) { grid->EditorTextChanged(cell, text); });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QLineEdit* line = LineOf(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // Rewriting an unchanged text would move the cursor to the end while the user types.
        if (line && line->text() != text) line->setText(text);
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            // The wheel scrolls the grid; stepping through a pick list would store each entry
            // unseen.
            QCoreApplication::sendEvent(Grid.viewport(), event);
            return true;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (!Grid.IsGridKey(*key)) return false;
        // Accepting the override keeps window shortcuts from taking the key; Qt then sends it
        // again as a KeyPress, and that one runs the grid's action.
        if (event->type() == QEvent::ShortcutOverride) {
            key->accept();
        } else {
            Grid.KeyDown(key);
        }
        return true;
    }

private:
    TEditGrid& Grid;
};

}  // namespace

TEditGrid::TEditGrid(QWidget* parent) : QTableWidget(1, 1, parent) {
    setItemDelegate(new TEditGridDelegate(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    SetRowCount(2);
}

int TEditGrid::RowCount() const { return rowCount() + FixedRows(); }

// With one header row, 2 gives a single cell row, and 0 or 1 gives none.
void TEditGrid::SetRowCount(int rows) { setRowCount(std::max(rows - FixedRows(), 0)); }

int TEditGrid::ColCount() const { return columnCount(); }

void TEditGrid::SetColCount(int cols) {
    setColumnCount(cols);
    for (int col = 0; col < cols; ++col) {
        // Without an item of its own a header section shows its column number; an empty item shows
        // nothing.
        if (!horizontalHeaderItem(col)) setHorizontalHeaderItem(col, new QTableWidgetItem);
    }
}

// Gives 0, the header row, when no cell is current, because currentRow() is then -1.
int TEditGrid::Row() const { return currentRow() + FixedRows(); }

void TEditGrid::SetRow(int row) { setCurrentCell(row - FixedRows(), std::max(currentColumn(), 0)); }

int TEditGrid::Col() const { return currentColumn(); }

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
        // An absent item already reads as an empty text in Cells, so none is made for it.
        if (text.isEmpty()) return;
        setItem(row - FixedRows(), col, cell = new QTableWidgetItem);
    }
    cell->setText(text);
}

void TEditGrid::ClearRows() {
    // Removed rows take their texts with them, so rows gained later come up empty.
    SetRowCount(2);
    ClearRow(1);
}

void TEditGrid::ClearRow(int row) {
    for (int col = 0; col < ColCount(); ++col) SetCells(col, row, QString());
}

// Fills rows from `cells`, taken row by row, starting at the grid's last row, which must be blank
// because empty texts are skipped and would leave old text standing. One blank row remains at the
// end. For example, six texts in a grid of three columns and RowCount() 2 make two rows: rows 1
// and 2 are filled, RowCount() becomes 4 and row 3 is blank. Texts beyond the last full row are
// dropped.
void TEditGrid::AppendRows(const QStringList& cells) {
    const int cols = ColCount();
    if (cols == 0) return;
    const int first = RowCount() - 1;
    const int rows = static_cast<int>(cells.size() / cols);
    // One resize for all, and one notice of the new texts: the view's work for every single
    // row or cell would make large tasks load in time that grows faster than their size.
    SetRowCount(RowCount() + rows);
    if (rows == 0) return;
    {
        const QSignalBlocker quiet(model());
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                const QString& text = cells[row * cols + col];
                if (!text.isEmpty())
                    setItem(first - FixedRows() + row, col, new QTableWidgetItem(text));
            }
        }
    }
    // Makes up for the blocked signals; without roles the notice counts as a change of everything,
    // so listeners for text changes act on it.
    emit model()->dataChanged(model()->index(first - FixedRows(), 0),
                              model()->index(first - FixedRows() + rows - 1, cols - 1));
    // These texts did not pass through SetCells, so the text Escape returns to is refreshed here
    // if the open editor's cell was among them.
    if (EditorIndex.isValid() && EditorIndex.row() >= first - FixedRows() && !Typed) {
        TextBeforeTyping = EditorIndex.data(Qt::EditRole).toString();
    }
}

void TEditGrid::SetAlwaysShowEditor(bool on) {
    ShowEditorAlways = on;
    if (!on) {
        HideEditor();
        return;
    }
    if (currentIndex().isValid()) {
        ShowEditor(currentIndex());
    } else if (rowCount() > 0 && columnCount() > 0) {
        // Setting the current cell opens the editor by way of currentChanged.
        setCurrentCell(0, 0);
    }
}

QLineEdit* TEditGrid::EditorLine() const { return LineOf(Editor); }

void TEditGrid::ClearEditor() {
    if (QLineEdit* line = EditorLine()) line->clear();
}

TEditStyle TEditGrid::GetEditStyle(int col, int row) const {
    return OnGetEditStyle ? OnGetEditStyle(col, row) : TEditStyle::esPickList;
}

QStringList TEditGrid::GetPickListItems(int col, int row, QStringList items) const {
    if (OnGetPickListItems) OnGetPickListItems(col, row, items);
    return items;
}

// Tells whether a key pressed in the editor belongs to the grid. Left and Right leave the text
// only from the matching end with nothing selected: in "abc" Right moves the cursor at positions 0
// to 2 and goes to the grid at 3. The keypad flag is masked out so that the keypad's arrows count
// like the others.
bool TEditGrid::IsGridKey(const QKeyEvent& event) const {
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
            return mods == Qt::NoModifier;
        case Qt::Key_Delete:
            return (mods & Qt::ControlModifier) != 0;
        case Qt::Key_Left:
            return mods == Qt::NoModifier && line && !line->hasSelectedText() &&
                   line->cursorPosition() == 0;
        case Qt::Key_Right:
            return mods == Qt::NoModifier && line && !line->hasSelectedText() &&
                   line->cursorPosition() == line->text().size();
        default:
            return false;
    }
}

// Handles keys from both the editor's filter and the grid's own keyPressEvent. What is not dealt
// with here falls through to QTableWidget, which moves the current cell.
void TEditGrid::KeyDown(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlAlone = mods == Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Escape:
            if (QLineEdit* line = EditorLine(); line && Typed) {
                line->setText(TextBeforeTyping);
                line->setModified(false);
                const QString stored = EditorIndex.data(Qt::EditRole).toString();
                // setText raises no textEdited, so the old text is also stored through
                // EditorTextChanged. That call sets Typed, which is why Typed is cleared only
                // afterwards.
                if (stored != TextBeforeTyping) EditorTextChanged(EditorIndex, TextBeforeTyping);
                Typed = false;
            }
            break;
        case Qt::Key_Up:
            if (ctrlAlone) {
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
        // The focus returns to the grid first, so the search for the next widget starts from the
        // grid; MovingEditor keeps focusInEvent from handing the focus straight back to the
        // editor.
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
        QCoreApplication::sendEvent(line, event);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TEditGrid::EditorTextChanged(const QPersistentModelIndex& index, const QString& text) {
    if (!index.isValid()) return;
    const int col = index.column();
    const int row = index.row() + FixedRows();
    // Set before SetCells, which would otherwise take the typed text for a write by the program
    // and make it the text Escape returns to.
    if (index == EditorIndex) Typed = true;
    SetCells(col, row, text);
    // The handler runs after the cell is written, so it can read the new text through Cells and
    // may add rows.
    if (OnSetEditText) OnSetEditText(*this, col, row, text);
}

void TEditGrid::keyPressEvent(QKeyEvent* event) { KeyDown(event); }

void TEditGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    if (ShowEditorAlways && Editor && !MovingEditor) Editor->setFocus(event->reason());
}

void TEditGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    if (ShowEditorAlways) ShowEditor(current);
}

void TEditGrid::InsertRow() {
    const int row = Row();
    // The current cell moves down with its row, so SetRow then goes back to the new blank one.
    insertRow(row - FixedRows());
    SetRow(row);
}

void TEditGrid::DeleteRow() {
    const int row = Row();
    SetAlwaysShowEditor(false);
    // Emptied before it goes, so no text of it can come back when the grid grows again.
    ClearRow(row);
    // A sole remaining row is only emptied: with RowCount() at 2 the grid keeps it as the row to
    // type into.
    if (RowCount() > FixedRows() + 1) removeRow(row - FixedRows());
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
    // Reopening the editor on the same cell would lose Typed and the text that Escape returns to.
    if (Editor && EditorIndex == index) return;
    // Asked before HideEditor, which moves the focus off the editor.
    const bool hadFocus = hasFocus() || EditorHasFocus();
    HideEditor();
    if (!index.isValid()) return;
    QAbstractItemView::openPersistentEditor(index);
    EditorIndex = index;
    TextBeforeTyping = index.data(Qt::EditRole).toString();
    Typed = false;
    Editor = indexWidget(index);
    if (hadFocus && Editor) Editor->setFocus(Qt::OtherFocusReason);
}

void TEditGrid::HideEditor() {
    if (!Editor) {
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
    Editor = nullptr;
    EditorIndex = QPersistentModelIndex();
}

TPickListEdit::TPickListEdit(const TEditGrid& grid, const QPersistentModelIndex& index,
                             QWidget* parent)
    : QComboBox(parent), Grid(grid), Index(index) {
    // Comes first, since it creates the line edit that setCompleter and the delegate work on.
    setEditable(true);
    setFrame(false);
    // The cell's selection would show around the edit field; the editor covers its whole cell.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Typing "be" must stay "be", not become a list entry that starts with it.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}

// Asks the grid for the entries when the list first opens, and again if it is still empty. A
// filled list keeps its entries as long as this editor lives; the editor made on the next visit to
// the cell asks anew.
void TPickListEdit::showPopup() {
    if ((!Asked || count() == 0) && Index.isValid()) {
        Asked = true;
        QStringList items;
        for (int i = 0; i < count(); ++i) items << itemText(i);
        items = Grid.GetPickListItems(Index.column(), Index.row() + TEditGrid::FixedRows(), items);
        // Refilling the list would replace the typed text with the first entry; keep it.
        QLineEdit* line = lineEdit();
        const QString text = line->text();
        const int cursor = line->cursorPosition();
        const bool modified = line->isModified();
        clear();
        addItems(items);
        setCurrentIndex(-1);
        if (line->text() != text) {
            line->setText(text);
            line->setCursorPosition(cursor);
            line->setModified(modified);
        }
    }
    QComboBox::showPopup();
}
