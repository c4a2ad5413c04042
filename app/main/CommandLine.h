#pragma once

// The desktop program's command line: an optional task file, --help and --version.

#include <QStringList>

class QCoreApplication;

/// The task files named on the command line. --help and --version print their answer on
/// standard output and end the process with status 0; any other option is refused on standard
/// error with status 1, so that no option is ever taken for a file's name ("--" lets a name
/// that begins with "-" through).
[[nodiscard]] QStringList TaskFilesFromCommandLine(const QCoreApplication& application);
