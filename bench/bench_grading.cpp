// Grading a class of 30 sealed reports from a Moodle download: the whole
// command (reading the zip, the records and their seals, recomputing every
// record, the class checks, the summary PDF with its charts, the CSV and the
// worksheet). Run offscreen.
#include "classfixture.h"
#include "core/classsettings.h"
#include "core/variants.h"
#include "grading/classsetup.h"
#include "grading/gradecommand.h"
#include "zipmaker.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

// The three input files and the output folder live under dir, and QTemporaryDir deletes its folder
// when destroyed, so this object has to outlive every grading run.
struct Class30 {
    QTemporaryDir dir;
    QString zip, worksheet, classFile;
    std::string classText;
};

// The static local is built on the first call and reused afterwards, so a repeated benchmark run
// does not seal the thirty reports again.
Class30 &class30()
{
    static Class30 c = [] {
        Class30 made;
        std::vector<gradingtest::ZipEntry> entries;
        QByteArray sheet = "\xEF\xBB\xBFIdentifier,\"Full name\",Grade,\"Maximum grade\",\"Last modified (grade)\",\"Feedback comments\"\n";
        for (int i = 0; i < 30; ++i) {
            gradingtest::Student s;
            s.name = "Студент " + std::to_string(i);
            s.group = "ИУ9-31";
            s.variant = orvel::manualVariants()[static_cast<std::size_t>(i) % orvel::manualVariants().size()].number;
            s.s = {i, 2 * i + 1, 7, i % 5};
            s.walkInput = {std::to_string(i % 17), "3", std::to_string(i % 7), "1"};
            s.seed = static_cast<std::uint64_t>(i + 1);
            s.started += i * 1'000'000;
            const QByteArray pdf = gradingtest::reportPdf(gradingtest::labDocument(s, true, true), gradingtest::classKey());
            const QString name = QString::fromStdString(s.name);
            // The folder name and the worksheet row must carry the same name and number: for i = 7
            // they are "Студент 7" with 1007 here and "Participant 1007" below.
            entries.push_back({QStringLiteral("%1_%2_assignsubmission_file_/report.pdf").arg(name).arg(1000 + i), pdf});
            sheet += "\"Participant " + QByteArray::number(1000 + i) + "\",\"" + name.toUtf8() + "\",,100.00,-,\n";
        }
        made.zip = made.dir.filePath(QStringLiteral("submissions.zip"));
        made.worksheet = made.dir.filePath(QStringLiteral("worksheet.csv"));
        // Both files are locals of the lambda, so they are flushed and closed before class30()
        // returns and grading opens them.
        QFile zip(made.zip), ws(made.worksheet);
        zip.open(QIODevice::WriteOnly);
        zip.write(gradingtest::makeZip(entries));
        ws.open(QIODevice::WriteOnly);
        ws.write(sheet);
        made.classText = gradingtest::classFileText(true);
        return made;
    }();
    return c;
}

void BM_GradeThirtyReports(benchmark::State &state)
{
    Class30 &c = class30();
    // The setup takes a pointer into parsed, which therefore stays in scope until the loop ends.
    const orvel::ClassSettingsResult parsed = orvel::parseClassSettings(c.classText);
    QStringList problems;
    const orvel::grading::GradeSetup setup = orvel::grading::classGradeSetup(&*parsed.settings, QByteArray::fromStdString(c.classText), &problems);
    QString error;
    const auto options = orvel::grading::parseGradeArguments(
        {QStringLiteral("OrvelProject"), QStringLiteral("--grade"), c.zip, QStringLiteral("--worksheet"), c.worksheet,
         QStringLiteral("--out"), c.dir.filePath(QStringLiteral("out")), QStringLiteral("--force")},
        &error);
    QString log;
    // Only this loop is timed. Each pass writes to the same out folder, so later passes meet
    // earlier output.
    for (auto _ : state) {
        log.clear();
        QTextStream err(&log);
        if (orvel::grading::runGrading(*options, setup, err) != 0)
            state.SkipWithError("grading failed");
    }
}
BENCHMARK(BM_GradeThirtyReports)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // that; a value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
