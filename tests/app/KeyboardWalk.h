#pragma once

// Walks a window with Tab or Shift+Tab as a keyboard user does, naming each control reached.

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QWidget>

/// The control of `window` that has the keyboard: the focus widget, or the nearest of its
/// parents whose name is among `controls` (a grid's cell editor stands for its grid).
inline QString FocusedControl(const QWidget& window, const QStringList& controls) {
    for (QWidget* at = QApplication::focusWidget(); at && at != &window; at = at->parentWidget()) {
        if (controls.contains(at->objectName())) return at->objectName();
    }
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

/// Presses Tab (or Shift+Tab) once per control of `controls` and names the control reached
/// after each press.
inline QStringList TabWalk(const QWidget& window, const QStringList& controls, bool backward) {
    QStringList reached;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* keyboard = QApplication::focusWidget();
        if (!keyboard) break;
        QTest::keyClick(keyboard, backward ? Qt::Key_Backtab : Qt::Key_Tab,
                        backward ? Qt::ShiftModifier : Qt::NoModifier);
        reached << FocusedControl(window, controls);
    }
    return reached;
}

/// `controls` from the one after `from` round to `from` itself, forwards or backwards.
inline QStringList RoundFrom(const QStringList& controls, const QString& from, bool backward) {
    QStringList order = controls;
    if (backward) std::reverse(order.begin(), order.end());
    const qsizetype start = order.indexOf(from);
    return order.mid(start + 1) + order.mid(0, start + 1);
}

/// Whether `control` looks different with the keyboard than without it.
inline bool ShowsFocus(QWidget& control) {
    control.setFocus(Qt::TabFocusReason);
    const QImage focused = control.grab().toImage();
    control.clearFocus();
    const QImage plain = control.grab().toImage();
    return control.window()->isActiveWindow() && focused != plain;
}
