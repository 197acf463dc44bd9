// A class graded end to end: reports made by the program itself (each lab
// done through the core and saved by the report writer with its record,
// sealed under the class key), packed like Moodle's "Download all
// submissions" with its grading worksheet. The command flags exactly the
// faults planted, fills the worksheet's grades and feedback, and leaves
// every other byte of it as Moodle wrote it.
#include "classfixture.h"
#include "core/classsettings.h"
#include "grading/classsetup.h"
#include "grading/gradecommand.h"
#include "grading/moodleworksheet.h"
#include "grading/recordfacts.h"
#include "testfiles.h"
#include "zipmaker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace orvel::grading;
using gradingtest::Student;

using gradingtest::readAll;
using gradingtest::writeAll;

namespace {

// The worksheet row of participant `id` as Moodle writes it, with the grade
// and feedback cells as given.
QByteArray row(int id, const QString &name, const QByteArray &grade = {}, const QByteArray &feedback = {})
{
    return "\"Participant " + QByteArray::number(id) + "\",\"" + name.toUtf8() + "\",p" + QByteArray::number(id)
           + "@example.com,\"Submitted for grading\"," + grade + ",100.00,Yes,\"Monday, 15 December 2025, 9:00 AM\",-,"
           + feedback + "\n";
}

const QByteArray kHeader = "\xEF\xBB\xBFIdentifier,\"Full name\",\"Email address\",Status,Grade,\"Maximum grade\","
                           "\"Grade can be changed\",\"Last modified (submission)\",\"Last modified (grade)\","
                           "\"Feedback comments\"\n";

struct Planted {
    int id;
    QString name;
    QByteArray pdf;
    QStringList flags; // the flags' names the summary must list, and no others
    QByteArray grade;  // as the worksheet gets it; empty: no grade
};

} // namespace

class TestGradingClass : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::vector<Planted> class_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const QByteArray key = gradingtest::classKey();
        const auto sealed = [&](const Student &s) {
            return gradingtest::reportPdf(gradingtest::labDocument(s, true, false), key);
        };
        Student anna{"Иванова Анна", "ИУ9-31", 1, {3, 1, 4, 1}, {}, {"2", "7", "1", "8"}};
        Student boris{"Петров Борис", "ИУ9-31", 2, {2, 7, 1, 8}, {}, {"5", "0", "5", "1"}};
        boris.reached = gradingtest::Reached::MatrixRow;
        boris.seed = 2;
        Student vera{"Сидорова Вера", "ИУ9-32", 3, {1, 6, 1, 8}, {}, {"9", "2", "6", "5"}};
        vera.seed = 3;
        vera.failedTests = 1;
        Student elena{"Кузнецова Елена", "ИУ9-32", 17, {5, 9, 2, 6}, {}, {"3", "5", "8", "9"}};
        elena.seed = 5;
        elena.stepMs = 50'000;
        Student fedor = elena;
        fedor.name = "Смирнов Фёдор";
        fedor.seed = 6;
        fedor.started += 3'600'000;
        fedor.stepMs = 45'000;

        // Dmitry hands in Anna's session saved again under his own name.
        orvel::record::RecordDocument resaved = gradingtest::labDocument(anna, true, false);
        resaved.student = "Орлов Дмитрий";
        resaved.facts.identity->student = resaved.student;

        // Vera's sealed report, edited afterwards: an update appended.
        QByteArray edited = sealed(vera);
        edited += "\n% edited\n";

        class_ = {
            {101, QStringLiteral("Иванова Анна"), sealed(anna), {QStringLiteral("один сеанс под разными именами")}, "0"},
            {102, QStringLiteral("Петров Борис"), sealed(boris), {QStringLiteral("обязательный шаг не выполнен")}, "40"},
            {103, QStringLiteral("Сидорова Вера"), edited, {QStringLiteral("печать нарушена")}, "0"},
            {104, QStringLiteral("Орлов Дмитрий"), gradingtest::reportPdf(resaved, key),
             {QStringLiteral("один сеанс под разными именами")}, "0"},
            {105, QStringLiteral("Кузнецова Елена"), sealed(elena), {QStringLiteral("совпадает с работой другого студента")}, "50"},
            {106, QStringLiteral("Смирнов Фёдор"), sealed(fedor), {QStringLiteral("совпадает с работой другого студента")}, "50"},
            {107, QStringLiteral("Чужой Отчёт"), gradingtest::foreignPdf(), {QStringLiteral("нет записи")}, ""},
        };
    }

    void gradesTheClass()
    {
        // The download and the worksheet, with one participant who handed nothing in.
        std::vector<gradingtest::ZipEntry> entries;
        QByteArray worksheet = kHeader;
        for (const Planted &p : class_) {
            entries.push_back({QStringLiteral("%1_%2_assignsubmission_file_/Отчёт ТЧП.pdf").arg(p.name).arg(p.id), p.pdf});
            worksheet += row(p.id, p.name);
        }
        worksheet += row(108, QStringLiteral("Никто Ничего"));
        const QString zip = dir_.filePath(QStringLiteral("submissions.zip"));
        const QString sheet = dir_.filePath(QStringLiteral("worksheet.csv"));
        QVERIFY(writeAll(zip, gradingtest::makeZip(entries)));
        QVERIFY(writeAll(sheet, worksheet));
        // The class file as deployed, with the grading scheme's section too.
        const std::string classText = gradingtest::classFileText(false) + "\n[grading]\npenalties = \"definition:10\"\n";

        const orvel::ClassSettingsResult parsed = orvel::parseClassSettings(classText);
        QVERIFY(parsed.settings);
        QStringList problems;
        const GradeSetup setup = classGradeSetup(&*parsed.settings, QByteArray::fromStdString(classText), &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QString error, err;
        const auto options = parseGradeArguments({QStringLiteral("OrvelProject"), QStringLiteral("--grade"), zip,
                                                  QStringLiteral("--worksheet"), sheet, QStringLiteral("--out"),
                                                  dir_.filePath(QStringLiteral("out"))},
                                                 &error);
        QVERIFY(options);
        QTextStream stream(&err);
        QCOMPARE(runGrading(*options, setup, stream), 0);
        stream.flush();

        // The summary names exactly the planted flags, row by row.
        const QByteArray csv = readAll(dir_.filePath(QStringLiteral("out/class-summary.csv")));
        const QList<QByteArray> lines = csv.split('\n');
        QCOMPARE(lines.size(), int(class_.size()) + 2); // header, rows, the end
        const QStringList allFlags{QStringLiteral("печать нарушена"), QStringLiteral("запись противоречит себе"),
                                   QStringLiteral("не тот вариант"), QStringLiteral("один сеанс под разными именами"),
                                   QStringLiteral("совпадает с работой другого студента"),
                                   QStringLiteral("обязательный шаг не выполнен"),
                                   QStringLiteral("свёртка не совпадает с определением"), QStringLiteral("нет записи")};
        for (const Planted &p : class_) {
            QString line;
            for (const QByteArray &l : lines) {
                if (l.startsWith(QByteArray::number(p.id) + ','))
                    line = QString::fromUtf8(l);
            }
            QVERIFY2(!line.isEmpty(), qPrintable(p.name));
            QStringList found;
            for (const QString &flag : allFlags) {
                if (line.contains(flag))
                    found << flag;
            }
            QVERIFY2(found == p.flags, qPrintable(line));
        }

        // The worksheet: grades and feedback of those graded, nothing else changed.
        const QByteArray filled = readAll(dir_.filePath(QStringLiteral("out/grading-worksheet.csv")));
        QVERIFY(filled.startsWith(kHeader));
        QVERIFY(filled.endsWith(row(108, QStringLiteral("Никто Ничего"))));
        for (const Planted &p : class_) {
            const QByteArray before = row(p.id, p.name);
            const QByteArray head = before.left(before.indexOf(",,100.00") + 1) + p.grade + ",100.00,";
            const qsizetype at = filled.indexOf(head);
            QVERIFY2(at >= 0, qPrintable(p.name));
            const QByteArray tail = "\"Monday, 15 December 2025, 9:00 AM\",-,\"";
            QCOMPARE(filled.mid(at + head.size(), 4), QByteArray("Yes,"));
            QVERIFY(filled.mid(at + head.size() + 4).startsWith(tail));
        }
        QCOMPARE(filled.count('\n') - worksheet.count('\n'), 0);
        QString parseError;
        const auto again = MoodleWorksheet::parse(filled, &parseError);
        QVERIFY(again);
        QCOMPARE(again->rows().size(), class_.size() + 1);

        QVERIFY2(err.contains(QStringLiteral("нет отчёта: Никто Ничего (Participant 108)")), qPrintable(err));
        QVERIFY(err.contains(QStringLiteral("оценка не выставлена: Чужой Отчёт (Participant 107)")));
        QVERIFY(err.contains(QStringLiteral("прочитано отчётов: 7 из 7")));
    }

    // A record changed by hand behind its numbers, recomputed by the core.
    void recomputationFindsChangedNumbers()
    {
        orvel::record::RecordDocument doc =
            gradingtest::labDocument({"Иванова Анна", "ИУ9-31", 1, {3, 1, 4, 1}, {}, {"2", "7", "1", "8"}}, true, true);
        QVERIFY(recomputationProblems(doc.lab).isEmpty());
        QVERIFY(!offDefinition(doc.lab));
        doc.lab.runs[0]->convY[1] += 1;
        QCOMPARE(recomputationProblems(doc.lab).size(), 1);
        QVERIFY(offDefinition(doc.lab));
        doc = gradingtest::labDocument({"Иванова Анна", "ИУ9-31", 1, {3, 1, 4, 1}, {}, {"2", "7", "1", "8"}}, true, false);
        doc.lab.parameters->invN += 1;
        QVERIFY(!recomputationProblems(doc.lab).isEmpty());
        doc = gradingtest::labDocument({"Иванова Анна", "ИУ9-31", 1, {3, 1, 4, 1}, {}, {"2", "7", "1", "8"}}, true, false);
        (*doc.lab.walkRows[3])[0] = "99";
        QVERIFY(!recomputationProblems(doc.lab).isEmpty());
    }
};

QTEST_MAIN(TestGradingClass)
#include "test_grading_class.moc"
