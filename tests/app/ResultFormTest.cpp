/*
 * Tests the result window with Qt Test: the free functions that work out positions and answer hit
 * tests, then a real window's shape, contents, modal showing, dragging, tooltips and header
 * colours. Functions ending in _data supply rows, and the test of the same name reads one row at a
 * time with QFETCH. The geometry tests pass made-up screens, so their results don't depend on the
 * display. The window tests share one form, rebuilt for each run, and drive it through its public
 * widgets, posted timers or synthetic events.
 */
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "app/common/SpeedButton.h"
#include "app/result/ResultForm.h"

class ResultFormTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function and each data row, so a position,
    // column width or cell set by one run can't reach the next, and the "first show" is really the
    // first.
    void init() { Form = std::make_unique<TfrmResult>(); }
    // Runs even when a failed check has returned early from a test, so a window left open there is
    // destroyed here, while the QApplication still exists.
    void cleanup() { Form.reset(); }

    // The result window centred as on its first show, the crossing window with a title bar.
    void TheCrossingWindowOpensBesideTheResultWindow_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("resultStays");
        QTest::addColumn<bool>("apart");
        QTest::addColumn<int>("crossingWidth");
        // The centred result window starts at x = 1279 - 244 = 1035 and ends at 1522. That leaves
        // 1037 pixels to its right, enough for 900, so it need not move.
        QTest::newRow("2560 × 1440: beside it where it stands")
            << QRect(0, 0, 2560, 1440) << true << true << 900;
        // Centred, the result window starts at 959 - 244 = 715 and leaves 717 pixels on its right,
        // too few for 900. Together the two need 488 + 900 = 1388 of 1920, so they fit once both
        // move.
        QTest::newRow("1920 × 1080: both moved side by side")
            << QRect(0, 0, 1920, 1080) << false << true << 900;
        QTest::newRow("a second screen left of the first")
            << QRect(-1920, 0, 1920, 1050) << false << true << 900;
        // 1366 - 488 leaves 878 pixels. The expected width of 870 takes all but 8 of them and
        // stays above the 800 passed as the last argument.
        QTest::newRow("1366 × 768: side by side, the crossing window narrowed")
            << QRect(0, 0, 1366, 768) << false << true << 870;
        // Only 1280 - 488 = 792 pixels would remain, less than the 800 passed in, so the crossing
        // window keeps its full 900 and the two overlap.
        QTest::newRow("1280 × 1024: too narrow to narrow it")
            << QRect(0, 0, 1280, 1024) << false << false << 900;
        QTest::newRow("1024 × 768") << QRect(0, 0, 1024, 768) << false << false << 900;
    }
    void TheCrossingWindowOpensBesideTheResultWindow() {
        QFETCH(QRect, screen);
        QFETCH(bool, resultStays);
        QFETCH(bool, apart);
        QFETCH(int, crossingWidth);
        const QSize resultSize(488, 526);
        const QSize crossing(900, 590);
        // Half of 488 × 526 is 244 × 263, so subtracting it from the screen's centre gives the top
        // left corner of a centred window.
        const QRect result(screen.center() - QPoint(244, 263), resultSize);
        const TWindowPair pair = PlaceBeside(screen, result, crossing, 800);
        // Both windows must lie wholly on the screen in every row, including those where they
        // overlap.
        QVERIFY(screen.contains(pair.Result));
        QVERIFY(screen.contains(pair.Crossing));
        QCOMPARE(pair.Result.size(), resultSize);
        QCOMPARE(pair.Crossing.size(), QSize(crossingWidth, crossing.height()));
        QCOMPARE(pair.Result == result, resultStays);
        QCOMPARE(!pair.Crossing.intersects(pair.Result), apart);
        if (!apart) {
            // Where both cannot fit, the crossing window covers only the result window's top:
            // its buttons and the grid's last rows stay in sight.
            const QRect covered = pair.Crossing.intersected(pair.Result);
            QCOMPARE(covered.top(), pair.Result.top());
            QVERIFY(covered.bottom() < pair.Result.top() + 491);
        }
    }

    // The first show centres the window; on a screen shorter or narrower than the window the
    // caption strip, by which it is dragged, and the close button stay on the screen.
    void TheFirstPlaceKeepsTheCaptionOnTheScreen_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("free");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("1366 × 768: centred")
            << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 740) << QPoint(438, 120);
        // Centring gives y = 255 - 263 = -8, above the screen, so the top is held at 0; x = 455 -
        // 244 = 211 needs no change.
        QTest::newRow("1366 × 768 at 1.5: the top at the screen's top")
            << QRect(0, 0, 911, 512) << QRect(0, 0, 911, 512) << QPoint(211, 0);
        // The centre is taken from the whole screen but the limit from the free area: y would be
        // -8 as before, and is raised to 24, just under the panel.
        QTest::newRow("a panel along the top of a short screen")
            << QRect(0, 0, 911, 512) << QRect(0, 24, 911, 488) << QPoint(211, 24);
        QTest::newRow("683 × 384: the top left corner in the free area")
            << QRect(0, 0, 683, 384) << QRect(0, 0, 683, 384) << QPoint(97, 0);
        // Centring gives (-200 - 244, 349 - 263) = (-444, 86). Both lie outside the free area, so
        // each is raised to its edge, -400 and 100. The limit is the area's own corner, not zero.
        QTest::newRow("narrower than the window, on a second screen")
            << QRect(-400, 100, 400, 500) << QRect(-400, 100, 400, 500) << QPoint(-400, 100);
    }
    void TheFirstPlaceKeepsTheCaptionOnTheScreen() {
        QFETCH(QRect, screen);
        QFETCH(QRect, free);
        QFETCH(QPoint, place);
        const QPoint at = FirstPlace(screen, free, QSize(488, 526));
        QCOMPARE(at, place);
        QVERIFY(free.contains(at));
    }

    void HitTestAnswers_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("answer");
        // With the strip height of 31 passed below, the strip covers y 200 to 230. Across, it
        // covers offsets 0 to 423, so x = 523 is its last column and the remaining 64 pixels
        // belong to the close button's side.
        const QRect at100(100, 200, 488, 526);
        QTest::newRow("top left corner") << at100 << QPoint(100, 200) << HTCAPTION;
        QTest::newRow("last point of the strip") << at100 << QPoint(523, 230) << HTCAPTION;
        QTest::newRow("close button's corner") << at100 << QPoint(524, 230) << HTCLIENT;
        QTest::newRow("left of the window") << at100 << QPoint(99, 210) << HTCLIENT;
        QTest::newRow("below the strip") << at100 << QPoint(300, 231) << HTCLIENT;
        // Screen coordinates are negative on a monitor left of or above the main one. The same
        // offsets must hold: -600 + 423 = -177 is the last caption column and -300 + 30 = -270 the
        // last caption row.
        const QRect leftMonitor(-600, -300, 488, 526);
        QTest::newRow("negative screen, strip") << leftMonitor << QPoint(-177, -270) << HTCAPTION;
        QTest::newRow("negative screen, corner") << leftMonitor << QPoint(-176, -270) << HTCLIENT;
        QTest::newRow("negative screen, below") << leftMonitor << QPoint(-500, -269) << HTCLIENT;
    }
    void HitTestAnswers() {
        QFETCH(QRect, window);
        QFETCH(QPoint, press);
        QFETCH(int, answer);
        QCOMPARE(HitTest(press.x(), press.y(), window, 31), answer);
    }

    void ShapeIsARoundedRectangle() {
        const QRegion shape = Form->mask();
        QCOMPARE(shape.boundingRect(), QRect(0, 0, 488, 526));
        // Midpoints of the edges belong to the shape, as do points 10 pixels in from two opposite
        // corners: (477, 515) mirrors (10, 10), since the last pixel is (487, 525).
        for (const QPoint inside :
             {QPoint(244, 0), QPoint(0, 263), QPoint(244, 263), QPoint(10, 10), QPoint(477, 515)}) {
            QVERIFY2(shape.contains(inside),
                     qPrintable(QString("%1,%2").arg(inside.x()).arg(inside.y())));
        }
        for (const QPoint outside :
             {QPoint(0, 0), QPoint(3, 3), QPoint(487, 0), QPoint(487, 525), QPoint(0, 525)}) {
            QVERIFY2(!shape.contains(outside),
                     qPrintable(QString("%1,%2").arg(outside.x()).arg(outside.y())));
        }
    }

    void HeaderRowAndLayoutFromCreation() {
        QTableWidget& path = *Form->grdPath;
        QCOMPARE(path.horizontalHeaderItem(0)->text(), QString("Ход"));
        QCOMPARE(path.horizontalHeaderItem(1)->text(), QString("Направление"));
        QCOMPARE(path.horizontalHeaderItem(2)->text(), QString("Персонажи в лодке"));
        QCOMPARE(path.columnWidth(2), 253);
        // The titles live in the header, not in a row, so changing the row count must leave them
        // alone.
        path.setRowCount(3);
        QCOMPARE(path.horizontalHeaderItem(0)->text(), QString("Ход"));
        QCOMPARE(Form->size(), QSize(488, 526));
        QCOMPARE(Form->lblCaption->text(), QString("Решение найдено"));
        QCOMPARE(Form->btnOK->text(), QString("Закрыть"));
        QCOMPARE(Form->btnClose->toolTip(), QString("Закрыть (Esc)"));
        QCOMPARE(path.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(path.selectionBehavior(), QAbstractItemView::SelectRows);
    }

    void ButtonsEndTheShowWithTheirResults_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "btnOK" << 1;
        QTest::newRow("close") << "btnClose" << 2;
    }
    void ButtonsEndTheShowWithTheirResults() {
        QFETCH(QString, button);
        QFETCH(int, result);
        Form->grdPath->setRowCount(1);
        Form->grdPath->setItem(0, 2, new QTableWidgetItem("Коза "));
        for (int show = 0; show < 2; ++show) {
            bool wasVisible = false;
            QString shownLoad;
            // ShowModal blocks until the window closes, so the click is queued beforehand and runs
            // inside its event loop; queued afterwards, it would never be reached. The lambda only
            // records what it sees, because a failing QVERIFY would return from the lambda alone
            // and not from the test.
            QTimer::singleShot(0, Form.get(), [&] {
                wasVisible = Form->isVisible();
                shownLoad = Form->grdPath->item(0, 2)->text();
                Form->findChild<TSpeedButton*>(button)->click();
            });
            QCOMPARE(Form->ShowModal(), result);
            QVERIFY(wasVisible);
            QVERIFY(!Form->isVisible());
            // Hidden, not destroyed: the same content shows again.
            QCOMPARE(shownLoad, QString("Коза "));
        }
    }

    void OnlyTheFirstShowCentresTheWindow() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QPoint firstPlace;
        QTimer::singleShot(0, Form.get(), [&] {
            firstPlace = Form->pos();
            // Stands in for the user moving the window, so that the second show has a place to
            // keep that differs from the centre.
            Form->move(10, 20);
            Form->btnOK->click();
        });
        Form->ShowModal();
        QCOMPARE(firstPlace, screen.center() - QPoint(244, 263));
        QPoint secondPlace;
        QTimer::singleShot(0, Form.get(), [&] {
            secondPlace = Form->pos();
            Form->btnOK->click();
        });
        Form->ShowModal();
        QCOMPARE(secondPlace, QPoint(10, 20));
    }

    void DraggingTheStripMovesTheWindow() {
        Form->show();
        // Moved after show, so the drag starts from a known place whatever position showing gave
        // the window.
        Form->move(100, 200);
        QVERIFY(QTest::qWaitForWindowExposed(Form.get(), 20000));
        QTest::mousePress(Form.get(), Qt::LeftButton, {}, QPoint(50, 10));
        // The pointer travels (30, 30) from the press, taking the window from (100, 200) to (130,
        // 230). The release that follows must not add to that.
        QTest::mouseMove(Form.get(), QPoint(80, 40));
        QTest::mouseRelease(Form.get(), Qt::LeftButton, {}, QPoint(80, 40));
        QCOMPARE(Form->pos(), QPoint(130, 230));
        // Below the strip nothing moves.
        QTest::mousePress(Form.get(), Qt::LeftButton, {}, QPoint(50, 60));
        QTest::mouseMove(Form.get(), QPoint(90, 90));
        QTest::mouseRelease(Form.get(), Qt::LeftButton, {}, QPoint(90, 90));
        QCOMPARE(Form->pos(), QPoint(130, 230));
        Form->hide();
    }

    void LoadsTooLongForTheColumnShowWholeAsATip() {
        QTableWidget& path = *Form->grdPath;
        const QString longLoad = "Миссионер Миссионер Миссионер Каннибал Каннибал Каннибал ";
        path.setRowCount(2);
        path.setItem(0, 2, new QTableWidgetItem(longLoad));
        path.setItem(1, 2, new QTableWidgetItem("Коза "));
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QCOMPARE(path.columnWidth(2), 253);
        // Interactive means the user can drag the column's edge, which the resize further down
        // imitates.
        QCOMPARE(path.horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
        // The row with a tip is asked first, so the short row after it also proves that an earlier
        // tip isn't mistaken for its own.
        QCOMPARE(TipAt(path, 0, 2), longLoad);
        QCOMPARE(TipAt(path, 1, 2), QString());
        // Widened by the user, the column holds the text and the tip is gone.
        path.horizontalHeader()->resizeSection(2, 600);
        QCOMPARE(TipAt(path, 0, 2), QString());
        Form->hide();
    }

    void TheAreaRightOfTheLastColumnHasTheCellColour() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QHeaderView& header = *Form->grdPath->horizontalHeader();
        const QImage image = header.grab().toImage();
        // The first x past the last column, in the header viewport's coordinates. It indexes the
        // grabbed image directly, which needs a device pixel ratio of 1.
        const int end = header.sectionViewportPosition(2) + header.sectionSize(2);
        // Makes sure there is a strip right of the last column to sample; a last section stretched
        // to the edge would fail here rather than read outside the image.
        QVERIFY(end + 3 < image.width());
        QCOMPARE(image.pixelColor(end + 3, image.height() / 2).rgb(), QColor(224, 224, 160).rgb());
        QCOMPARE(image.pixelColor(end - 20, image.height() / 2).rgb(), QColor(192, 192, 128).rgb());
        Form->hide();
    }

private:
    // The tooltip the cell shows, or an empty text when it shows none.
    static QString TipAt(QTableWidget& grid, int row, int col) {
        QToolTip::hideText();
        // A tooltip may linger after hideText, so wait until it is gone. On a timeout the marker
        // text is returned, which matches no expected tip and makes the caller's comparison fail.
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000)) return "<still shown>";
        const QRect cell = grid.visualRect(grid.model()->index(row, col));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid.viewport()->mapToGlobal(cell.center()));
        // sendEvent delivers the event before it returns, so the tooltip's state can be read
        // straight away. The event goes to the viewport because visualRect gives viewport
        // coordinates.
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Owns the form under test; set by init and empty again after cleanup.
    std::unique_ptr<TfrmResult> Form;
};

// Supplies main with a QApplication, which must exist before any widget is created. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ResultFormTest)
#include "ResultFormTest.moc"
