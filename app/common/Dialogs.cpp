#include "app/common/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

TFileDialogRunner RunFileDialog = RunQtFileDialog;
TMessageBoxRunner RunMessageBox = RunQtMessageBox;
TActionBoxRunner RunActionBox = RunQtActionBox;

TFileDialog::TFileDialog(TKind kind, QObject* parent) : QObject(parent), Kind(kind) {}

bool TFileDialog::Execute(QWidget* owner) {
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

void RunQtMessageBox(QWidget* owner, TMessageIcon icon, const QString& caption,
                     const QString& text) {
    QMessageBox box(icon == TMessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Critical,
                    caption, text, QMessageBox::Ok, owner);
    box.exec();
    ReturnKeyboard(owner);
}

bool RunQtActionBox(QWidget* owner, TMessageIcon icon, const QString& caption, const QString& text,
                    const QString& action) {
    QMessageBox box(icon == TMessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Critical,
                    caption, text, QMessageBox::Ok, owner);
    const QAbstractButton* chosen = box.addButton(action, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    ReturnKeyboard(owner);
    return box.clickedButton() == chosen;
}

void ReturnKeyboard(QWidget* owner) {
    // Without a window manager nobody hands the keyboard back to the owner when a modal
    // window closes, and its shortcuts would stay dead.
    if (owner) owner->activateWindow();
}
