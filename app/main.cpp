// Starts the program: chooses its language (Russian for a Russian desktop
// and the C and POSIX locales, English for any other, unless --lang says
// otherwise) and puts the
// program's and the toolkit's texts into it, creates the windows and runs
// the event loop until the main window is closed, or until SIGTERM, SIGHUP or
// SIGINT ask it to stop (then it closes as on a normal exit, so that a
// running document conversion ends and its temporary folder goes, and dies
// by that signal).
#include "app/languagechoice.h"
#include "app/termination.h"
#include "app/translations.h"
#include "app/windowset.h"
#include "forms/OrvelUnit.h"
#include "viewer/documentpane.h"

#include <QApplication>
#include <QLocale>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Over a file-size limit (ulimit -f) a write fails with EFBIG and is
    // reported as any failed write, instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    const orvel::app::LanguageChoice choice =
        orvel::app::chooseLanguage(QLocale::system().uiLanguages(), QCoreApplication::arguments());
    if (!choice.warning.isEmpty())
        std::fprintf(stderr, "OrvelProject: %s\n", qPrintable(choice.warning));
    installTranslations(app, choice.language);
    DocumentPane::removeStaleConversionFolders();
    orvel::app::quitOnTerminationSignals();
    int rc = 0;
    {
        orvel::app::WindowSet windows(choice.language);
        Form1->show();
        rc = QApplication::exec();
    }
    orvel::app::endBySignal();
    return rc;
}
