// Starts the program: chooses its language (Russian for a Russian desktop
// and the C and POSIX locales, English for any other, unless --lang says
// otherwise) and puts the program's and the toolkit's texts into it, reads
// the class settings file (--class FILE, or the system's) and asks what class
// mode and kept work need, creates the windows and runs the event loop until
// the main window is closed, or until SIGTERM, SIGHUP or SIGINT ask it to stop
// (then unsaved work goes into the recovery file and it closes as on a normal
// exit, so that a running document conversion ends and its temporary folder
// goes, and dies by that signal).
//
// "--new-class FILE" writes a fresh class settings file and ends, without a
// display; "--grade PATH..." hands the command line to the grading command
// beside the program (see app/gradingentry.h), which grades a class's
// reports without a display either.
#include "app/classfile.h"
#include "app/gradingentry.h"
#include "app/languagechoice.h"
#include "app/recovery.h"
#include "app/sessionstart.h"
#include "app/termination.h"
#include "app/translations.h"
#include "app/windowset.h"
#include "forms/OrvelUnit.h"
#include "viewer/documentpane.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

bool wantsNewClass(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--new-class") == 0 || std::strncmp(argv[i], "--new-class=", 12) == 0)
            return true;
    }
    return false;
}

// A signal ends whatever modal dialog is open: the event loop it runs would
// otherwise keep the program from quitting.
void closeModalWindows()
{
    for (int i = 0; i < 16; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        modal->hide();
    }
}

int newClassFile()
{
    const QStringList arguments = QCoreApplication::arguments();
    const orvel::app::LanguageChoice choice = orvel::app::chooseLanguage(QLocale::system().uiLanguages(), arguments);
    const QString path = orvel::app::optionValue(arguments, QStringLiteral("--new-class"));
    const bool en = choice.language == orvel::Language::English;
    if (path.isEmpty()) {
        std::fprintf(stderr, "OrvelProject: %s\n",
                     en ? "--new-class needs a file name" : "--new-class: укажите имя файла");
        return 2;
    }
    const QString problem = orvel::app::writeNewClassFile(path, choice.language);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "OrvelProject: %s\n", qPrintable(problem));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Over a file-size limit (ulimit -f) a write fails with EFBIG and is
    // reported as any failed write, instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The teacher's grading command is an executable of its own.
    if (orvel::app::gradingRequested(argc, argv))
        return orvel::app::execGradingCommand(argc, argv);
    if (wantsNewClass(argc, argv)) {
        QCoreApplication app(argc, argv);
        return newClassFile();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    const QStringList arguments = QCoreApplication::arguments();
    const orvel::app::LanguageChoice choice =
        orvel::app::chooseLanguage(QLocale::system().uiLanguages(), arguments);
    if (!choice.warning.isEmpty())
        std::fprintf(stderr, "OrvelProject: %s\n", qPrintable(choice.warning));
    installTranslations(app, choice.language);
    DocumentPane::removeStaleConversionFolders();
    orvel::app::quitOnTerminationSignals();

    QString classFile = orvel::app::optionValue(arguments, QStringLiteral("--class"));
    if (classFile.isEmpty())
        classFile = orvel::app::systemClassFile(orvel::app::systemConfigFolders());
    orvel::app::setBeforeQuit(closeModalWindows);
    std::optional<orvel::app::SessionStart> start = orvel::app::prepareSession(
        classFile, orvel::app::defaultRecoveryFolder(), choice.language, orvel::app::startDialogs());
    if (orvel::app::terminationSignal() != 0)
        orvel::app::endBySignal();
    if (!start)
        return 0;
    int rc = 0;
    {
        orvel::app::WindowSet windows(choice.language, std::move(*start));
        orvel::app::setBeforeQuit([&windows] {
            windows.keepUnsavedWork();
            closeModalWindows();
        });
        Form1->show();
        rc = QApplication::exec();
        orvel::app::setBeforeQuit({});
    }
    orvel::app::endBySignal();
    return rc;
}
