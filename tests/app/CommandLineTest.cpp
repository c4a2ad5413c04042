#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

// The program's own command line, run as a user runs it from a terminal.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void OptionsAnswerOnTheTerminalAndOpenNoWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "--version"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "[файл]"
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QString("Ferrywise %1\n").arg(FERRYWISE_VERSION) << "";
        QTest::newRow("an unknown option") << QStringList{"--bogus"} << 1 << ""
                                           << "bogus";
        QTest::newRow("an unknown option before a file") << QStringList{"-q", "task.tsk"} << 1 << ""
                                                         << "[«'\"]q[»'\"]";
    }
    void OptionsAnswerOnTheTerminalAndOpenNoWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // As from a terminal without a display: no X server, no Wayland, the platform Qt picks.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(FERRYWISE_PROGRAM, arguments);
        QVERIFY(program.waitForStarted(60000));
        // A window would wait for the user: the limit ends the run and the test fails.
        const bool finished = program.waitForFinished(120000);
        if (!finished) program.kill();
        QVERIFY(finished);
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        if (out.endsWith('\n')) {
            QCOMPARE(stdOut, out);
        } else {
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        }
        // The refusal names the option, quoted as the language quotes.
        QVERIFY2(stdErr.contains(QRegularExpression(err)), qPrintable(stdErr));
        if (exitCode != 0) QVERIFY(stdOut.isEmpty());
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
