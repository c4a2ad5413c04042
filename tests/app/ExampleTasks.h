#pragma once

// The bundled example tasks as the windows' tests open and solve them.

#include <QString>
#include <QTest>
#include <memory>
#include <string>

#include "app/grid/TaskText.h"
#include "core/CrossingTask.h"
#include "solver/SolveTask.h"

/// A task of the bundled examples folder, read as Open reads it.
inline TTaskSheet Example(const QString& name) {
    return LoadTaskFile(std::string(FERRYWISE_SOURCE_DIR) + "/examples/" + name.toStdString());
}

/// A data column "file" with a row for each of the five examples.
inline void AddExamples() {
    QTest::addColumn<QString>("file");
    for (const char* file :
         {"wolf-goat-cabbage.tsk", "missionaries-cannibals.tsk", "missionaries-cannibals-5.tsk",
          "jealous-husbands.tsk", "family-and-thief.tsk"}) {
        QTest::newRow(file) << QString(file);
    }
}

/// A task solved as the Solve button solves it: the outcome the result window shows, and the
/// model with its solution kept for the crossing window.
struct TSolved {
    explicit TSolved(const TTaskSheet& sheet) {
        TSheetSolution solved = SolveSheet(sheet);
        Outcome = DescribeOutcome(solved.Result, solved.Task.get());
        Task = std::make_shared<TCrossingTask>(std::move(solved.Task),
                                               std::move(solved.Result.Moves), sheet);
    }
    TSolveOutcome Outcome;
    std::shared_ptr<TCrossingTask> Task;
};

/// The crossing window's task of a solved sheet.
inline std::shared_ptr<TCrossingTask> Solved(const TTaskSheet& sheet) {
    return TSolved(sheet).Task;
}
