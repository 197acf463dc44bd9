// The teacher's grading command, orvel-grade (see grading/gradecommand.h):
// the program's "--grade" runs it with the same arguments. It runs before
// any window could be needed, on the offscreen platform (no display is used
// and no window is created), in the session's language; the class file's
// [grading] section gives the scheme's weights.
#include "app/classfile.h"
#include "app/languagechoice.h"
#include "app/translations.h"
#include "grading/classsetup.h"
#include "grading/gradecommand.h"
#include "grading/gradingtexts.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>

#include <csignal>

using namespace orvel;
using namespace orvel::app;

int main(int argc, char *argv[])
{
    // Over a file-size limit (ulimit -f) a write fails with EFBIG and is
    // reported as any failed write, instead of killing the command.
    std::signal(SIGXFSZ, SIG_IGN);
    // The charts of the summary are graphics widgets: a QApplication is
    // needed, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    const LanguageChoice choice = chooseLanguage(QLocale::system().uiLanguages(), arguments);
    if (!choice.warning.isEmpty())
        err << "OrvelProject: " << choice.warning << Qt::endl;
    installTranslations(app, choice.language);

    QString error;
    const std::optional<grading::GradeOptions> options = grading::parseGradeArguments(arguments, &error);
    if (!options) {
        err << "OrvelProject: " << error << Qt::endl
            << grading::usageLine() << Qt::endl;
        return 2;
    }

    // The class file named, else the system's: its key checks the seals. A
    // file named that cannot be used stops the command; the system's only
    // leaves the seals unchecked.
    const QString classFile =
        options->classFile.isEmpty() ? systemClassFile(systemConfigFolders()) : options->classFile;
    std::optional<ClassSettings> settings;
    QByteArray classText;
    if (!classFile.isEmpty()) {
        const ClassFileRead read = readClassFile(classFile, choice.language);
        if (!read.settings) {
            err << "OrvelProject: " << read.message << Qt::endl;
            if (!options->classFile.isEmpty())
                return 1;
        }
        settings = read.settings;
        // The grading weights are read from the same bytes as the key.
        classText = read.text;
    }
    if (!settings)
        err << "OrvelProject: " << grading::noClassFileNote() << Qt::endl;
    QStringList problems;
    const grading::GradeSetup setup = grading::classGradeSetup(settings ? &*settings : nullptr, classText, &problems);
    for (const QString &problem : problems)
        err << "OrvelProject: " << classFile << " [grading]: " << problem << Qt::endl;
    return grading::runGrading(*options, setup, err);
}
