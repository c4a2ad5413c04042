/*
 * Hands the application's arguments to a local parser and returns what is left once the options
 * are dealt with.
 */
#include "app/main/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

QStringList TaskFilesFromCommandLine(const QCoreApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Решение задач на переправу."));
    parser.addHelpOption();
    parser.addVersionOption();
    // This only feeds the help text; the parser enforces no count, so two names come back as two
    // entries.
    parser.addPositionalArgument(
        QCoreApplication::translate("CommandLine", "файл"),
        QCoreApplication::translate("CommandLine", "Файл задачи (*.tsk), который открыть."),
        QCoreApplication::translate("CommandLine", "[файл]"));
    parser.process(application);
    return parser.positionalArguments();
}
