#pragma once

// What every command of the main window does around its work: the busy cursor while it
// reads or solves, and a failed file operation shown as the standard error report.

#include <QString>
#include <functional>

class QWidget;

/// Shows the busy cursor for its lifetime; it still points at a progress window's Cancel button.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

/// Runs `command`; an exception it throws ends it and is shown in an error box captioned
/// `caption`: a file operation's error by its code's message, anything else by its what(), with
/// a full stop added where the message has none. False when the command failed so.
bool RunGuarded(QWidget* owner, const QString& caption, const std::function<void()>& command);
