#pragma once

// The questions Ferrywise asks before work is lost, behind a function object that tests
// replace to answer them without a person.

#include <QString>
#include <functional>

class QWidget;

enum class TAnswer { Save, Discard, Cancel };

/// Asks `text` in a box owned by `owner`: with Save, Discard and Cancel buttons when `offerSave`,
/// else with Discard (worded by `discard`) and Cancel. Cancel is the answer to closing the box.
using TQuestionRunner =
    std::function<TAnswer(QWidget* owner, const QString& caption, const QString& text,
                          bool offerSave, const QString& discard)>;
extern TQuestionRunner RunQuestion;

/// The Qt message box behind the seam.
TAnswer RunQtQuestion(QWidget* owner, const QString& caption, const QString& text, bool offerSave,
                      const QString& discard);
