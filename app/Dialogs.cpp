/*
 * Shows file dialogs and message boxes through two replaceable function variables, RunFileDialog
 * and RunMessageBox, which start out as the Qt versions below. TFileDialog holds a dialog's
 * settings; Execute hands them to the current runner and keeps the chosen name. An empty string
 * from the runner means that nothing was chosen, and FileName then stays as it was.
 */
#include "app/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

TFileDialogRunner RunFileDialog = RunQtFileDialog;
TMessageBoxRunner RunMessageBox = RunQtMessageBox;

TFileDialog::TFileDialog(TKind kind, QObject* parent) : QObject(parent), Kind(kind) {}

bool TFileDialog::Execute(QWidget* owner) {
    const QString chosen = RunFileDialog(owner, *this);
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
}

QString RunQtFileDialog(QWidget* owner, const TFileDialog& dialog) {
    QFileDialog box(owner, dialog.Title);
    box.setNameFilters(dialog.Filter.split(QStringLiteral(";;")));
    box.setDefaultSuffix(dialog.DefaultExt);
    // "." means the folder the process stands in at this moment.
    box.setDirectory(QFileInfo(dialog.InitialDir).absoluteFilePath());
    // A name kept from an earlier Execute is offered again.
    if (!dialog.FileName.isEmpty()) box.selectFile(dialog.FileName);
    if (dialog.Kind == TFileDialog::TKind::Open) {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    } else {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return {};
    return box.selectedFiles().constFirst();
}

void RunQtMessageBox(QWidget* owner, TMessageIcon icon, const QString& caption,
                     const QString& text) {
    QMessageBox box(icon == TMessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Critical,
                    caption, text, QMessageBox::Ok, owner);
    box.exec();
}
