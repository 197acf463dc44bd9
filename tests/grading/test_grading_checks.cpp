// The class checks and the grading scheme on the facts of reports: each
// fault planted in a class of otherwise sound reports raises exactly its
// flags, on exactly the reports it concerns; the mark follows the steps done
// and the flags, with weights a class file may change.
#include "grading/classchecks.h"
#include "grading/classsummary.h"
#include "grading/scheme.h"

#include <QTest>

using namespace orvel::grading;

namespace {

// A finished, sealed report of variant 3 (N = 4, M = 17), unique to `name`.
ReportFacts sound(const QString &name, int seed)
{
    ReportFacts r;
    r.source = name + QStringLiteral(".pdf");
    r.name = name;
    r.group = QStringLiteral("ИУ-31");
    r.variant = 3;
    r.sessionId = QStringLiteral("session-%1").arg(seed);
    r.hasParameters = true;
    r.a = 4;
    r.n = 4;
    r.m = 17;
    // Every step is done, the two-sequence convolution included. Odd seeds get 2 attempts and even
    // seeds 1, which the summary's mean relies on.
    for (StepFacts &s : r.steps)
        s = {true, 1 + seed % 2};
    r.typedSequences = {QStringLiteral("S:%1,2,3,4").arg(seed), QStringLiteral("walk0:%1,0,0,1").arg(seed)};
    // The seed enters with different factors, so the gaps differ as well as the times: seed 1
    // starts with a gap of 4006, seed 2 with 4012. Reports with different seeds therefore share no
    // timeline unless a test copies one.
    r.stepTimes = {1000 + seed, 5000 + 7 * seed, 9000 + 13 * seed, 20000 + seed};
    r.seal = SealState::Valid;
    return r;
}

ClassRules rules()
{
    ClassRules r;
    // Variant 3 matches the N and M that sound() fills in. Variant 4 differs in both, so a report
    // moved to it without new parameters contradicts the table.
    r.variants = {{3, {4, 17}}, {4, {8, 257}}};
    r.sealExpected = true;
    return r;
}

// Flags as "A:kind,kind B:kind" over reports A, B, C (reports without flags
// left out), to compare a whole class at once.
QString describe(const std::vector<std::vector<Flag>> &flags)
{
    // Indexed by the value of FlagKind, so the names must stand in the enum's order, and a new
    // kind needs its name here before a test can raise it.
    static const char *const names[] = {"seal", "inconsistent", "variant", "session", "identical", "missing", "definition"};
    QStringList parts;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i].empty())
            continue;
        QStringList kinds;
        for (const Flag &f : flags[i])
            kinds << QString::fromLatin1(names[static_cast<int>(f.kind)]);
        parts << QString(QChar(u'A' + static_cast<char16_t>(i))) + QLatin1Char(':') + kinds.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The tests share no members: each data row builds its own reports, rules and scheme, so rows can
// be added or run alone in any order.
class TestGradingChecks : public QObject {
    Q_OBJECT

private slots:
    void plantedFaults_data()
    {
        // The `fault` word selects a branch in plantedFaults(). A word without a branch plants
        // nothing and leaves the class sound, so both lists have to change together.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sound class") << "" << "";
        QTest::newRow("seal broken") << "seal broken" << "B:seal";
        QTest::newRow("no seal in class mode") << "no seal" << "B:seal";
        QTest::newRow("record inconsistent") << "inconsistent" << "B:inconsistent";
        QTest::newRow("parameters of another variant") << "other variant" << "B:variant";
        QTest::newRow("variant not in the table") << "unknown variant" << "B:variant";
        QTest::newRow("no variant") << "no variant" << "B:variant";
        QTest::newRow("required step not done") << "walk not done" << "B:missing";
        QTest::newRow("two sequences required") << "two sequences required" << "B:missing";
        QTest::newRow("convolution off its definition") << "definition" << "B:definition";
        // A's session saved again under B's name: both are flagged, and the
        // identical sequences that follow are not a second accusation.
        QTest::newRow("one session, two names") << "resave" << "A:session B:session";
        QTest::newRow("one session saved twice by one student") << "resave same name" << "";
        QTest::newRow("sequences copied from another session") << "typed copy" << "A:identical B:identical";
        // Sharing the four times of sound() counts as likeness; the next row shares only two,
        // which is too few to flag.
        QTest::newRow("timeline copied") << "timeline copy" << "A:identical B:identical";
        QTest::newRow("short timelines alike") << "short timeline" << "";
        QTest::newRow("nothing typed by either") << "nothing typed" << "";
        QTest::newRow("both typed the obvious 1 2 3 4") << "obvious" << "";
        QTest::newRow("same student twice, case and spaces differ") << "same student" << "";
        // A report without a readable record takes no part in the comparison, so the sound report
        // it matches is not flagged either.
        QTest::newRow("copy of an unreadable report") << "unreadable copy" << "";
        // The text is compared whole, so the order of the kinds within a report matters too.
        QTest::newRow("several faults") << "several" << "B:seal,variant,missing";
    }
    void plantedFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        std::vector<ReportFacts> c{sound(QStringLiteral("Анна Иванова"), 1), sound(QStringLiteral("Борис Петров"), 2),
                                   sound(QStringLiteral("Вера Сидорова"), 3)};
        ClassRules r = rules();
        // The references point into the vector, so nothing may be added to `c` while they are in
        // use. The third report is never altered and shows that a fault does not spread to a
        // bystander.
        ReportFacts &a = c[0];
        ReportFacts &b = c[1];
        if (fault == QLatin1String("seal broken")) {
            b.seal = SealState::Broken;
        } else if (fault == QLatin1String("no seal")) {
            b.seal = SealState::Missing;
        } else if (fault == QLatin1String("inconsistent")) {
            b.inconsistencies << QStringLiteral("ConvY[2]");
        } else if (fault == QLatin1String("other variant")) {
            // Only the number changes: the report still has N = 4, M = 17 where variant 4 asks for
            // N = 8, M = 257.
            b.variant = 4;
        } else if (fault == QLatin1String("unknown variant")) {
            b.variant = 99;
        } else if (fault == QLatin1String("no variant")) {
            b.variant = 0;
        } else if (fault == QLatin1String("walk not done")) {
            b.steps[static_cast<int>(GradedStep::FastWalk)] = {false, 3};
        } else if (fault == QLatin1String("two sequences required")) {
            // The rule alone would flag nobody, since sound() marks this step done for all three;
            // B's step is undone to leave one offender.
            r.twoSequencesRequired = true;
            b.steps[static_cast<int>(GradedStep::ConvolutionTwoSequences)] = {false, 0};
        } else if (fault == QLatin1String("definition")) {
            b.definitionMismatch = true;
        } else if (fault == QLatin1String("resave") || fault == QLatin1String("resave same name")) {
            // The assignment copies the session id, sequences, times and name together, so B's
            // name is saved first and put back only when two different students are wanted.
            const QString name = b.name;
            b = a;
            if (fault == QLatin1String("resave"))
                b.name = name;
        } else if (fault == QLatin1String("typed copy")) {
            // The session ids stay different, so this is flagged as identical work and not as a
            // shared session.
            b.typedSequences = a.typedSequences;
        } else if (fault == QLatin1String("timeline copy")) {
            b.stepTimes = a.stepTimes;
        } else if (fault == QLatin1String("short timeline")) {
            a.stepTimes = {1000, 2000};
            b.stepTimes = a.stepTimes;
        } else if (fault == QLatin1String("nothing typed")) {
            a.typedSequences.clear();
            b.typedSequences.clear();
        } else if (fault == QLatin1String("obvious")) {
            a.typedSequences = {QStringLiteral("S:1,2,3,4"), QStringLiteral("walk0:0,0,0,0")};
            b.typedSequences = a.typedSequences;
        } else if (fault == QLatin1String("same student")) {
            b.typedSequences = a.typedSequences;
            // Equals A's name once letter case and surplus spaces are evened out, so the equal
            // sequences belong to one student and raise nothing.
            b.name = QStringLiteral("  анна   ИВАНОВА ");
        } else if (fault == QLatin1String("unreadable copy")) {
            b.typedSequences = a.typedSequences;
            b.read = ReadState::NoRecord;
        } else if (fault == QLatin1String("several")) {
            b.seal = SealState::Broken;
            b.variant = 4;
            b.steps[static_cast<int>(GradedStep::Test)] = {false, 5};
        }
        QCOMPARE(describe(classFlags(c, r)), expected);
    }

    // The flags' words name the other student and what differs.
    void flagDetails()
    {
        std::vector<ReportFacts> c{sound(QStringLiteral("Анна Иванова"), 1), sound(QStringLiteral("Борис Петров"), 2)};
        c[1].sessionId = c[0].sessionId;
        c[1].variant = 4;
        const auto flags = classFlags(c, rules());
        // A has only the shared session against it. B has two flags, the variant's ahead of the
        // session's, and the indexes below depend on that order.
        QCOMPARE(flags[0].size(), std::size_t(1));
        QVERIFY(flags[0][0].detail.contains(QStringLiteral("Борис Петров")));
        QCOMPARE(flags[1][0].kind, FlagKind::WrongVariant);
        // The detail gives the parameters the variant asks for, not the 4 and 17 the report used.
        QVERIFY2(flags[1][0].detail.contains(QStringLiteral("N = 8, M = 257")), qPrintable(flags[1][0].detail));
        QVERIFY(flags[1][1].detail.contains(QStringLiteral("Анна Иванова")));

        // Which likeness was found: the typed sequences, or the step times.
        std::vector<ReportFacts> d{sound(QStringLiteral("Анна Иванова"), 1), sound(QStringLiteral("Борис Петров"), 2),
                                   sound(QStringLiteral("Вера Сидорова"), 3)};
        // The second report shares only times with the first and the third only sequences, so the
        // first flag of each must name its own kind of likeness.
        d[1].stepTimes = d[0].stepTimes;
        d[2].typedSequences = d[0].typedSequences;
        const auto likeness = classFlags(d, rules());
        QVERIFY2(likeness[1][0].detail.contains(QStringLiteral("времена шагов")), qPrintable(likeness[1][0].detail));
        QVERIFY2(likeness[2][0].detail.contains(QStringLiteral("последовательности")), qPrintable(likeness[2][0].detail));
        QVERIFY(likeness[2][0].detail.contains(QStringLiteral("Анна Иванова")));
    }

    void marks_data()
    {
        QTest::addColumn<QString>("weights");
        QTest::addColumn<QString>("penalties");
        QTest::addColumn<QString>("plant");
        QTest::addColumn<double>("share");
        QTest::newRow("all done") << "" << "" << "" << 1.0;
        // The shares agree with a default of 25 points for the walk and 75 for the other counted
        // steps: 75 / 100 = 0.75. Raising the walk to 50 makes the total 125, and 75 / 125 = 0.6.
        QTest::newRow("walk not done") << "" << "" << "walk" << 0.75;
        QTest::newRow("walk not done, weighed more") << "walk:50" << "" << "walk" << 0.6;
        QTest::newRow("copied: half off") << "" << "" << "copy" << 0.5;
        // The given percentage replaces the default half: 1 - 0.20 = 0.8.
        QTest::newRow("copied, deduction from the class file") << "" << "identical:20" << "copy" << 0.8;
        QTest::newRow("never below zero") << "" << "" << "walk copy seal" << 0.0;
        // With the other counted steps at zero points, the unfinished walk is the whole mark.
        QTest::newRow("only the walk counts") << "test:0 parameters:0 matrix:0 spectrum:0 inverse:0 convolution:0"
                                              << "" << "walk" << 0.0;
        // The steps still say done in this row, so the zero comes from the read state alone.
        QTest::newRow("no record") << "" << "" << "no record" << 0.0;
    }
    void marks()
    {
        QFETCH(QString, weights);
        QFETCH(QString, penalties);
        QFETCH(QString, plant);
        QFETCH(double, share);
        GradingScheme scheme;
        // A misspelt entry in a row's weights stops the test here instead of showing up as a wrong
        // share.
        QVERIFY(applyWeights(scheme, weights, penalties).isEmpty());
        ReportFacts r = sound(QStringLiteral("Анна"), 1);
        std::vector<Flag> flags;
        // `plant` may hold several words, each looked for separately. The flags are made by hand,
        // so the mark is tested apart from the checks that raise them.
        if (plant.contains(QLatin1String("walk")))
            r.steps[static_cast<int>(GradedStep::FastWalk)] = {false, 2};
        if (plant.contains(QLatin1String("copy")))
            flags.push_back({FlagKind::IdenticalWork, {}});
        if (plant.contains(QLatin1String("seal")))
            flags.push_back({FlagKind::SealBroken, {}});
        if (plant.contains(QLatin1String("no record")))
            r.read = ReadState::NoRecord;
        // The two-sequence convolution is not required: its points do not count.
        r.steps[static_cast<int>(GradedStep::ConvolutionTwoSequences)] = {false, 0};
        // QCOMPARE forgives tiny rounding differences between doubles, but not against 0.0, so the
        // zero rows need exactly zero.
        QCOMPARE(markShare(r, flags, scheme, rules()), share);
    }

    void badWeights_data()
    {
        QTest::addColumn<QString>("weights");
        QTest::addColumn<QString>("penalties");
        QTest::addColumn<int>("problems");
        QTest::newRow("unknown step") << "tset:10" << "" << 1;
        QTest::newRow("not a number") << "test:ten" << "" << 1;
        QTest::newRow("negative") << "test:-5" << "" << 1;
        // 1e9 is a well-formed number refused for its size, and "nan" in the next row is refused
        // for not being finite.
        QTest::newRow("too large") << "" << "seal:1e9" << 1;
        QTest::newRow("not finite") << "" << "seal:nan" << 1;
        QTest::newRow("no value") << "walk" << "" << 1;
        // Commas and semicolons both separate entries. Each list has one unknown name, hence two
        // problems, and the good entries beside them still apply.
        QTest::newRow("good and bad mixed") << "walk:40, tset:1" << "identical:100; foo:1" << 2;
    }
    void badWeights()
    {
        QFETCH(QString, weights);
        QFETCH(QString, penalties);
        QFETCH(int, problems);
        GradingScheme scheme;
        const GradingScheme before;
        QCOMPARE(applyWeights(scheme, weights, penalties).size(), problems);
        // Only the good entries change the scheme.
        const bool walkChanged = weights.startsWith(QLatin1String("walk:40"));
        // The literal 7 has to be the index of FastWalk, so reordering GradedStep means changing
        // it here.
        QCOMPARE(scheme.stepPoints[static_cast<int>(GradedStep::FastWalk)], walkChanged ? 40.0 : before.stepPoints[7]);
        QCOMPARE(scheme.stepPoints[0], before.stepPoints[0]);
        QCOMPARE(scheme.flagPercent[0], before.flagPercent[0]);
    }

    // The class file's [grading] section, among the sections of class mode.
    void classFileWeights()
    {
        GradingScheme scheme;
        // The `weights` line under [class] must be passed over, and the [variants] header must end
        // the section, or its line would be reported as an unknown key.
        const QByteArray text = "[class]\nkey = 00ff\nweights = ignored here\n\n[grading]\n"
                                "# the walkthrough counts double\nweights = \"walk:50, test:5\"\n"
                                "penalties = identical:100\ncolour = red\n[variants]\n1 = 2 4 5\n";
        const QStringList problems = applyClassFileWeights(scheme, text);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].contains(QStringLiteral("строка 9")) && problems[0].contains(QStringLiteral("colour")),
                 qPrintable(problems[0]));
        QCOMPARE(scheme.stepPoints[static_cast<int>(GradedStep::FastWalk)], 50.0);
        QCOMPARE(scheme.stepPoints[static_cast<int>(GradedStep::Test)], 5.0);
        QCOMPARE(scheme.flagPercent[static_cast<int>(FlagKind::IdenticalWork)], 100.0);
        // A step the file does not name keeps its default; index 1 has to be that of Parameters.
        QCOMPARE(scheme.stepPoints[static_cast<int>(GradedStep::Parameters)], GradingScheme().stepPoints[1]);
    }

    void markTexts_data()
    {
        QTest::addColumn<double>("mark");
        QTest::addColumn<QString>("text");
        // At most two decimals are shown and trailing zeros are dropped, so 72.5 does not become
        // "72.50".
        QTest::newRow("whole") << 85.0 << "85";
        QTest::newRow("half") << 72.5 << "72.5";
        QTest::newRow("rounded") << 66.666666 << "66.67";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void markTexts()
    {
        QFETCH(double, mark);
        QFETCH(QString, text);
        QCOMPARE(markText(mark), text);
    }

    // The summary's statistics and its CSV: BOM, one row per report, a name
    // that would be a formula kept as text.
    void summary()
    {
        std::vector<ReportFacts> c{sound(QStringLiteral("=HYPERLINK(\"x\")"), 1), sound(QStringLiteral("Борис"), 2)};
        c[1].steps[static_cast<int>(GradedStep::FastWalk)] = {false, 3};
        // This report has no record and no name of its own, only the name of its folder, yet it
        // still has to get a row.
        ReportFacts none;
        none.read = ReadState::NoRecord;
        none.folderName = QStringLiteral("Вера");
        c.push_back(none);
        const ClassResult result = gradeClass(c, rules(), GradingScheme());
        const auto stats = stepStatistics(result);
        // Only the two readable reports count: one finished walk of two is 0.5, where counting all
        // three would give a third. The attempts average (2 + 3) / 2 = 2.5, so those of an
        // unfinished walk are included.
        QCOMPARE(stats[static_cast<int>(GradedStep::FastWalk)].finishedShare, 0.5);
        QCOMPARE(stats[static_cast<int>(GradedStep::FastWalk)].meanAttempts, 2.5);
        const QByteArray csv = summaryCsv(result);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // The header and three reports, each ending in CRLF.
        QCOMPARE(csv.count("\r\n"), 4);
        // The apostrophe in front keeps a spreadsheet from running the name as a formula; the
        // inner quotes are doubled because the cell itself is quoted.
        QVERIFY(csv.contains("\"'=HYPERLINK(\"\"x\"\")\""));
        // B's unfinished walk, with its three attempts in brackets.
        QVERIFY(csv.contains(QStringLiteral("нет (3)").toUtf8()));
        QVERIFY(csv.contains(QStringLiteral("нет записи").toUtf8()));
    }
};

// The checks handle only text and numbers, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestGradingChecks)
#include "test_grading_checks.moc"
