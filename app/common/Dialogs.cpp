#include "app/common/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

TFileDialogRunner RunFileDialog = RunQtFileDialog;
TMessageBoxRunner RunMessageBox = RunQtMessageBox;
TActionBoxRunner RunActionBox = RunQtActionBox;

TFileDialog::TFileDialog(TKind kind, QObject* parent) : QObject(parent), Kind(kind) {}

bool TFileDialog::Execute(QWidget* owner) {
    if (!TaskFile.isEmpty() && TaskFile != ProposedFor) {
        const QFileInfo task(TaskFile);
        InitialDir = task.absolutePath();
        FileName = task.dir().filePath(task.completeBaseName() + QLatin1Char('.') + DefaultExt);
        ProposedFor = TaskFile;
    }
    const QString chosen = RunFileDialog(owner, *this);
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
}

QString ExamplesFolder() {
    // Relative lookups only: the program holds no path of the machine that built it.
    QDir folder(QCoreApplication::applicationDirPath());
    do {
        const QDir examples(folder.filePath(QStringLiteral(FERRYWISE_EXAMPLES_FROM_BINDIR)));
        if (examples.exists()) return examples.canonicalPath();
    } while (folder.cdUp());
    return {};
}

QString RunQtFileDialog(QWidget* owner, const TFileDialog& dialog) {
    QFileDialog box(owner, dialog.Title);
    if (!dialog.Examples.isEmpty()) {
        box.setSidebarUrls(box.sidebarUrls() << QUrl::fromLocalFile(dialog.Examples));
    }
    box.setNameFilters(dialog.Filter.split(QStringLiteral(";;")));
    box.setDefaultSuffix(dialog.DefaultExt);
    // "." means the folder the process stands in at this moment.
    box.setDirectory(QFileInfo(dialog.InitialDir).absoluteFilePath());
    if (!dialog.FileName.isEmpty()) box.selectFile(dialog.FileName);
    if (dialog.Kind == TFileDialog::TKind::Open) {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    } else {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
    }
    const bool chosen = box.exec() == QDialog::Accepted && !box.selectedFiles().isEmpty();
    ReturnKeyboard(owner);
    return chosen ? box.selectedFiles().constFirst() : QString();
}

int CaptionRoom(const QWidget& box, const QString& caption) {
    // The title bar's font is the window manager's; a bold one a fifth larger than the box's
    // is wider than the usual ones, and its buttons take up to 120 pixels.
    QFont title = box.font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    return QFontMetrics(title).horizontalAdvance(caption) + 160;
}

void MakeRoomForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(CaptionRoom(box, box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void RunQtMessageBox(QWidget* owner, TMessageIcon icon, const QString& caption,
                     const QString& text) {
    QMessageBox box(icon == TMessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Critical,
                    caption, text, QMessageBox::Ok, owner);
    MakeRoomForCaption(box);
    box.exec();
    ReturnKeyboard(owner);
}

bool RunQtActionBox(QWidget* owner, TMessageIcon icon, const QString& caption, const QString& text,
                    const QString& action) {
    QMessageBox box(icon == TMessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Critical,
                    caption, text, QMessageBox::Ok, owner);
    const QAbstractButton* chosen = box.addButton(action, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    MakeRoomForCaption(box);
    box.exec();
    ReturnKeyboard(owner);
    return box.clickedButton() == chosen;
}

void ReturnKeyboard(QWidget* owner) {
    // Without a window manager nobody hands the keyboard back to the owner when a modal
    // window closes, and its shortcuts would stay dead.
    if (owner) owner->activateWindow();
}
