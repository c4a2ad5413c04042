/*
 * Wraps a command so that a standard exception becomes an error box and a false result, and ties
 * the busy cursor to a scope.
 */
#include "app/main/CommandGuard.h"

#include <QApplication>
#include <string>
#include <system_error>

#include "app/common/Dialogs.h"
#include "solver/IoError.h"

// Qt stacks override cursors, so each set needs its own restore, and nested objects work.
TBusyCursor::TBusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }

TBusyCursor::~TBusyCursor() { QApplication::restoreOverrideCursor(); }

bool RunGuarded(QWidget* owner, const QString& caption, const std::function<void()>& command) {
    QString message;
    try {
        command();
        return true;
    } catch (const std::system_error& error) {
        // system_error derives from std::exception, so this handler must come first.
        message = QString::fromStdString(error.code().category() == IoCategory()
                                             ? IoErrorMessage(error.code().value())
                                             : std::string(error.what()));
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    if (!message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
    // Shown after unwinding, so a TBusyCursor local to the command is already gone.
    RunMessageBox(owner, TMessageIcon::Error, caption, message);
    return false;
}
