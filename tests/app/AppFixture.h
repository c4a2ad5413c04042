#pragma once

// Both windows of Ferrywise, created as the program creates them, with the start-up played to
// its end by stepping the action queue instead of waiting for its timer.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/main/Main.h"
#include "app/result/ResultForm.h"

struct TAppWindows {
    TAppWindows() {
        Main = std::make_unique<TfrmMain>();
        Result = std::make_unique<TfrmResult>();
        frmMain = Main.get();
        frmResult = Result.get();
    }
    ~TAppWindows() {
        Result.reset();
        Main.reset();
    }

    /// Steps the queue until it is empty; `limit` guards against a queue that never empties.
    void FinishQueue(int limit = 100) const {
        while (!ActionQueue->Empty() && limit-- > 0) ActionQueue->Tick();
    }

    /// Shows the main window active, with the keyboard in the first cell of grdCharacters.
    bool ShowActive() const {
        Main->show();
        QApplication::setActiveWindow(Main.get());
        if (!QTest::qWaitForWindowActive(Main.get(), 20000)) return false;
        Main->grdCharacters->setFocus();
        return true;
    }

    std::unique_ptr<TfrmMain> Main;
    std::unique_ptr<TfrmResult> Result;
};

/// Writes rows into a grid as Open does: cells of the last row, then one row more.
inline void AppendRow(TEditGrid& grid, const QStringList& cells) {
    const int last = grid.RowCount() - 1;
    for (int col = 0; col < cells.size(); ++col) grid.SetCells(col, last, cells[col]);
    grid.SetRowCount(grid.RowCount() + 1);
}

/// The data rows of a grid, each as its cells joined by "|".
inline QStringList GridRows(const TEditGrid& grid) {
    QStringList rows;
    for (int row = 1; row < grid.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.ColCount(); ++col) cells << grid.Cells(col, row);
        rows << cells.join('|');
    }
    return rows;
}

// Sees the result window show and answers it from within its modal loop. The program's event
// loop runs while a solve is under way, so a plain zero timer could fire before the window shows.
class TResultWatch : public QObject {
public:
    explicit TResultWatch(std::function<void()> answer) : Answer(std::move(answer)) {
        frmResult->installEventFilter(this);
    }
    ~TResultWatch() override {
        if (frmResult) frmResult->removeEventFilter(this);
    }
    bool Shown = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            Shown = true;
            QTimer::singleShot(0, frmResult, Answer);
        }
        return false;
    }

private:
    std::function<void()> Answer;
};
