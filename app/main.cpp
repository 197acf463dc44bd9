// Starts the program: puts the toolkit's own dialogs into Russian, creates
// the four windows and runs the event loop until
// the main window is closed, or until SIGTERM, SIGHUP or SIGINT ask it to
// stop (then it closes as on a normal exit, so that a running document
// conversion ends and its temporary folder goes, and dies by that signal).
#include "viewer/documentpane.h"
#include "forms/OrvelUnit.h"
#include "app/translations.h"
#include "app/windowset.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    installToolkitTranslations(app);
    DocumentPane::removeStaleConversionFolders();
    DocumentPane::quitOnTerminationSignals();
    CreateWindows();
    Form1->show();
    const int rc = QApplication::exec();
    DestroyWindows();
    if (const int sig = DocumentPane::terminationSignal()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return rc;
}
