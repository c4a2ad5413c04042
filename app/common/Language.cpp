/*
 * Chooses between Russian and English, installs the matching translator and converts boat seat
 * tokens between their fixed file form and the shown one. Russian is the language of the source
 * strings, so a lookup without a translation yields Russian. ShownLanguage and the seat functions
 * ask the installed translators, so InstallTranslations has to run before them, and a TShownSeats
 * keeps the tokens of the moment it was made.
 */
#include "app/common/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString FileBoatman = QStringLiteral("(лодочник)");
const QString FileAny = QStringLiteral("(любой)");

// gettext heeds LANGUAGE in C.UTF-8 but not in the plain C locale.
bool IsCLocale(const QString& locale) {
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX");
}

bool IsEnglish(const QString& name) { return name.startsWith(QLatin1String("en")); }

}  // namespace

bool WantsEnglish(const TEnvironment& environment) {
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(name);
        if (!locale.isEmpty()) break;
    }
    if (!IsCLocale(locale)) {
        // With LANG=ru_RU.UTF-8 and LANGUAGE=de:en, "de" is passed over and "en" gives true; a
        // list with neither language leaves the decision to the locale.
        for (const QString& entry : environment("LANGUAGE").split(QLatin1Char(':'))) {
            if (IsEnglish(entry)) return true;
            if (entry.startsWith(QLatin1String("ru"))) return false;
        }
    }
    return IsEnglish(locale);
}

QString ProcessEnvironment(const char* name) { return qEnvironmentVariable(name); }

bool InstallTranslations(QCoreApplication& application, bool english) {
    auto* texts = new QTranslator(&application);
    const bool loaded = english ? texts->load(QStringLiteral(":/i18n/ferrywise_en.qm"))
                                : texts->load(QStringLiteral("qtbase_ru"),
                                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) QCoreApplication::installTranslator(texts);
    // Failing to load Qt's Russian texts does not count as a failure, since the program's own
    // texts are Russian already.
    return loaded || !english;
}

// The English texts name the locale of their numbers; the Russian ones are the source itself.
TLanguage ShownLanguage() {
    return IsEnglish(QCoreApplication::translate("TaskText", "ru_RU", "locale of numbers"))
               ? TLanguage::English
               : TLanguage::Russian;
}

QString Shown(const std::string& utf8) { return QString::fromStdString(utf8); }

QString BoatmanShown() { return QCoreApplication::translate("TaskSeats", "(лодочник)"); }

QString AnyShown() { return QCoreApplication::translate("TaskSeats", "(любой)"); }

// Where the tokens read the same (Russian), cells pass through untouched, blanks and all.
QString SeatForDisplay(const QString& fileCell) {
    if (BoatmanShown() == FileBoatman && AnyShown() == FileAny) return fileCell;
    const QString seat = fileCell.trimmed();
    if (seat == FileBoatman) return BoatmanShown();
    if (seat == FileAny) return AnyShown();
    return fileCell;
}

QString SeatForFile(const QString& displayCell) { return TShownSeats().ForFile(displayCell); }

QString TShownSeats::ForFile(const QString& displayCell) const {
    if (Boatman == FileBoatman && Any == FileAny) return displayCell;
    // Blanks around a token are dropped only when it matches; other text goes back as it came,
    // blanks included.
    const QString seat = displayCell.trimmed();
    if (seat == Boatman) return FileBoatman;
    if (seat == Any) return FileAny;
    return displayCell;
}
