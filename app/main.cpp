// Starts the program: chooses its language (Russian unless the user's first
// interface language is English or --lang says otherwise) and puts the
// program's and the toolkit's texts into it, creates the windows and runs
// the event loop until the main window is closed, or until SIGTERM, SIGHUP or
// SIGINT ask it to stop (then it closes as on a normal exit, so that a
// running document conversion ends and its temporary folder goes, and dies
// by that signal).
#include "app/gradingentry.h"
#include "app/languagechoice.h"
#include "app/termination.h"
#include "app/translations.h"
#include "app/windowset.h"
#include "forms/OrvelUnit.h"
#include "viewer/documentpane.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The teacher's grading command runs without windows or a display.
    if (orvel::app::gradingRequested(argc, argv))
        return orvel::app::runGradingCommand(argc, argv);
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
