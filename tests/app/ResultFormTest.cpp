#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/ResultForm.h"
#include "app/SpeedButton.h"

class ResultFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Form = std::make_unique<TfrmResult>(); }
    void cleanup() { Form.reset(); }

    void HitTestAnswers_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("answer");
        const QRect at100(100, 200, 488, 526);
        QTest::newRow("top left corner") << at100 << QPoint(100, 200) << HTCAPTION;
        QTest::newRow("last point of the strip") << at100 << QPoint(523, 230) << HTCAPTION;
        QTest::newRow("close button's corner") << at100 << QPoint(524, 230) << HTCLIENT;
        QTest::newRow("left of the window") << at100 << QPoint(99, 210) << HTCLIENT;
        QTest::newRow("below the strip") << at100 << QPoint(300, 231) << HTCLIENT;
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
        path.setRowCount(3);
        QCOMPARE(path.horizontalHeaderItem(0)->text(), QString("Ход"));
        QCOMPARE(Form->size(), QSize(488, 526));
        QCOMPARE(Form->lblCaption->text(), QString("Решение найдено"));
        QCOMPARE(Form->btnOK->text(), QString("Закрыть"));
        QCOMPARE(Form->btnClose->toolTip(), QString("Закрыть"));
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
        Form->move(100, 200);
        QVERIFY(QTest::qWaitForWindowExposed(Form.get(), 20000));
        QTest::mousePress(Form.get(), Qt::LeftButton, {}, QPoint(50, 10));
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

private:
    std::unique_ptr<TfrmResult> Form;
};

QTEST_MAIN(ResultFormTest)
#include "ResultFormTest.moc"
