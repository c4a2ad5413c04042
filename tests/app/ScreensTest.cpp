#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <cstring>
#include <thread>

#include "ExampleTasks.h"
#include "app/common/Dialogs.h"
#include "app/common/LongWork.h"
#include "app/crossing/CrossingForm.h"
#include "app/graph/StateGraphForm.h"
#include "app/main/Main.h"
#include "app/print/Storyboard.h"
#include "app/result/ResultForm.h"

// Every window of Ferrywise on the screens laptops ship with. A screen's size and scale are the
// platform's from the start, so each screen is a run of this program of its own: the test runs
// itself on an offscreen screen of that size at that QT_SCALE_FACTOR, and that run looks at
// every window.

namespace {

constexpr const char* ChildOption = "--check-windows";

// What is wrong with `window` on its screen's free area: where the window with its frame
// leaves it, a control is cut by the window's edge, or two controls overlap.
QStringList Faults(const QWidget& window, const QString& name, bool framed) {
    QStringList faults;
    const QRect free = window.screen()->availableGeometry();
    // The offscreen screen draws no frames: a framed window leaves room for a title bar.
    const int titleBar = framed ? window.style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    const QRect outer = window.frameGeometry();
    if (!free.contains(outer) || outer.height() + titleBar > free.height()) {
        faults << QString("%1: %2,%3 %4x%5 outside the free area %6x%7")
                      .arg(name)
                      .arg(outer.x())
                      .arg(outer.y())
                      .arg(outer.width())
                      .arg(outer.height())
                      .arg(free.width())
                      .arg(free.height());
    }
    QList<const QWidget*> controls;
    for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(&window) || child->isWindow()) continue;
        if (!window.rect().contains(child->geometry())) {
            faults << QString("%1: %2 cut by the window's edge").arg(name, child->objectName());
        }
        if (qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QComboBox*>(child) ||
            qobject_cast<const QAbstractItemView*>(child) ||
            qobject_cast<const QGraphicsView*>(child)) {
            controls << child;
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->geometry().intersects(controls[j]->geometry())) {
                faults << QString("%1: %2 overlaps %3")
                              .arg(name, controls[i]->objectName(), controls[j]->objectName());
            }
        }
    }
    return faults;
}

// Looks at the modal window `open` shows once it is up, then closes it.
QStringList ModalFaults(const QString& name, const std::function<void()>& open,
                        const std::function<QStringList(QWidget&)>& more = {}) {
    QStringList faults{name + ": never shown"};
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        faults = Faults(*shown, name, true);
        if (more) faults += more(*shown);
        shown->close();
    });
    open();
    return faults;
}

// Looks at the progress window of a long work with the figures of a search, once it shows them,
// then cancels the work.
QStringList ProgressFaults(QWidget& owner) {
    QStringList faults{"progress: never shown"};
    auto progress = std::make_shared<TWorkProgress>();
    progress->Publish(TSearchProgress{1234567, 17, 2147483648});
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        poll.stop();
        faults = Faults(*window, "progress", true);
        window->findChild<QPushButton*>()->click();
    });
    poll.start(20);
    RunLongWork(
        &owner, QStringLiteral("Поиск решения…"),
        [](TStopToken stop) {
            while (!stop.StopRequested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        },
        progress);
    return faults;
}

// The run on one screen: every window, shown as the program shows it.
int CheckWindows(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList faults;
    {
        const TSolved solved(Example("missionaries-cannibals.tsk"));
        TfrmMain main;
        TfrmResult result;
        frmMain = &main;
        frmResult = &result;
        // As the program starts: the window takes the screen, then the start-up runs.
        main.show();
        main.setGeometry(main.screen()->availableGeometry());
        while (!ActionQueue->Empty()) ActionQueue->Tick();
        faults += Faults(main, "main", false);
        // Each grid's columns lie within it, so no header or cell is cut by the grid's edge.
        for (const QTableView* grid : main.findChildren<QTableView*>()) {
            const int columns = grid->horizontalHeader()->length();
            const QHeaderView& header = *grid->horizontalHeader();
            for (int col = 0; col < header.count(); ++col) {
                const QString title = grid->model()->headerData(col, Qt::Horizontal).toString();
                // A pixel of grid line on either side.
                if (header.fontMetrics().horizontalAdvance(title) + 2 > header.sectionSize(col)) {
                    faults << QString("main: %1's header \"%2\" needs %3 of its %4 pixels")
                                  .arg(grid->objectName(), title)
                                  .arg(header.fontMetrics().horizontalAdvance(title) + 2)
                                  .arg(header.sectionSize(col));
                }
            }
            if (columns > grid->viewport()->width()) {
                faults << QString("main: %1's columns take %2 of its %3 pixels")
                              .arg(grid->objectName())
                              .arg(columns)
                              .arg(grid->viewport()->width());
            }
        }

        result.FillOutcome(solved.Outcome, solved.Task);
        result.show();
        faults += Faults(result, "result", false);
        result.btnShowClick();
        TfrmCrossing& crossing = *result.CrossingWindow();
        faults += Faults(crossing, "crossing", true);
        crossing.StartPlay(solved.Task);
        faults += Faults(crossing, "play", true);
        result.btnGraphClick();
        faults += Faults(*result.StateGraphWindow(), "graph", true);

        // A short text in a box with a long caption: the title bar shows the caption whole.
        faults += ModalFaults(
            "message box",
            [&main] {
                RunQtMessageBox(&main, TMessageIcon::Warning, QStringLiteral("Решение не найдено"),
                                QStringLiteral("Нет лодки."));
            },
            [](QWidget& box) {
                return box.width() >= CaptionRoom(box, box.windowTitle())
                           ? QStringList()
                           : QStringList{
                                 QString("message box: %1 wide, its caption cut").arg(box.width())};
            });
        faults += ModalFaults(
            "print preview",
            [&result, &solved] {
                RunQtPrintPreview(&result, TStoryboard::OfSolution(solved.Task));
            },
            [](QWidget& preview) {
                // Print and page setup stay on the bar, never in its overflow.
                QStringList hidden;
                for (const QToolBar* bar : preview.findChildren<QToolBar*>()) {
                    QList<QAction*> actions = bar->actions();
                    actions.removeIf([](const QAction* action) { return action->isSeparator(); });
                    for (QAction* action : actions.mid(0, 2)) {
                        const QWidget* button = bar->widgetForAction(action);
                        if (!button || !button->isVisible()) {
                            hidden << "print preview: " + action->text() + " hidden";
                        }
                    }
                }
                return hidden;
            });
        faults += ProgressFaults(main);
        frmResult = nullptr;
        frmMain = nullptr;
    }
    for (const QString& fault : faults) std::printf("%s\n", qPrintable(fault));
    return faults.isEmpty() ? 0 : 1;
}

}  // namespace

class ScreensTest : public QObject {
    Q_OBJECT
private slots:
    void EveryWindowFitsEveryScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1366x768 at 1.25") << QSize(1366, 768) << "1.25";
        QTest::newRow("1280x1024 at 1.5") << QSize(1280, 1024) << "1.5";
        QTest::newRow("1920x1080 at 1.5") << QSize(1920, 1080) << "1.5";
        QTest::newRow("2560x1440 at 2") << QSize(2560, 1440) << "2";
        QTest::newRow("1024x768 at 1") << QSize(1024, 768) << "1";
    }
    void EveryWindowFitsEveryScreen() {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString config = folder.filePath("screen.json");
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1,)"
                           R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(screen.width())
                       .arg(screen.height())
                       .toUtf8());
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        environment.insert("QT_SCALE_FACTOR", scale);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {ChildOption});
        QVERIFY(run.waitForStarted(60000));
        const bool finished = run.waitForFinished(240000);
        if (!finished) run.kill();
        QVERIFY(finished);
        const QString said = QString::fromLocal8Bit(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(said));
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], ChildOption) == 0) return CheckWindows(argc, argv);
    QCoreApplication application(argc, argv);
    ScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScreensTest.moc"
