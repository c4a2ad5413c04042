#pragma once

// The task editor's grid: a table whose row 0 is a fixed header row, with a plain or a
// pick-list editor per cell chosen by its owner, an editor that stays on the current cell so
// typing never needs a click, and keys that insert, delete and jump between rows.

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <functional>

class QLineEdit;

enum class TEditStyle { esSimple, esEllipsis, esPickList };

/// Fills the pick list of a cell; the list still holds its previous items.
using TOnGetPickListItems = std::function<void(int col, int row, QStringList& items)>;
using TOnGetEditStyle = std::function<TEditStyle(int col, int row)>;
class TEditGrid;
/// Raised by every change the user makes to the editor's text, after it is stored in the cell.
using TOnSetEditText =
    std::function<void(TEditGrid& sender, int col, int row, const QString& value)>;

class TEditGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TEditGrid(QWidget* parent = nullptr);

    // Rows count the header row 0; the cells of row 0 are the header texts.
    [[nodiscard]] int RowCount() const;
    void SetRowCount(int rows);
    [[nodiscard]] int ColCount() const;
    void SetColCount(int cols);
    [[nodiscard]] static constexpr int FixedRows() { return 1; }
    [[nodiscard]] int Row() const;
    void SetRow(int row);
    [[nodiscard]] int Col() const;
    [[nodiscard]] QString Cells(int col, int row) const;
    /// A write by the program: no OnSetEditText.
    void SetCells(int col, int row, const QString& text);
    void ClearRow(int row);
    /// Leaves the header row and one empty data row.
    void ClearRows();
    /// Writes rows of ColCount() cells each, row after row, into the last row and below, as the
    /// program writes them; the grid ends with one row more than it held.
    void AppendRows(const QStringList& cells);

    [[nodiscard]] bool AlwaysShowEditor() const noexcept { return ShowEditorAlways; }
    void SetAlwaysShowEditor(bool on);

    /// The editor on the current cell, or null.
    [[nodiscard]] QWidget* EditList() const { return Editor; }
    /// The text field of the current cell's editor, or null.
    [[nodiscard]] QLineEdit* EditorLine() const;
    /// Empties the editor's text, when there is an editor.
    void ClearEditor();

    [[nodiscard]] TEditStyle GetEditStyle(int col, int row) const;
    [[nodiscard]] QStringList GetPickListItems(int col, int row, QStringList items) const;

    /// The grid's key handling; runs for keys pressed on the grid and for the row keys that the
    /// editor hands over.
    void KeyDown(QKeyEvent* event);
    /// Whether the editor hands `event` to the grid instead of keeping it.
    [[nodiscard]] bool IsGridKey(const QKeyEvent& event) const;

    /// Stores the editor's text in its cell and raises OnSetEditText.
    void EditorTextChanged(const QPersistentModelIndex& index, const QString& text);

    /// Whether the editor holds its cell's whole text selected, so that typing replaces it: so
    /// it comes to every cell, by key or by click. F2 or a double click puts the caret in the
    /// text for editing in place, and so does the first key typed.
    [[nodiscard]] bool Replacing() const noexcept { return ReplaceOnTyping; }
    /// Puts the caret into the editor's text, at `position` (the end when -1).
    void EditInPlace(int position = -1);
    /// Selects the editor's whole text again: the next key typed replaces it.
    void SelectForReplacing();

    TOnGetPickListItems OnGetPickListItems;
    TOnGetEditStyle OnGetEditStyle;
    TOnSetEditText OnSetEditText;

    /// Whether the grid or its editor has the keyboard focus.
    [[nodiscard]] bool HasKeyboard() const;
    /// Marks the grid while it has the keyboard: its frame in `focus` (else in `frame`) and the
    /// current row's cells in `currentRow`. Without a call the grid shows no marks.
    void SetKeyboardMarks(QColor focus, QColor frame, QColor currentRow);
    [[nodiscard]] QColor CurrentRowMark() const { return CurrentRowColor; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ShowKeyboardMarks();
    void InsertRow();
    void DeleteRow();
    [[nodiscard]] bool RowHasText(int row) const;
    void ShowEditor(const QModelIndex& index);
    /// Shows the current cell's warning mark (sign, colour, tooltip) in its editor, which
    /// covers the cell.
    void ShowMarkInEditor();
    void ShowEditorSelection();
    void HideEditor();
    [[nodiscard]] bool EditorHasFocus() const;

    QColor FocusColor;
    QColor FrameColor;
    QColor CurrentRowColor;
    bool ShowEditorAlways = false;
    bool MovingEditor = false;
    QPointer<QWidget> Editor;
    QPointer<QAction> MarkSign;  ///< the mark's sign inside the editor's text field
    QPersistentModelIndex EditorIndex;
    /// What Escape restores: the cell's text when the editor came to it or the program last
    /// wrote it, before the user's first change there.
    QString TextBeforeTyping;
    bool Typed = false;
    bool ReplaceOnTyping = true;
};
