#pragma once

// The editors of a TEditGrid's cells: a plain line or a pick list, as the grid's owner asks for
// each cell, created by the grid's item delegate.

#include <QComboBox>
#include <QPersistentModelIndex>

class QLineEdit;
class QStyledItemDelegate;
class QWidget;
class TEditGrid;

/// The item delegate that gives `grid` its cell editors; owned by the grid.
[[nodiscard]] QStyledItemDelegate* NewCellEditors(TEditGrid& grid);

/// The line edit of a cell editor, a pick list's included; nullptr for anything else.
[[nodiscard]] QLineEdit* LineOfEditor(QWidget* editor);

/// The pick-list editor: asks its grid for the list when it is about to drop down, the first
/// time on its cell and again while the list is empty.
class TPickListEdit : public QComboBox {
    Q_OBJECT
public:
    TPickListEdit(const TEditGrid& grid, const QPersistentModelIndex& index, QWidget* parent);
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TEditGrid& Grid;
    QPersistentModelIndex Index;
    bool Asked = false;
};
