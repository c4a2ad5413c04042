#pragma once

// ferrywise-con's words to people (--help, wrong options) in the user's language, through
// gettext: the texts in the source are Russian, console/po/en.po gives their English, and the
// locale chooses as for any console program. The solution's lines are never translated: scripts
// read them.

/// Marks a text for translation where it is stored (a table); Translate it where it is shown.
constexpr const char* Untranslated(const char* text) noexcept { return text; }

/// Takes the message language from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and finds
/// the translations next to the program, in ../share/locale from its folder.
void StartTranslations();

/// `text` in the user's language, in UTF-8; the text itself where no translation applies.
[[nodiscard]] const char* Translate(const char* text);
