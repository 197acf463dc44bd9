#include "app/gradingentry.h"

#include "app/languagechoice.h"
#include "app/translations.h"
#include "grading/gradecommand.h"
#include "grading/gradingtexts.h"
#include "widgets/safesettings.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>

#include <cstdio>

namespace orvel::app {

namespace {

// The class file's [grading] weights over the default scheme; a problem is
// reported naming the file, and the default stays for that entry.
grading::GradingScheme schemeFromClassFile(const QString &file, QTextStream &err)
{
    grading::GradingScheme scheme;
    if (file.isEmpty())
        return scheme;
    const ui::SafeSettings settings(file);
    if (!settings.usable()) {
        err << "OrvelProject: " << grading::GradingTr::tr("%1: файл класса не читается").arg(file) << Qt::endl;
        return scheme;
    }
    // An unquoted list with commas reads as a list of strings.
    const auto text = [&](const char *key) {
        const QVariant value = settings.value(QString::fromLatin1(key));
        return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                        : value.toString();
    };
    for (const QString &problem : grading::applyWeights(scheme, text("grading/weights"), text("grading/penalties")))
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
