#include "app/gradingentry.h"

#include "app/languagechoice.h"
#include "app/translations.h"
#include "grading/gradecommand.h"
#include "grading/gradingtexts.h"
#include "widgets/safefile.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>

#include <cstdio>

namespace orvel::app {

namespace {

// The largest class file read.
constexpr qint64 kMaxClassFileBytes = 64 * 1024;

// The class file's [grading] weights over the default scheme; a problem is
// reported naming the file, and the default stays for that entry.
grading::GradingScheme schemeFromClassFile(const QString &file, QTextStream &err)
{
    grading::GradingScheme scheme;
    if (file.isEmpty())
        return scheme;
    const std::optional<QByteArray> text = ui::readSmallFile(file, kMaxClassFileBytes);
    if (!text) {
        err << "OrvelProject: " << grading::GradingTr::tr("%1: файл класса не читается").arg(file) << Qt::endl;
        return scheme;
    }
    for (const QString &problem : grading::applyClassFileWeights(scheme, *text))
        err << "OrvelProject: " << file << " [grading]: " << problem << Qt::endl;
    return scheme;
}

// Until a report's record can be read, every report reads as one without it.
grading::ReportFacts readWithoutRecord(const grading::Submission &submission)
{
    grading::ReportFacts facts = grading::unreadableFacts(submission, QString());
    facts.read = grading::ReadState::NoRecord;
    facts.readProblem = grading::GradingTr::tr("запись не найдена");
    return facts;
}

} // namespace

bool gradingRequested(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return grading::wantsGrading(arguments);
}

int runGradingCommand(int argc, char *argv[])
{
    // The charts of the summary are graphics widgets: a QApplication is
    // needed, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    QTextStream err(stderr);
    const LanguageChoice choice = chooseLanguage(QLocale::system().uiLanguages(), QCoreApplication::arguments());
    if (!choice.warning.isEmpty())
        err << "OrvelProject: " << choice.warning << Qt::endl;
    installTranslations(app, choice.language);

    QString error;
    const std::optional<grading::GradeOptions> options =
        grading::parseGradeArguments(QCoreApplication::arguments(), &error);
    if (!options) {
        err << "OrvelProject: " << error << Qt::endl
            << grading::GradingTr::tr("Использование: OrvelProject --grade ПУТЬ... [--worksheet ВЕДОМОСТЬ.csv] "
                                    "[--out ПАПКА] [--force] [--class ФАЙЛ]")
            << Qt::endl;
        return 2;
    }
    grading::GradeSetup setup;
    setup.scheme = schemeFromClassFile(options->classFile, err);
    setup.read = &readWithoutRecord;
    return grading::runGrading(*options, setup, err);
}

} // namespace orvel::app
