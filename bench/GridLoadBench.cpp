// Measures Open in the desktop program: a task file of many rows read into the three grids,
// the whole road from the file to the cells (worker thread, conversion, filling the grids).
// Runs without a display. The three sizes show how the time grows with the rows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "app/Main.h"
#include "solver/CodePage.h"

namespace {

// A task file of `rows` rows, a third in each table, as the desktop program saves them.
std::string TaskFileOf(int rows) {
    std::string text = "# список персонажей\r\n";
    const int each = rows / 3;
    for (int i = 0; i < each; ++i) text += "Персонаж" + std::to_string(i) + " 2\r\n";
    text += "# кто может плыть в лодке\r\n";
    for (int i = 0; i < each; ++i) text += "(лодочник) Персонаж" + std::to_string(i) + " *\r\n";
    text += "# список ограничений\r\n";
    for (int i = 0; i < each; ++i) {
        text += "Персонаж" + std::to_string(i) + " x Персонаж" + std::to_string(i + 1) +
                " : Персонаж" + std::to_string(i + 2) + "\r\n";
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

// The cell warnings the program looks for a moment after the tables change, here after an Open.
void WarningsAfterOpen(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath("big.tsk");
    std::ofstream(path.toStdString(), std::ios::binary) << TaskFileOf(rows);
    TfrmMain form;
    form.show();
    if (!form.OpenTaskFile(path)) state.SkipWithError("the read was cancelled");
    for (auto _ : state) form.ShowTaskWarnings();
    state.counters["rows"] = rows;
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
    ->Arg(75000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
