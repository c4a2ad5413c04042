#pragma once

// The way back from a Clear or an Open: the three grids' cells and cursors as they were before,
// brought back by Ctrl+Z until the user edits the tables again.

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QWidget;
class TEditGrid;

class TTablesUndo : public QObject {
    Q_OBJECT
public:
    /// Watches `grids` for edits and takes Ctrl+Z pressed anywhere in `window`.
    TTablesUndo(QWidget& window, std::array<TEditGrid*, 3> grids);

    /// Runs `replace`, which fills the grids anew, and keeps the tables it replaced.
    void Replace(const std::function<void()>& replace);
    [[nodiscard]] bool CanUndo() const noexcept { return Before.has_value(); }
    /// Brings the kept tables back; the way back is then used up.
    void Undo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Every cell below the header rows, and where the cursor stood, as the grids held them.
    struct TGrid {
        int RowCount = 2;
        int ColCount = 0;
        QStringList Cells;  ///< rows 1 to RowCount - 1, row after row
        int Row = 1;
        int Col = 0;
    };
    using TTables = std::array<TGrid, 3>;
    [[nodiscard]] TTables Take() const;
    void Edited();

    QWidget& Window;
    std::array<TEditGrid*, 3> Grids;
    std::optional<TTables> Before;  ///< any edit drops it
    bool Replacing = false;
};
