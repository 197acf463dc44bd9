// Which language the program speaks. Russian is the program's own language
// and stays the default; English is chosen only when the user's first
// interface language is English (LANGUAGE=en, LANG=en_GB.UTF-8, ...), or when
// the program is started with "--lang en". "--lang ru" keeps Russian
// whatever the desktop says. The C and POSIX locales, Russian and every
// other language give Russian.
#pragma once

#include "core/language.h"

#include <QString>
#include <QStringList>

namespace orvel::app {

struct LanguageChoice {
    Language language = Language::Russian;
    // Not empty when an argument asked for a language the program does not
    // speak (it is then ignored); for the standard error stream.
    QString warning;
};

// uiLanguages: the user's interface languages in order of preference, as
// QLocale::uiLanguages() gives them ("en-GB", "ru-RU", "C"). arguments: the
// command line as QCoreApplication::arguments() gives it, the program first;
// "--lang en", "--lang ru", "--lang=en" and "--lang=ru" are read (the last
// one counts), anything else is left alone.
LanguageChoice chooseLanguage(const QStringList &uiLanguages, const QStringList &arguments);

} // namespace orvel::app
