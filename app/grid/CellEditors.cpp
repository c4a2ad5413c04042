#include "app/grid/CellEditors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>
#include <utility>

#include "app/grid/EditGrid.h"

namespace {

// Leaves a pick list's text nearly the whole of a narrow cell: a slim drop-down button.
class TSlimArrowStyle final : public QProxyStyle {
public:
    static constexpr int ArrowWidth = 7;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
            const QRect all = option->rect;
            if (part == SC_ComboBoxArrow) {
                return QRect(all.right() - ArrowWidth + 1, all.top(), ArrowWidth, all.height());
            }
            return QRect(all.left(), all.top(), all.width() - ArrowWidth, all.height());
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
};

// Below this width a cell's pick list gets the slim drop-down button.
constexpr int NarrowCell = 60;

}  // namespace

QLineEdit* LineOfEditor(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

namespace {

// Creates each cell's editor in the style the grid's owner asks for. The grid writes the cells
// itself on every change, so the view's commit and close machinery stays out of the way.
class TEditGridDelegate final : public QStyledItemDelegate {
public:
    explicit TEditGridDelegate(TEditGrid& grid) : QStyledItemDelegate(&grid), Grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QPersistentModelIndex cell(index);
        const int col = index.column();
        const int row = index.row() + TEditGrid::FixedRows();
        QWidget* editor = nullptr;
        QLineEdit* line = nullptr;
        if (Grid.GetEditStyle(col, row) == TEditStyle::esPickList) {
            auto* combo = new TPickListEdit(Grid, cell, parent);
            if (option.rect.width() < NarrowCell) {
                if (!SlimArrow) {
                    SlimArrow = new TSlimArrowStyle;
                    SlimArrow->setParent(const_cast<TEditGridDelegate*>(this));
                }
                combo->setStyle(SlimArrow);
                // The text may use the two pixels that a line edit keeps free on each side.
                combo->lineEdit()->setTextMargins(-1, 0, -2, 0);
            }
            line = combo->lineEdit();
            connect(
                combo, &QComboBox::textActivated, &Grid,
                [grid = &Grid, cell](const QString& text) { grid->EditorTextChanged(cell, text); });
            editor = combo;
        } else {
            line = new QLineEdit(parent);
            line->setFrame(false);
            editor = line;
        }
        // A line edit holds 32767 characters unless told otherwise; a longer cell, as a task
        // file may give, would lose its rest at the first edit.
        line->setMaxLength(std::numeric_limits<int>::max());
        // Tab moves between the grids, never onto an editor: the grid hands its focus on.
        editor->setFocusPolicy(Qt::ClickFocus);
        line->setFocusPolicy(Qt::ClickFocus);
        line->installEventFilter(const_cast<TEditGridDelegate*>(this));
        if (editor != line) editor->installEventFilter(const_cast<TEditGridDelegate*>(this));
        connect(line, &QLineEdit::textEdited, &Grid,
                [grid = &Grid, cell](const QString& text) { grid->EditorTextChanged(cell, text); });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QLineEdit* line = LineOfEditor(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // Rewriting an unchanged text would move the cursor to the end while the user types.
        if (!line || line->text() == text) return;
        line->setText(text);
        // A text the program wrote is replaced by typing, as on arrival; selected from its end
        // back to its start, so that a text wider than its cell shows its beginning.
        if (Grid.Replacing()) {
            const int length = static_cast<int>(text.size());
            line->setSelection(length, -length);
        }
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // The editor covers its whole cell, whatever the cell shows beside its text; a cell's mark
    // is shown in the editor itself (TEditGrid::ShowMarkInEditor).
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (Grid.CurrentRowMark().isValid() && Grid.HasKeyboard() &&
            index.row() == Grid.currentRow()) {
            painter->fillRect(option.rect, Grid.CurrentRowMark());
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (QLineEdit* line = LineOfEditor(qobject_cast<QWidget*>(watched))) {
            if (MouseInLine(*line, watched == line, event)) return true;
        }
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
        if (event->type() == QEvent::ShortcutOverride) {
            key->accept();
        } else {
            Grid.KeyDown(key);
        }
        return true;
    }

private:
    // A click that brings the keyboard to the editor, or falls on its selected text before any
    // typing, leaves the whole text selected; a double click puts the caret where it falls.
    // The keyboard comes before the click itself is delivered, so its arrival is noted.
    bool MouseInLine(QLineEdit& line, bool onLine, QEvent* event) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            ClickBroughtFocus = event->type() == QEvent::FocusIn &&
                                static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            return false;
        }
        if (!onLine || line.text().isEmpty()) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
            ClickBroughtFocus = false;
            line.setFocus(Qt::MouseFocusReason);
            Grid.EditInPlace(line.cursorPositionAt(mouse->position().toPoint()));
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton) {
            return false;
        }
        const bool arriving = std::exchange(ClickBroughtFocus, false) || !line.hasFocus();
        if (!arriving && !Grid.Replacing()) return false;
        line.setFocus(Qt::MouseFocusReason);
        Grid.SelectForReplacing();
        return true;
    }

    TEditGrid& Grid;
    mutable QProxyStyle* SlimArrow = nullptr;
    bool ClickBroughtFocus = false;
};

}  // namespace

QStyledItemDelegate* NewCellEditors(TEditGrid& grid) { return new TEditGridDelegate(grid); }

TPickListEdit::TPickListEdit(const TEditGrid& grid, const QPersistentModelIndex& index,
                             QWidget* parent)
    : QComboBox(parent), Grid(grid), Index(index) {
    setEditable(true);
    setFrame(false);
    // The cell's selection would show around the edit field; the editor covers its whole cell.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Typing "be" must stay "be", not become a list entry that starts with it.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}

void TPickListEdit::paintEvent(QPaintEvent* event) {
    // Only the grid with the keyboard shows its drop-down button; elsewhere the editor looks
    // like the cell it stands on.
    if (Grid.HasKeyboard()) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
}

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
    // The list is as wide as its longest entry, however narrow the cell.
    view()->setTextElideMode(Qt::ElideNone);
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest = std::max(widest, view()->fontMetrics().horizontalAdvance(itemText(i)));
    }
    // The item's own margins and a little room, as a list item is drawn.
    constexpr int ItemMargins = 16;
    const int entries = widest + ItemMargins + 2 * view()->frameWidth() +
                        (count() > maxVisibleItems()
                             ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                             : 0);
    view()->window()->setMinimumWidth(std::max(entries, width()));
    QComboBox::showPopup();
}
