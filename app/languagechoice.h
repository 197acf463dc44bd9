// Which language the program speaks. Russian is the program's own language:
// it is spoken when the user's first interface language is Russian, and
// under the C and POSIX locales (or when no language is set). Any other
// first language (English, German, French, ...) gives English, which a
// foreign student reads more likely than Russian. "--lang en" and
// "--lang ru" choose whatever the desktop says.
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
