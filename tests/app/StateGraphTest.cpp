// The state graph window: its model against the console's drawing and the analyses, play
// opened from a node, the bars of a graph too large to read, and the exported pictures.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <random>

#include "ExampleTasks.h"
#include "FileSizeLimit.h"
#include "KeyboardWalk.h"
#include "app/common/Dialogs.h"
#include "app/crossing/CrossingForm.h"
#include "app/graph/StateGraphForm.h"
#include "app/grid/TaskText.h"
#include "app/main/Questions.h"
#include "app/result/ResultForm.h"
#include "core/CrossingTask.h"
#include "solver/CodePage.h"
#include "solver/Distances.h"
#include "solver/SolveTask.h"
#include "solver/TaskFile.h"
#include "support/RandomTask.h"

namespace {

// A default value means nothing was drawn. The callers look at Drawn before they compare Nodes and
// Edges, so zeros from a failed run are not taken for an empty graph.
struct TDotCounts {
    int Nodes = 0;
    int Edges = 0;
    bool Drawn = false;
};

// What ferrywise-con --dot draws for a task file.
TDotCounts DotCounts(const QString& file) {
    QProcess console;
    console.start(QStringLiteral(FERRYWISE_CON), {QStringLiteral("--dot"), file});
    // Gives up after a minute. A console that cannot be started ends here too, because
    // waitForFinished is false for it, and the caller sees Drawn as false.
    if (!console.waitForFinished(60000)) return {};
    TDotCounts counts;
    counts.Drawn = console.exitStatus() == QProcess::NormalExit && console.exitCode() == 0;
    const QStringList lines = QString::fromUtf8(console.readAllStandardOutput()).split('\n');
    // The two patterns exclude each other, so a line adds to one count at most: "    s3 [label="
    // is a node, while "    s3 -- s7 [" fails the first pattern at the dashes and counts as an
    // edge. hasMatch adds 0 or 1.
    static const QRegularExpression node(QStringLiteral("^    s\\d+ \\[label="));
    static const QRegularExpression edge(QStringLiteral("^    s\\d+ -- s\\d+ \\["));
    for (const QString& line : lines) {
        counts.Nodes += node.match(line).hasMatch();
        counts.Edges += edge.match(line).hasMatch();
    }
    return counts;
}

// The model's claims against the distances to the goal: the far bank of a state seen as its
// starting bank swaps the start and the goal, so a state's distance from the start is the
// distance to the goal of Start - state.
void CheckAgainstDistances(const TCrossingTask& task, const TStateGraphModel& graph) {
    const TTaskModel& model = task.TaskModel();
    const TDistances distances(model);
    // The distances below mean something only once the analysis has run to its end. A failed
    // QCOMPARE leaves just this function: the test is marked as failed, yet its caller goes on.
    QCOMPARE(distances.Status(), TAnalysisStatus::Done);
    for (const TGraphNode& node : graph.Nodes) {
        // For the start itself the difference is 0, the goal, at distance 0, which is layer 0. For
        // the goal node, state 0, it is the whole start state, so the goal's layer is the length
        // of the shortest solution.
        QCOMPARE(static_cast<uint32_t>(node.Layer),
                 distances.Distance(model.StartState() - node.State));
        QCOMPARE(node.DeadEnd, !distances.CanReach(node.State));
        QCOMPARE(node.Start, node.State == model.StartState());
        QCOMPARE(node.Goal, node.State == 0);
    }
    // A link joins neighbouring layers and is stored with From on the side of the start. A link
    // within a layer, or one stored backwards, fails here.
    for (const TGraphLink& link : graph.Links) {
        QCOMPARE(graph.Nodes[static_cast<size_t>(link.To)].Layer,
                 graph.Nodes[static_cast<size_t>(link.From)].Layer + 1);
    }
}

}  // namespace

// Each test builds its own task and windows, so the tests can run in any order. What they share is
// the RunQuestion hook: two tests put their own answer in it and must set it back to RunQtQuestion
// before the next one runs.
class StateGraphTest : public QObject {
    Q_OBJECT
private slots:
    void ExamplesMatchTheConsoleDrawing_data() { AddExamples(); }
    // Solves the example in this process, lets the console draw the same file, and compares the
    // number of nodes and links. The layers and flags, which the console's counts say nothing
    // about, are then checked against the distances.
    void ExamplesMatchTheConsoleDrawing() {
        QFETCH(QString, file);
        const auto task = Solved(Example(file));
        const TStateGraphModel graph(*task, "лодка");
        QVERIFY(graph.Drawn());
        const TDotCounts dot = DotCounts(QString(FERRYWISE_SOURCE_DIR) + "/examples/" + file);
        QVERIFY(dot.Drawn);
        QCOMPARE(static_cast<int>(graph.Nodes.size()), dot.Nodes);
        QCOMPARE(static_cast<int>(graph.Links.size()), dot.Edges);
        CheckAgainstDistances(*task, graph);
        // The solution's states and crossings are the ones highlighted.
        const std::vector<int32_t> path = *task->TaskModel().StatesAlong(task->SolutionMoves());
        int onPath = 0;
        for (const TGraphNode& node : graph.Nodes) onPath += node.OnPath;
        QCOMPARE(onPath, static_cast<int>(path.size()));
        int linksOnPath = 0;
        for (const TGraphLink& link : graph.Links) linksOnPath += link.OnPath;
        QCOMPARE(linksOnPath, static_cast<int>(path.size()) - 1);
    }

    // The seed is fixed, so a failing task can be met again by its number, and the failure message
    // also carries the task's full text.
    void GeneratedTasksMatchTheConsoleDrawing() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string file = folder.filePath("task.tsk").toStdString();
        std::mt19937 random(22);
        int drawn = 0;
        int deadEnds = 0;
        for (int i = 0; i < 300; ++i) {
            const TTestTask generated = GenerateTask(random);
            WriteTaskFile(file, generated.Sheet);
            // The task is read back from the file instead of being taken from the sheet, so that
            // the model and the console start from the same bytes. The file is overwritten on each
            // round.
            const auto task = Solved(LoadTaskFile(file));
            const TStateGraphModel graph(*task, "лодка");
            const TDotCounts dot = DotCounts(QString::fromStdString(file));
            const QByteArray context = QByteArray("task ") + QByteArray::number(i) + ":\n" +
                                       QByteArray::fromStdString(FormatTaskFile(generated.Sheet));
            // A task may go undrawn, but then both sides must refuse it. The counts are compared
            // only for tasks that both have drawn.
            QVERIFY2(graph.Drawn() == dot.Drawn, context.constData());
            if (!dot.Drawn) continue;
            ++drawn;
            QVERIFY2(static_cast<int>(graph.Nodes.size()) == dot.Nodes, context.constData());
            QVERIFY2(static_cast<int>(graph.Links.size()) == dot.Edges, context.constData());
            CheckAgainstDistances(*task, graph);
            deadEnds += !graph.Solvable();
        }
        // Without these floors the loop could pass while checking next to nothing. Of the 300
        // tasks more than 250 must be drawn, and more than 20 of those must have no solution;
        // deadEnds counts such tasks, not dead-end nodes.
        QVERIFY(drawn > 250);
        QVERIFY(deadEnds > 20);
    }

    // Follows one state through three windows: the result window opens the graph, a click on a
    // node opens the crossing window in play mode at that state, and each crossing made there
    // moves the mark in the graph.
    void ClickingANodeOpensPlayThereAndTheGraphFollows() {
        TfrmResult result;
        const TTaskSheet sheet = Example("wolf-goat-cabbage.tsk");
        const TSolveOutcome outcome = SolveTask(sheet);
        result.FillOutcome(outcome, Solved(sheet));
        result.show();
        QVERIFY(QTest::qWaitForWindowExposed(&result));
        QTest::keyClick(&result, Qt::Key_G, Qt::ControlModifier);
        TfrmStateGraph* graph = result.StateGraphWindow();
        QVERIFY(graph);
        QVERIFY(graph->isVisible());
        // Of the 16 ways to place the man, wolf, goat and cabbage on two banks, ten leave nobody
        // eaten, and all ten can be reached.
        QCOMPARE(graph->Model()->Nodes.size(), size_t{10});
        QVERIFY(QTest::qWaitForWindowExposed(graph));

        // A state two crossings from the start: the goat across, the boat back.
        const TGraphNode* chosen = nullptr;
        // The loop keeps the last match, which is no matter here: the layers hold 1, 1, 1, 2, 2,
        // 1, 1 and 1 states, so layer 2 has a single node.
        for (const TGraphNode& node : graph->Model()->Nodes) {
            if (node.Layer == 2) chosen = &node;
        }
        QVERIFY(chosen);
        // The position is in the viewport's coordinates, the same ones mouseClick takes. A node
        // scrolled out of view would make the click miss, so the point is checked first.
        const std::optional<QPoint> at = graph->NodeInView(chosen->State);
        QVERIFY(at);
        QVERIFY(graph->viewGraph->viewport()->rect().contains(*at));
        QTest::mouseClick(graph->viewGraph->viewport(), Qt::LeftButton, {}, *at);
        TfrmCrossing* crossing = result.CrossingWindow();
        QVERIFY(crossing);
        QVERIFY(crossing->isVisible());
        QVERIFY(crossing->PlayMode());
        QCOMPARE(crossing->State(), chosen->State);
        QCOMPARE(graph->MarkedState(), std::optional<int32_t>(chosen->State));

        // Play on with a hint: the ring moves to the state reached.
        crossing->btnHintClick();
        // The order matters: the hint readies a crossing, this call makes it, and FinishCrossing
        // brings it to its end before the state is read. A hint leads towards the goal, so from
        // layer 2 the play comes to layer 3.
        QVERIFY(crossing->btnCrossClick());
        crossing->FinishCrossing();
        QVERIFY(crossing->State() != chosen->State);
        QCOMPARE(graph->MarkedState(), std::optional<int32_t>(crossing->State()));
        QCOMPARE(graph->Model()
                     ->Nodes[static_cast<size_t>(graph->Model()->NodeOf(crossing->State()))]
                     .Layer,
                 3);

        // The ring is the screen's: no picture holds it, and closing the play takes it away.
        QTemporaryDir folder;
        // True at the first pixel that is strongly blue and weak in red and green. The ring's
        // #1e6edc is red 30, green 110, blue 220, so it passes all three bounds. An image that
        // failed to load has no pixels and gives false, which is why the export's own result is
        // verified before its picture is searched.
        const auto ringBlue = [](const QImage& image) {
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (pixel.blue() > 150 && pixel.red() < 120 && pixel.green() < 170) return true;
                }
            }
            return false;
        };
        QVERIFY(ringBlue(graph->viewGraph->viewport()->grab().toImage()));
        QVERIFY(graph->ExportPicture(folder.filePath("open.png")));
        QVERIFY(!ringBlue(QImage(folder.filePath("open.png"))));
        QVERIFY(graph->ExportPicture(folder.filePath("open.svg")));
        QFile svg(folder.filePath("open.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(!svg.readAll().contains("#1e6edc"));
        RunQuestion = [](QWidget*, const QString&, const QString&, bool, const QString&) {
            return TAnswer::Discard;
        };
        QVERIFY(crossing->close());
        RunQuestion = RunQtQuestion;
        QCOMPARE(graph->MarkedState(), std::nullopt);
        QVERIFY(!ringBlue(graph->viewGraph->viewport()->grab().toImage()));
    }

    // A game with crossings made goes only when the user says so, whether another state of the
    // graph is played, Show is pressed or the result window is closed (with the crossing window).
    void AGameUnderWayGoesOnlyWhenTheUserSaysSo_data() {
        // Three ways of ending a game with two answers each make six rows. The answer travels as
        // an int and is cast back in the test, so TAnswer needs no registration with Qt's
        // meta-type system.
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        for (const char* way : {"another state played", "Show", "the result window closed"}) {
            QTest::addRow("%s, kept", way) << QString(way) << int(TAnswer::Cancel);
            QTest::addRow("%s, ended", way) << QString(way) << int(TAnswer::Discard);
        }
    }
    void AGameUnderWayGoesOnlyWhenTheUserSaysSo() {
        QFETCH(QString, way);
        QFETCH(int, answer);
        TfrmResult result;
        const TTaskSheet sheet = Example("wolf-goat-cabbage.tsk");
        const auto task = Solved(sheet);
        result.FillOutcome(SolveTask(sheet), task);
        result.show();
        // The game is set up and its one crossing made before the hook is replaced, so the count
        // below covers only the questions raised by the way under test.
        result.PlayFrom(task->Start());
        TfrmCrossing* crossing = result.CrossingWindow();
        QVERIFY(crossing && crossing->isVisible() && crossing->PlayMode());
        crossing->btnHintClick();
        QVERIFY(crossing->btnCrossClick());
        crossing->FinishCrossing();
        QCOMPARE(crossing->CrossingCount(), 1);

        int asked = 0;
        // Only the question about ending the game gets the row's answer. Any other is answered
        // with Cancel and still counted, so an unexpected question shows up in the count.
        RunQuestion = [&](QWidget*, const QString&, const QString& text, bool, const QString&) {
            ++asked;
            return text.startsWith("Закончить игру") ? TAnswer(answer) : TAnswer::Cancel;
        };
        if (way == "another state played") {
            result.PlayFrom(task->Start());
        } else if (way == "Show") {
            result.btnShowClick();
        } else {
            QTest::keyClick(&result, Qt::Key_Escape);
        }
        RunQuestion = RunQtQuestion;
        // Exactly one question, also when closing the result window takes the crossing window with
        // it: the second window must not ask again.
        QCOMPARE(asked, 1);
        // After Cancel everything stands as before, including the crossing already made. After
        // Discard the outcome depends on the way: a new game with no crossings, the solution shown
        // with all its crossings, or both windows gone.
        if (TAnswer(answer) == TAnswer::Cancel) {
            QVERIFY(result.isVisible());
            QVERIFY(crossing->isVisible());
            QVERIFY(crossing->PlayMode());
            QCOMPARE(crossing->CrossingCount(), 1);
        } else if (way == "another state played") {
            QVERIFY(crossing->PlayMode());
            QCOMPARE(crossing->CrossingCount(), 0);
        } else if (way == "Show") {
            QVERIFY(!crossing->PlayMode());
            QCOMPARE(crossing->CrossingCount(), task->SolutionMoves().size());
        } else {
            QVERIFY(!result.isVisible());
            QVERIFY(!crossing->isVisible());
        }
    }

    // Without a mouse: Tab reaches the buttons and the graph, the arrows choose a state and
    // Enter plays from it.
    void ANodeIsChosenAndPlayedByKey() {
        TfrmResult result;
        const TTaskSheet sheet = Example("wolf-goat-cabbage.tsk");
        result.FillOutcome(SolveTask(sheet), Solved(sheet));
        result.show();
        result.btnGraphClick();
        TfrmStateGraph* graph = result.StateGraphWindow();
        QVERIFY(graph);
        // Focus and Tab work only in the active window, so the walk waits until the graph window
        // has become it.
        QApplication::setActiveWindow(graph);
        QVERIFY(QTest::qWaitForWindowActive(graph, 20000));
        const QStringList order{"btnZoomIn", "btnZoomOut", "btnFit", "btnExport", "viewGraph"};
        for (const bool backward : {false, true}) {
            graph->viewGraph->setFocus(Qt::TabFocusReason);
            QCOMPARE(TabWalk(*graph, order, backward), RoundFrom(order, "viewGraph", backward));
        }
        // The walks have moved the focus about, so it is put back on the graph before the arrows
        // are pressed.
        graph->viewGraph->setFocus(Qt::TabFocusReason);
        // The layers may run from left to right or from top to bottom. The keys are picked to
        // suit, so the test holds for either layout.
        const bool across = graph->Model()->LayersAcross();
        const Qt::Key onward = across ? Qt::Key_Right : Qt::Key_Down;
        const Qt::Key back = across ? Qt::Key_Left : Qt::Key_Up;
        QTest::keyClick(graph->viewGraph, onward);
        const TStateGraphModel& model = *graph->Model();
        // Gives -1 when no state is chosen, which no real layer equals, so a lost choice fails the
        // comparison.
        const auto layerOf = [&model](std::optional<int32_t> state) {
            return state ? model.Nodes[static_cast<size_t>(model.NodeOf(*state))].Layer : -1;
        };
        // The first arrow only chooses the start, in layer 0. It takes seven more to reach layer
        // 7.
        QCOMPARE(layerOf(graph->ChosenState()), 0);
        // Each arrow onward goes one layer further; the last layer is the goal's.
        for (int layer = 1; layer <= 7; ++layer) {
            QTest::keyClick(graph->viewGraph, onward);
            QCOMPARE(layerOf(graph->ChosenState()), layer);
        }
        // Past the last layer the arrow does nothing: the choice neither wraps round nor is lost.
        QTest::keyClick(graph->viewGraph, onward);
        QCOMPARE(layerOf(graph->ChosenState()), 7);
        for (int layer = 6; layer >= 3; --layer) {
            QTest::keyClick(graph->viewGraph, back);
            QCOMPARE(layerOf(graph->ChosenState()), layer);
        }
        // Layer 3 holds two states: the other arrows go from one to the other and back.
        const int32_t first = *graph->ChosenState();
        const Qt::Key side = across ? Qt::Key_Down : Qt::Key_Right;
        const Qt::Key otherSide = across ? Qt::Key_Up : Qt::Key_Left;
        QTest::keyClick(graph->viewGraph, side);
        // The chosen state may already be the last one in that direction, in which case the first
        // key leaves it alone and the opposite key must reach the other state.
        if (*graph->ChosenState() == first) QTest::keyClick(graph->viewGraph, otherSide);
        QVERIFY(*graph->ChosenState() != first);
        QCOMPARE(layerOf(graph->ChosenState()), 3);
        const int32_t chosen = *graph->ChosenState();
        QTest::keyClick(graph->viewGraph, Qt::Key_Return);
        TfrmCrossing* crossing = result.CrossingWindow();
        QVERIFY(crossing);
        QVERIFY(crossing->isVisible());
        QVERIFY(crossing->PlayMode());
        QCOMPARE(crossing->State(), chosen);
        // Opening the play does not clear the choice, so the user can go on from the same node by
        // key.
        QVERIFY(graph->ChosenState());
    }

    void TooManyStatesShowLayerSizes() {
        const auto task = Solved(Example("missionaries-cannibals-5.tsk"));
        TfrmStateGraph window;
        // A bound of 10 in place of the default makes this graph too large to draw, so the window
        // falls back to bars. The full model, built without that bound, gives the figures the bars
        // must agree with.
        window.ShowTask(task, 10);
        QVERIFY(window.ShowsChart());
        const TStateGraphModel& chart = *window.Model();
        const TStateGraphModel full(*task, "лодка");
        QCOMPARE(chart.StateCount(), static_cast<uint64_t>(full.Nodes.size()));
        QVERIFY(chart.LayerSizes() == full.LayerSizes());
        uint64_t total = 0;
        for (const TLayerSize& layer : chart.LayerSizes()) total += layer.States;
        QCOMPARE(total, chart.StateCount());
    }

    // Both banks of every state are told apart in the pictures, at any length of the names:
    // each bank is a line of its own, and the picture says which is which.
    void ExportsSvgAndPng_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("short names") << QString();
        QTest::newRow("names of thirty letters") << QString("_из_Северной_Провинции_края");
    }
    void ExportsSvgAndPng() {
        QFETCH(QString, suffix);
        TTaskSheet sheet = Example("wolf-goat-cabbage.tsk");
        // The suffix must go everywhere a character is named: the list, the boat's seats and both
        // outer columns of the rules. A place left out would name somebody who does not exist. The
        // sheet holds its text in code page 1251, hence the conversion.
        for (auto& row : sheet.Characters) row[0] += Cp1251(suffix.toStdString());
        for (auto& row : sheet.Boat) {
            for (std::string& seat : row) {
                // An empty seat, the boatman's and the seat for anyone are marks, not names, and
                // would lose their meaning with a suffix.
                if (!seat.empty() && seat != BoatmanSeat() && seat != AnySeat()) {
                    seat += Cp1251(suffix.toStdString());
                }
            }
        }
        for (auto& row : sheet.Rules) {
            for (const size_t col : {size_t{0}, size_t{2}})
                row[col] += Cp1251(suffix.toStdString());
        }
        const auto task = Solved(sheet);
        // Seven crossings, as with the short names, show that the renaming has left the puzzle
        // itself unchanged.
        QCOMPARE(task->SolutionMoves().size(), size_t{7});
        TfrmStateGraph window;
        window.ShowTask(task);
        QTemporaryDir folder;
        QVERIFY(window.ExportPicture(folder.filePath("graph.svg")));
        QFile svg(folder.filePath("graph.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        QVERIFY(text.contains("<svg"));
        // The banks are lines of their own: the start's far bank and the goal's starting bank
        // hold nobody, and no line runs one bank into the other.
        QVERIFY(text.contains(">-</text>"));
        QVERIFY(!text.contains(" | "));
        QVERIFY(text.contains("сверху — начальный берег, снизу — дальний"));
        if (suffix.isEmpty()) QVERIFY(text.contains(">Волк, Коза, Капуста, лодка</text>"));
        // The suffix in capitals is deliberate: the picture's format is found whatever the case of
        // the file name.
        QVERIFY(window.ExportPicture(folder.filePath("graph.PNG")));
        const QImage png(folder.filePath("graph.PNG"));
        QVERIFY(!png.isNull());
        // Fit for a printed page: 150 dots an inch across the short side of an A4 sheet, the
        // whole scene in its own proportions.
        const QSizeF scene = window.viewGraph->scene()->sceneRect().size();
        // An A4 sheet is 210 mm across, or 8.27 inches, and 8.27 times 150 is about 1240.
        QVERIFY2(std::min(png.width(), png.height()) >= 1240,
                 qPrintable(QString("%1x%2").arg(png.width()).arg(png.height())));
        // Width and height are whole pixels, so the two ratios may differ slightly by rounding.
        QVERIFY(std::abs(png.width() / double(png.height()) - scene.width() / scene.height()) <
                0.01);
        // An unknown suffix and a missing folder are both reported through the return value.
        QVERIFY(!window.ExportPicture(folder.filePath("graph.txt")));
        QVERIFY(!window.ExportPicture(folder.filePath("no/such/folder/graph.png")));
    }

    // Eleven kinds of three: 2 x 4^11 states, whose layers take far longer to count than a click.
    // The count goes on behind the progress window, and its Cancel leaves the graph window
    // closed.
    void ALongCountShowsItsProgressAndMayBeCancelled() {
        TTaskSheet sheet;
        // Eleven names, A to K, three of each. A bank holds 0 to 3 of a kind, which gives 4
        // choices per kind, and the boat has 2 sides: 8,388,608 states in all.
        for (char name = 'A'; name < 'A' + 11; ++name)
            sheet.Characters.push_back({std::string(1, name), "3"});
        sheet.Boat = {{AnySeat(), AnySeat(), ""}, {AnySeat(), "", ""}};
        const TSolved solved(sheet);
        QCOMPARE(solved.Outcome.Kind, TOutcomeKind::Solution);
        TfrmResult result;
        result.FillOutcome(solved.Outcome, solved.Task);
        bool cancelled = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        // btnGraphClick returns only when the count has ended, so Cancel has to be pressed from a
        // timer started before it. The timer fires in the event loop that runs while the progress
        // window is up. It stops after the press, or after two minutes without one.
        connect(&poll, &QTimer::timeout, &result, [&] {
            auto* progress = result.findChild<QProgressDialog*>("dlgProgress");
            if (progress && progress->isVisible()) {
                progress->findChild<QPushButton*>()->click();
                cancelled = true;
            }
            if (cancelled || waited.elapsed() > 120000) poll.stop();
        });
        poll.start(20);
        result.btnGraphClick();
        QVERIFY(cancelled);
        // The window object is there after a cancelled count, but it is hidden and holds no
        // half-built model.
        QVERIFY(result.StateGraphWindow());
        QVERIFY(!result.StateGraphWindow()->isVisible());
        QVERIFY(!result.StateGraphWindow()->Model());
    }

    // Both pictures are far larger than the limit: the write fails half-way, as on a full disk.
    void AFailedExportKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("svg") << "old.svg";
        QTest::newRow("png") << "old.png";
    }
    void AFailedExportKeepsTheOldFile() {
        QFETCH(QString, name);
        TfrmStateGraph window;
        window.ShowTask(Solved(Example("missionaries-cannibals.tsk")));
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // A file that cannot be opened reads as empty, so a picture lost in the failed export
        // fails the comparison with the old contents.
        const auto contents = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        bool exported = true;
        {
            // The limit lasts for this block only. The successful export further down has to run
            // after it is lifted.
            const TFileSizeLimit limit(2000);
            exported = window.ExportPicture(path);
        }
        QVERIFY(!exported);
        QCOMPARE(contents(), QByteArray("old picture"));
        // Hidden files are listed too, so a partly written temporary file left in the folder would
        // be noticed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        // The same export succeeds without the limit, so the limit was what stopped it. The size
        // above 2000 confirms that the picture really runs into it.
        QVERIFY(window.ExportPicture(path));
        QVERIFY(contents().size() > 2000);
    }
};

// Supplies main with the application object, which must exist before a test creates its first
// window.
QTEST_MAIN(StateGraphTest)
#include "StateGraphTest.moc"
