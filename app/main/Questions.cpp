/*
 * Asks a question in a modal message box and turns the pressed button into a TAnswer; RunQuestion
 * starts out as this box.
 */
#include "app/main/Questions.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/common/Dialogs.h"

TQuestionRunner RunQuestion = RunQtQuestion;

TAnswer RunQtQuestion(QWidget* owner, const QString& caption, const QString& text, bool offerSave,
                      const QString& discard) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
    QPushButton* save = offerSave ? box.addButton(QMessageBox::Save) : nullptr;
    QPushButton* drop = offerSave ? box.addButton(QMessageBox::Discard)
                                  : box.addButton(discard, QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save ? save : drop);
    MakeRoomForCaption(box);
    box.exec();
    // `save` is tested first: without a Save button it is null, and a null clickedButton() would
    // otherwise compare equal and answer Save.
    if (save && box.clickedButton() == save) return TAnswer::Save;
    if (box.clickedButton() == drop) return TAnswer::Discard;
    return TAnswer::Cancel;
}
