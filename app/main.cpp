// Starts the program: puts the toolkit's own dialogs into Russian, creates
// the windows and runs the event loop until the main window is closed, or
// until SIGTERM, SIGHUP or SIGINT ask it to stop (then it closes as on a
// normal exit, so that a running document conversion ends and its temporary
// folder goes, and dies by that signal).
#include "app/termination.h"
#include "app/translations.h"
#include "app/windowset.h"
#include "forms/OrvelUnit.h"
#include "viewer/documentpane.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    installToolkitTranslations(app);
    DocumentPane::removeStaleConversionFolders();
    orvel::app::quitOnTerminationSignals();
    int rc = 0;
    {
        orvel::app::WindowSet windows;
        Form1->show();
        rc = QApplication::exec();
    }
    orvel::app::endBySignal();
    return rc;
}
