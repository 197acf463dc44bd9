// The grading command around the reading of reports: it writes its three
// files into --out and nowhere else, replaces nothing without --force and
// never writes through a link, fills the worksheet of the participants whose
// reports were read, lists those without a report and shows progress for a
// larger class. The reports' reading is stood in for here by a reader of
// marked PDFs.
#include "grading/gradecommand.h"
#include "testfiles.h"
#include "zipmaker.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTranslator>

using namespace orvel::grading;
using gradingtest::makeZip;
using gradingtest::pdfLike;

using gradingtest::readAll;
using gradingtest::writeAll;

namespace {

// Lists what lies below root as sorted relative paths, so that a test can compare a folder with an
// exact list. Folders, hidden files and system entries are included, so a stray temporary file
// would show up as well. The sort is needed because QDirIterator promises no order.
QStringList tree(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A report reads as finished and sealed, except one marked "foreign" (no
// record) and one marked "walk" (the walkthrough not done).
ReportFacts markedReader(const Submission &s)
{
    // The three identifying fields are copied before the marker is looked at, so a PDF without a
    // record can still be matched to its participant.
    ReportFacts r;
    r.source = s.source;
    r.participantId = s.participantId;
    r.folderName = s.folderName;
    if (s.pdf.contains("foreign")) {
        r.read = ReadState::NoRecord;
        r.readProblem = QStringLiteral("no record");
        // Leaving here keeps name, session, seal and steps at their defaults, as for a report from
        // which nothing was read.
        return r;
    }
    r.name = s.folderName;
    r.sessionId = s.participantId;
    r.seal = SealState::Valid;
    // Each step counts as done, with the number 1 beside it; the English summary shows such a step
    // as "yes (1)". The "walk" marker then overwrites a single step below.
    for (StepFacts &step : r.steps)
        step = {true, 1};
    if (s.pdf.contains("walk"))
        r.steps[static_cast<int>(GradedStep::FastWalk)] = {false, 4};
    return r;
}

// The byte order mark and the line feed are part of the constant, since the filled sheet must
// start with exactly these bytes. A hex escape takes in as many hex digits as follow: "I" ends the
// last one, but a first column starting with A to F would be swallowed by it.
const QByteArray kHeader = "\xEF\xBB\xBFIdentifier,\"Full name\",\"Email address\",Status,Grade,\"Maximum grade\","
                           "\"Grade can be changed\",\"Last modified (submission)\",\"Last modified (grade)\","
                           "\"Feedback comments\"\n";

// Builds one row with the ten columns of kHeader, in the same order, and a maximum grade of 20.00.
// Grade and feedback go in raw, so a caller must quote them where CSV needs it. With the defaults
// both cells are empty, which is a row as exported before grading.
QByteArray worksheetRow(int id, const QByteArray &grade = {}, const QByteArray &feedback = {})
{
    return "\"Participant " + QByteArray::number(id) + "\",\"Student " + QByteArray::number(id) + "\",s"
           + QByteArray::number(id) + "@example.com,\"Submitted for grading\"," + grade + ",20.00,Yes,-,-," + feedback
           + "\n";
}

} // namespace

// The tests share one temporary folder: initTestCase writes the inputs to "in", and run() passes
// the zip to the command as the command line would. Qt Test calls the slots in the order they are
// declared, and replacesOnlyWithForce works on the output folder that gradesTheClass has filled,
// so these two must keep their order.
class TestGradingCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString zip_, worksheet_, out_;

    // Parses and runs the command in-process with markedReader in place of the real reader. The
    // messages of either stage end up in err, which must not be null.
    int run(const QStringList &extra, QString *err)
    {
        QString error;
        const auto options = parseGradeArguments(QStringList{QStringLiteral("OrvelProject"), QStringLiteral("--grade"), zip_}
                                                     + extra,
                                                 &error);
        if (!options) {
            *err = error;
            // A parse error gives -1, a value the tests never expect, so it cannot pass for the
            // command's own status 0 or 1.
            return -1;
        }
        GradeSetup setup;
        setup.read = &markedReader;
        QTextStream stream(err);
        return runGrading(*options, setup, stream);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Seven submissions: five sound, one foreign PDF, one unfinished.
        std::vector<gradingtest::ZipEntry> entries;
        // Participants 101 to 105 get the marker "sound", which markedReader does not look for, so
        // they read as finished. 106 becomes the PDF without a record and 107 the one with a step
        // missing.
        for (int id = 101; id <= 107; ++id) {
            const QByteArray marker = id == 106 ? "foreign" : id == 107 ? "walk" : "sound";
            entries.push_back({QStringLiteral("Student %1_%1_assignsubmission_file_/report.pdf").arg(id), pdfLike(marker)});
        }
        zip_ = dir_.filePath(QStringLiteral("in/submissions.zip"));
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("in"))));
        QVERIFY(writeAll(zip_, makeZip(entries)));
        // The worksheet lists one participant more, who handed nothing in.
        QByteArray sheet = kHeader;
        // Runs to 108, one past the last PDF, to give the sheet a participant without a report.
        for (int id = 101; id <= 108; ++id)
            sheet += worksheetRow(id);
        worksheet_ = dir_.filePath(QStringLiteral("in/worksheet.csv"));
        QVERIFY(writeAll(worksheet_, sheet));
        // Only the path is set. The folder is not created here, so the first run has to make it.
        out_ = dir_.filePath(QStringLiteral("out"));
    }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("parses");
        QTest::newRow("paths and options") << QStringList{"--grade", "a.zip", "b", "--out", "o", "--force"} << true;
        QTest::newRow("option=value") << QStringList{"--grade", "a.zip", "--out=o", "--worksheet=w.csv"} << true;
        // The value "en" must be accepted along with its option, although grading itself does not
        // use it.
        QTest::newRow("--lang is the entry's") << QStringList{"--lang", "en", "--grade", "a.zip"} << true;
        // Here "o" is taken as the value of --out, which leaves no path to read.
        QTest::newRow("no path") << QStringList{"--grade", "--out", "o"} << false;
        QTest::newRow("option without value") << QStringList{"--grade", "a.zip", "--out"} << false;
        // A misspelt option has to be an error and not be taken for a path; otherwise the output
        // would silently go elsewhere.
        QTest::newRow("unknown option") << QStringList{"--grade", "a.zip", "--outt", "o"} << false;
        QTest::newRow("no --grade") << QStringList{"a.zip"} << false;
    }
    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, parses);
        QString error;
        const auto options = parseGradeArguments(QStringList{QStringLiteral("OrvelProject")} + arguments, &error);
        QCOMPARE(options.has_value(), parses);
        // The message and the result must agree: text exactly when parsing fails.
        QCOMPARE(error.isEmpty(), parses);
        // contains() compares whole list elements, so this check applies to "--out", "o" but not
        // to the "--out=o" row.
        if (options && arguments.contains(QStringLiteral("--out")))
            QCOMPARE(options->outDir, QStringLiteral("o"));
    }

    void gradesTheClass()
    {
        const QStringList inputBefore = tree(dir_.filePath(QStringLiteral("in")));
        QString err;
        // A report without a record and a participant without a report are ordinary findings, so
        // the status is still 0.
        QCOMPARE(run({QStringLiteral("--worksheet"), worksheet_, QStringLiteral("--out"), out_}, &err), 0);
        // Only the three files, and nothing beside the inputs changed.
        QCOMPARE(tree(out_), QStringList({QStringLiteral("class-summary.csv"), QStringLiteral("class-summary.pdf"),
                                          QStringLiteral("grading-worksheet.csv")}));
        QCOMPARE(tree(dir_.filePath(QStringLiteral("in"))), inputBefore);
        // The folder itself is listed as "out", without a slash, so the filter counts just what is
        // inside it.
        QCOMPARE(tree(dir_.path()).filter(QStringLiteral("out/")).size(), 3);

        // Marks out of the worksheet's 20; the foreign PDF gets feedback but
        // no grade; 108 stays as exported.
        const QByteArray filled = readAll(QDir(out_).filePath(QStringLiteral("grading-worksheet.csv")));
        QVERIFY(filled.startsWith(kHeader));
        QVERIFY(filled.contains(worksheetRow(108)));
        // With every step done the mark is the full 20. 107 lacks one step and gets 15, and 106
        // keeps an empty cell between two commas.
        QVERIFY(filled.contains("\"Participant 101\",\"Student 101\",s101@example.com,\"Submitted for grading\",20,"));
        QVERIFY(filled.contains("\"Participant 107\",\"Student 107\",s107@example.com,\"Submitted for grading\",15,"));
        QVERIFY(filled.contains("\"Participant 106\",\"Student 106\",s106@example.com,\"Submitted for grading\",,"));
        // One header and eight rows make nine line feeds, so the feedback written into the cells
        // must not bring in line breaks of its own.
        QCOMPARE(filled.count('\n'), 9);

        // No translator is installed in this test, so the messages are expected in Russian.
        QVERIFY2(err.contains(QStringLiteral("нет отчёта: Student 108 (Participant 108)")), qPrintable(err));
        QVERIFY(err.contains(QStringLiteral("оценка не выставлена: Student 106")));
        QVERIFY(err.contains(QStringLiteral("нет записи лабораторной")));
        // The count covers reports looked at, so the one without a record is included in the
        // seven.
        QVERIFY(err.contains(QStringLiteral("прочитано отчётов: 7 из 7")));

        const QByteArray pdf = readAll(QDir(out_).filePath(QStringLiteral("class-summary.pdf")));
        QVERIFY(pdf.startsWith("%PDF"));
        const QByteArray csv = readAll(QDir(out_).filePath(QStringLiteral("class-summary.csv")));
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // Unlike the worksheet, the summary ends its lines with CR LF. Eight fits a header and one
        // line for each of the seven reports.
        QCOMPARE(csv.count("\r\n"), 8);
    }

    // A second run replaces nothing without --force, and with it replaces
    // the files whole.
    void replacesOnlyWithForce()
    {
        const QString csv = QDir(out_).filePath(QStringLiteral("class-summary.csv"));
        // Text that the command would never write, so the comparison after the refused run shows
        // whether the file was touched.
        QVERIFY(writeAll(csv, "teacher's own notes"));
        QString err;
        QCOMPARE(run({QStringLiteral("--out"), out_}, &err), 1);
        QVERIFY(err.contains(QStringLiteral("--force")));
        QCOMPARE(readAll(csv), QByteArray("teacher's own notes"));
        QCOMPARE(run({QStringLiteral("--out"), out_, QStringLiteral("--force")}, &err), 0);
        QVERIFY(readAll(csv).startsWith("\xEF\xBB\xBF"));
        QCOMPARE(tree(out_).size(), 3);
    }

    // An output that is a link is refused even with --force; what it points
    // to is untouched.
    void neverThroughALink()
    {
        QTemporaryDir out;
        const QString target = dir_.filePath(QStringLiteral("elsewhere.txt"));
        QVERIFY(writeAll(target, "keep"));
        QVERIFY(QFile::link(target, QDir(out.path()).filePath(QStringLiteral("class-summary.pdf"))));
        QString err;
        // With --force given, an existing file is no reason to refuse, so the status 1 comes from
        // the link.
        QCOMPARE(run({QStringLiteral("--out"), out.path(), QStringLiteral("--force")}, &err), 1);
        QCOMPARE(readAll(target), QByteArray("keep"));
        // The other outputs are missing too: the refusal comes before the first file is written,
        // not halfway through.
        QCOMPARE(tree(out.path()), QStringList{QStringLiteral("class-summary.pdf")});
    }

    // In English the summary, the feedback and the lines are English.
    void speaksTheSessionsLanguage()
    {
        QTranslator english;
        // The translation is loaded from the Qt resources, so it must be built into the test
        // program.
        QVERIFY(english.load(QStringLiteral(":/i18n/grading_en.qm")));
        QCoreApplication::installTranslator(&english);
        QTemporaryDir out;
        QString err;
        const int status = run({QStringLiteral("--worksheet"), worksheet_, QStringLiteral("--out"), out.path(),
                                QStringLiteral("--force")},
                               &err);
        // The translator is needed just while the command runs. It is removed before the first
        // check because a failing QCOMPARE leaves the function at once.
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(status, 0);
        const QString csv = QString::fromUtf8(readAll(QDir(out.path()).filePath(QStringLiteral("class-summary.csv"))));
        QVERIFY2(csv.contains(QStringLiteral("Participant,Student,Group,Variant,Test,")), qPrintable(csv.left(200)));
        QVERIFY(csv.contains(QStringLiteral("yes (1)")));
        const QByteArray sheet = readAll(QDir(out.path()).filePath(QStringLiteral("grading-worksheet.csv")));
        // This is 107, whose missing step is named in the feedback. The cell is quoted because the
        // text holds spaces.
        QVERIFY(sheet.contains("\"Mark: 15 of 20. Required step not done: Fast NTT.\""));
        QVERIFY(sheet.contains("\"Mark: 20 of 20. All required steps done.\""));
        QVERIFY(err.contains(QStringLiteral("no report: Student 108")));
    }

    void badWorksheetWritesNothing()
    {
        QTemporaryDir out;
        const QString bad = dir_.filePath(QStringLiteral("bad.csv"));
        QVERIFY(writeAll(bad, "Name,Mark\nAnna,5\n"));
        QString err;
        // The zip is the same sound one as before, so the failure is due to the sheet, which has
        // no identifier column. The output folder must stay empty, so the sheet has to be checked
        // before anything is written.
        QCOMPARE(run({QStringLiteral("--worksheet"), bad, QStringLiteral("--out"), out.path()}, &err), 1);
        QVERIFY(err.contains(bad));
        QVERIFY(tree(out.path()).isEmpty());
    }
};

// QTEST_MAIN sets up a GUI application where the guiless variant would not. The moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestGradingCommand)
#include "test_grading_command.moc"
