#pragma once

// The file dialogs and message boxes of Ferrywise, behind function objects that tests replace
// to answer them without a person.

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

/// A file dialog's settings, kept for the window's lifetime so that it proposes the file that
/// was chosen in it last.
class TFileDialog : public QObject {
    Q_OBJECT
public:
    enum class TKind { Open, Save };

    TFileDialog(TKind kind, QObject* parent);

    /// Shows the dialog; true with FileName set when the user chose a file.
    bool Execute(QWidget* owner);

    TKind Kind;
    QString Title;
    QString Filter;      ///< Qt's form: "Name (*.ext);;Other (*)"
    QString DefaultExt;  ///< added to a name typed without an extension
    QString InitialDir;  ///< "." is the process's current folder when the dialog opens
    QString FileName;    ///< last chosen
    QString Examples;    ///< a folder offered in the dialog's sidebar; empty for none

    /// Where the task comes from: the dialog starts in its folder with its name and DefaultExt,
    /// until the user chooses another file for the same task. Empty: as it was.
    QString TaskFile;

private:
    QString ProposedFor;  ///< the task file the last proposal was made for
};

/// The folder of the bundled example tasks: share/ferrywise/examples beside the program's folder,
/// where an installation puts it, or beside the nearest folder above it (the build tree's link to
/// the source tree's examples/, for programs run from the build); empty when there is none.
[[nodiscard]] QString ExamplesFolder();

/// Runs a dialog; returns the chosen path, or an empty string when cancelled.
using TFileDialogRunner = std::function<QString(QWidget* owner, const TFileDialog& dialog)>;
extern TFileDialogRunner RunFileDialog;

enum class TMessageIcon { Warning, Error };
/// Shows a box with one OK button, owned by `owner`.
using TMessageBoxRunner = std::function<void(QWidget* owner, TMessageIcon icon,
                                             const QString& caption, const QString& text)>;
extern TMessageBoxRunner RunMessageBox;

/// Shows a box with OK and a button worded `action`, owned by `owner`; true when the user chose
/// `action`.
using TActionBoxRunner =
    std::function<bool(QWidget* owner, TMessageIcon icon, const QString& caption,
                       const QString& text, const QString& action)>;
extern TActionBoxRunner RunActionBox;

/// The Qt dialogs behind the seams.
QString RunQtFileDialog(QWidget* owner, const TFileDialog& dialog);
void RunQtMessageBox(QWidget* owner, TMessageIcon icon, const QString& caption,
                     const QString& text);
bool RunQtActionBox(QWidget* owner, TMessageIcon icon, const QString& caption, const QString& text,
                    const QString& action);

/// Widens `box` so that a window manager's title bar shows its caption whole beside its buttons.
void MakeRoomForCaption(class QMessageBox& box);
/// The least width of a box whose title bar shows `caption` whole.
[[nodiscard]] int CaptionRoom(const QWidget& box, const QString& caption);

/// Gives the keyboard back to the window a modal window belonged to.
void ReturnKeyboard(QWidget* owner);
