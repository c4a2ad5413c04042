// Measures Open in the desktop program: a task file of many rows read into the three grids,
// the whole road from the file to the cells (worker thread, conversion, filling the grids), and
// the cell warnings looked for after it. Runs without a display. The sizes show how the time
// grows with the rows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <string>

#include "app/main/Main.h"
#include "app/main/Questions.h"
#include "solver/CodePage.h"

namespace {

// A task file of `rows` rows, a third in each table, as the desktop program saves them. With
// `misspelt`, every rule names a character that is not there, so every rule row is marked.
std::string TaskFileOf(int rows, bool misspelt = false) {
    std::string text = "# список персонажей\r\n";
    const int each = rows / 3;
    for (int i = 0; i < each; ++i) text += "Персонаж" + std::to_string(i) + " 2\r\n";
    text += "# кто может плыть в лодке\r\n";
    for (int i = 0; i < each; ++i) text += "(лодочник) Персонаж" + std::to_string(i) + " *\r\n";
    text += "# список ограничений\r\n";
    for (int i = 0; i < each; ++i) {
        text += "Персонаж" + std::to_string(i) + " x " + (misspelt ? "Персонаш" : "Персонаж") +
                std::to_string(i + 1) + " : Персонаж" + std::to_string(i + 2) + "\r\n";
    }
    return Cp1251(text);
}

void OpenRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath("big.tsk");
    std::ofstream(path.toStdString(), std::ios::binary) << TaskFileOf(rows);
    TfrmMain form;
    form.show();
    for (auto _ : state) {
        if (!form.OpenTaskFile(path)) state.SkipWithError("the read was cancelled");
        state.PauseTiming();
        form.btnClearClick();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["rows/s"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}

// The time the window's thread spends handling events rather than waiting for them: what the
// user feels as a window that does not answer. Counted while a clock runs.
class TTimedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!Counting || Depth > 0) return QApplication::notify(receiver, event);
        ++Depth;
        QElapsedTimer busy;
        busy.start();
        const bool handled = QApplication::notify(receiver, event);
        Add(static_cast<double>(busy.nsecsElapsed()) / 1e6);
        --Depth;
        return handled;
    }
    /// Counts a stretch of work done outside the event loop, in milliseconds.
    void Add(double ms) {
        TotalMs += ms;
        LongestMs = std::max(LongestMs, ms);
    }
    void Start() {
        TotalMs = LongestMs = 0;
        Counting = true;
    }
    void Stop() { Counting = false; }

    double TotalMs = 0;
    double LongestMs = 0;

private:
    bool Counting = false;
    int Depth = 0;
};

// The cell warnings the program looks for a moment after the tables change, here after an Open:
// from the timer's end to the marks shown. The iteration's time is the whole of it; "window ms"
// is the part on the window's thread (taking the texts, showing the marks, and anything else it
// did meanwhile), "longest ms" its longest single stretch, "take ms" the time from the start to
// the texts taken, which the window spends in parts.
void WarningsAfterOpen(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool misspelt = state.range(1) != 0;
    QTemporaryDir folder;
    const QString path = folder.filePath("big.tsk");
    std::ofstream(path.toStdString(), std::ios::binary) << TaskFileOf(rows, misspelt);
    TfrmMain form;
    form.show();
    double windowMs = 0;
    double longestMs = 0;
    double takeMs = 0;
    for (auto _ : state) {
        // Each look starts from an Open's unmarked grids, so the marks are all shown anew.
        state.PauseTiming();
        if (!form.OpenTaskFile(path)) state.SkipWithError("the read was cancelled");
        form.tmrWarnings->stop();
        state.ResumeTiming();
        auto& clock = static_cast<TTimedApplication&>(*qApp);
        clock.Start();
        QElapsedTimer take;
        take.start();
        form.ShowTaskWarnings();
        clock.Add(static_cast<double>(take.nsecsElapsed()) / 1e6);
        // The texts are taken a part at a time, between the window's other events.
        while (form.WarningsPending() && form.findChild<QTimer*>("tmrWarningParts")->isActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        takeMs += static_cast<double>(take.nsecsElapsed()) / 1e6;
        while (form.WarningsPending()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        clock.Stop();
        windowMs += clock.TotalMs;
        longestMs = std::max(longestMs, clock.LongestMs);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    state.counters["window ms"] = windowMs / runs;
    state.counters["longest ms"] = longestMs;
    state.counters["take ms"] = takeMs / runs;
}

// The rules grid grown one row at a time, as Open once filled the grids.
void GrowRowByRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TfrmMain form;
    form.show();
    TEditGrid& grid = *form.grdRules;
    grid.SetAlwaysShowEditor(true);
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row) {
            const int last = grid.RowCount() - 1;
            for (int col = 0; col < 4; ++col) grid.SetCells(col, last, QStringLiteral("Персонаж"));
            grid.SetRowCount(grid.RowCount() + 1);
        }
        state.PauseTiming();
        form.btnClearClick();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

BENCHMARK(GrowRowByRow)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

// Process CPU time counts the worker thread too; real time also counts a busy machine.
BENCHMARK(OpenRows)
    ->Arg(75000)
    ->Arg(150000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

BENCHMARK(WarningsAfterOpen)
    ->ArgNames({"rows", "misspelt"})
    ->Args({75000, 0})
    ->Args({300000, 0})
    ->Args({300000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TTimedApplication app(argc, argv);
    // Clear between the runs lets the tables go without a person to ask.
    RunQuestion = [](QWidget*, const QString&, const QString&, bool, const QString&) {
        return TAnswer::Discard;
    };
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
