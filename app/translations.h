// The language of the program's texts and of the toolkit's own texts (file
// and print dialogs, the standard buttons, the "already exists" question).
// Russian: the program's own texts are Russian already, and the toolkit's
// are put into Russian too, whatever the desktop's language is. English: each
// library's English translation, built into it, is installed, and the
// toolkit's texts stay English.
#pragma once

#include "core/language.h"

#include <QStringList>

class QCoreApplication;

// Installs Qt's Russian translation on `app`; false when the translation
// files are not on the system (the toolkit's texts then stay English).
bool installToolkitTranslations(QCoreApplication &app);

// The libraries whose texts are translated, as named in their resources
// (":/i18n/<name>_en.qm").
QStringList translatedLibraries();

// Puts the program into `language`: for Russian, installToolkitTranslations;
// for English, the English translation of every library and, when the
// desktop's locale is not English, an English default locale. False when a
// translation could not be installed (the texts concerned stay Russian, or
// the toolkit's stay English).
bool installTranslations(QCoreApplication &app, orvel::Language language);
