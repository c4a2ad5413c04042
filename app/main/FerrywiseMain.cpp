// Ferrywise: the desktop program. Answers --help and --version, or creates the main window and
// the hidden result window, opens the task file named on the command line once the start-up
// has finished, and runs the loop.

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <string_view>

#include "app/common/Language.h"
#include "app/main/CommandLine.h"
#include "app/main/Main.h"
#include "app/result/ResultForm.h"

namespace {

void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Ferrywise"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FERRYWISE_VERSION));
}

}  // namespace

int main(int argc, char* argv[]) {
    // A version that cannot be written is a failure, not a silent success.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        const bool written = std::fputs("Ferrywise " FERRYWISE_VERSION "\n", stdout) >= 0;
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The command line is read before the desktop application exists, so --help, --version and
    // a refused option answer on a terminal that has no display.
    QStringList files;
    {
        QCoreApplication terminal(argc, argv);
        NameApplication();
        InstallTranslations(terminal, WantsEnglish(ProcessEnvironment));
        files = TaskFilesFromCommandLine(terminal);
    }
    QApplication application(argc, argv);
    NameApplication();
    // The window manager shows the name after each window's caption; the captions stay as they are.
    QApplication::setApplicationDisplayName(QStringLiteral("Ferrywise"));
    QApplication::setDesktopFileName(QStringLiteral(FERRYWISE_APP_ID));
    // Ferrywise speaks Russian, its file dialogs and message boxes too, unless the locale asks
    // for English.
    InstallTranslations(application, WantsEnglish(ProcessEnvironment));

    TfrmMain mainWindow;
    TfrmResult resultWindow;
    frmMain = &mainWindow;
    frmResult = &resultWindow;

    if (!files.isEmpty()) {
        // Behind the deferred set-up, so the file lands in grids that are ready.
        const QString path = files.first();
        ActionQueue->Add(std::make_unique<TCallback>([path] { frmMain->OpenStartupFile(path); }));
    }

    mainWindow.showMaximized();
    // Without a window manager nobody maximizes the window; it takes the screen's free area.
    if (const QScreen* screen = mainWindow.screen()) {
        mainWindow.setGeometry(screen->availableGeometry());
    }
    // Nor does anybody give it the keyboard, which its shortcuts need.
    mainWindow.activateWindow();
    return QApplication::exec();
}
