#pragma once

// The language of Ferrywise's texts. Ferrywise speaks Russian; where the user's locale asks for
// English it speaks English. Task files are the same in both.

#include <QString>
#include <functional>

#include "core/Words.h"

class QCoreApplication;

/// Reads one environment variable; empty when it is not set.
using TEnvironment = std::function<QString(const char* name)>;

/// True where the locale asks for English, read as gettext reads it: the first of LC_ALL,
/// LC_MESSAGES and LANG that is set names the locale; unless that is C or POSIX (or nothing;
/// C.UTF-8 is not C here), the list in LANGUAGE comes first, and its first English or Russian
/// entry decides.
[[nodiscard]] bool WantsEnglish(const TEnvironment& environment);

/// The process's own environment.
[[nodiscard]] QString ProcessEnvironment(const char* name);

/// Installs the texts of the chosen language into `application`: Ferrywise's English texts and
/// Qt's own English, or Qt's Russian texts for its dialogs. False when English was asked for but
/// its texts could not be loaded.
bool InstallTranslations(QCoreApplication& application, bool english);

/// The language of the installed texts, in which the core's words are shown.
[[nodiscard]] TLanguage ShownLanguage();
/// A text of the core (UTF-8) as the widgets take it.
[[nodiscard]] QString Shown(const std::string& utf8);

/// The boat seat tokens as a task file holds them and as the pick lists show them; they differ
/// only in English.
[[nodiscard]] QString BoatmanShown();
[[nodiscard]] QString AnyShown();
/// A boat cell as the grid shows it, from its text in a task sheet, and back.
[[nodiscard]] QString SeatForDisplay(const QString& fileCell);
[[nodiscard]] QString SeatForFile(const QString& displayCell);

/// The seat tokens as the pick lists show them, looked up once for converting many cells.
struct TShownSeats {
    QString Boatman = BoatmanShown();
    QString Any = AnyShown();
    /// SeatForFile with these tokens.
    [[nodiscard]] QString ForFile(const QString& displayCell) const;
};
