/*
 * Loads translators and hands them to the application. Each is created with `app` as its parent,
 * because installTranslator does not take ownership; one that fails to load is deleted at once.
 * For English, a failure does not stop the loop: the remaining libraries are still tried, and the
 * result is false.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installToolkitTranslations(QCoreApplication &app)
{
    auto *qtbase = new QTranslator(&app);
    if (!qtbase->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtbase;
        return false;
    }
    return QCoreApplication::installTranslator(qtbase);
}

QStringList translatedLibraries()
{
    // The build lists every library that has English texts.
    return QString::fromLatin1(ORVEL_TRANSLATED_LIBRARIES).split(u',', Qt::SkipEmptyParts);
}

bool installTranslations(QCoreApplication &app, orvel::Language language)
{
    if (language == orvel::Language::Russian)
        return installToolkitTranslations(app);
    // An English system locale keeps its region: en_GB is not turned into en_US.
    if (QLocale::system().language() != QLocale::English)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    bool all = true;
    for (const QString &library : translatedLibraries()) {
        // An empty translator is sorted out before installTranslator, which returns false for one
        // and would spoil the result.
        auto *translator = new QTranslator(&app);
        if (!translator->load(QStringLiteral(":/i18n/%1_en.qm").arg(library))) {
            delete translator;
            all = false;
        } else if (translator->isEmpty()) {
            // A library with no text to translate (yet).
            delete translator;
        } else if (!QCoreApplication::installTranslator(translator)) {
            delete translator;
            all = false;
        }
    }
    return all;
}
