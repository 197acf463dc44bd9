// Work kept through a signal: SIGTERM or SIGHUP in the middle of the lab
// ends the program at once, without asking to save, and leaves the record
// and the page reached in the recovery file; the next start continues from
// it on that page, with the same attempt counts.
#include "app/recovery.h"
#include "core/resume.h"
#include "record/recordjson.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// What a child printed: the record and the place, each on a line.
struct Printed {
    QByteArray record;
    QByteArray place;
};

// Runs the child until it prints "ready" (work) or ends (restore).
Printed runChild(QProcess &child, const QStringList &arguments)
{
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QStringLiteral(ORVEL_RECOVERY_CHILD), arguments);
    if (!child.waitForStarted(10000))
        return {};
    QList<QByteArray> lines;
    while (child.state() == QProcess::Running || child.canReadLine()) {
        if (!child.canReadLine() && !child.waitForReadyRead(60000))
            break;
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "ready")
                return {lines.value(lines.size() - 2), lines.value(lines.size() - 1)};
            lines << line;
        }
    }
    return {lines.value(lines.size() - 2), lines.value(lines.size() - 1)};
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    // The place line is "page|CheckIdx|FastStep|forward row's columns|
    // element caption|walkthrough caption|power series shown".
    void signalKeepsTheWork_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("page");
        QTest::newRow("SIGTERM on the matrix page") << SIGTERM << "parameters" << "TabSheet3";
        QTest::newRow("SIGHUP on the matrix page") << SIGHUP << "parameters" << "TabSheet3";
        QTest::newRow("SIGTERM on the convolution page") << SIGTERM << "convolution" << "TabSheet4";
        QTest::newRow("SIGTERM in the walkthrough") << SIGTERM << "walk" << "TabSheet5";
    }
    void signalKeepsTheWork()
    {
        QFETCH(int, signal);
        QFETCH(QString, stage);
        QFETCH(QString, page);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        QProcess worker;
        const Printed before = runChild(worker, {QStringLiteral("work"), folder, stage});
        const auto done = orvel::record::decodeRecord(before.record);
        QVERIFY2(done.record, qPrintable(done.error + QString::fromUtf8(worker.readAllStandardError())));
        QCOMPARE(done.record->lab.tallies[static_cast<int>(orvel::LabStep::Parameters)].triesToPass, 2);
        QVERIFY2(before.place.startsWith(page.toUtf8() + '|'), before.place.constData());

        ::kill(static_cast<pid_t>(worker.processId()), signal);
        // No question blocks the end.
        QVERIFY(worker.waitForFinished(20000));
        QCOMPARE(worker.exitStatus(), QProcess::CrashExit);
        const QString path = orvel::app::recoveryPath(folder);
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(st.st_mode & 0777, 0600u);
        QVERIFY(!QFile::exists(path + QStringLiteral(".new")));

        QProcess restorer;
        const Printed after = runChild(restorer, {QStringLiteral("restore"), folder});
        QVERIFY(restorer.state() == QProcess::NotRunning || restorer.waitForFinished(20000));
        QCOMPARE(restorer.exitCode(), 0);
        const auto restored = orvel::record::decodeRecord(after.record);
        QVERIFY2(restored.record, qPrintable(restored.error));
        QVERIFY(restored.record->lab == done.record->lab);
        QCOMPARE(restored.record->facts.sessionId, done.record->facts.sessionId);
        // The same page, showing what it showed: the element asked for, the
        // walkthrough's steps passed, the power series beside the window.
        QCOMPARE(after.place, before.place);
        // Offered once: the file is gone.
        QVERIFY(!QFile::exists(path));
    }

    // A kept page beyond what the record shows passed gives way to the last
    // page the record allows; a page before what it shows done, to the
    // first that follows from it; the element asked for must be one the
    // page may ask.
    void pageToResume_data()
    {
        QTest::addColumn<QString>("record"); // what the record holds
        QTest::addColumn<int>("kept");       // page kept, by its order
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing done, on the test") << "" << 2 << 2;
        QTest::newRow("nothing done, kept beyond the test") << "" << 7 << 2;
        QTest::newRow("test passed, on the parameters") << "test" << 3 << 3;
        QTest::newRow("test passed, kept on the title") << "test" << 0 << 3;
        QTest::newRow("parameters, kept on the walkthrough") << "test parameters" << 7 << 4;
        QTest::newRow("row passed, on the matrices") << "test parameters row" << 4 << 4;
        QTest::newRow("row passed, on the convolution") << "test parameters row" << 5 << 5;
        QTest::newRow("convolution done, on the theory") << "test parameters row run" << 6 << 6;
        QTest::newRow("walk begun, kept on the convolution") << "test parameters row run walk" << 5 << 7;
    }
    void pageToResume()
    {
        QFETCH(QString, record);
        QFETCH(int, kept);
        QFETCH(int, expected);
        orvel::LabRecordContents lab;
        const QStringList done = record.split(' ', Qt::SkipEmptyParts);
        const auto pass = [&lab](orvel::LabStep step) {
            lab.tallies[static_cast<std::size_t>(step)] = {1, 1};
        };
        if (done.contains("test"))
            pass(orvel::LabStep::Test);
        if (done.contains("parameters")) {
            pass(orvel::LabStep::Parameters);
            lab.parameters = orvel::AcceptedParameters{4, 4, 17, 13, {1, 4, 16, 13, 1}};
        }
        if (done.contains("row"))
            pass(orvel::LabStep::MatrixRow);
        if (done.contains("run"))
            lab.runs[0] = orvel::ConvolutionRun{};
        if (done.contains("walk")) {
            pass(orvel::LabStep::Walk0);
            lab.walkRows[0] = orvel::FastRow{"1", "2", "3", "4"};
        }
        const orvel::Page page = orvel::resumePage(lab, orvel::kPageOrder[static_cast<std::size_t>(kept)]);
        QCOMPARE(page, orvel::kPageOrder[static_cast<std::size_t>(expected)]);
    }

    void elementToResume_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("asked"); // the record's, -1: none
        QTest::addColumn<int>("expected");
        QTest::newRow("kept within N") << 16 << 15 << -1 << 15;
        QTest::newRow("kept two") << 4 << 2 << -1 << 2;
        QTest::newRow("kept at N") << 4 << 4 << -1 << 2;
        QTest::newRow("kept below two") << 16 << 1 << -1 << 2;
        QTest::newRow("N = 2 asks for 2") << 2 << 2 << -1 << 2;
        QTest::newRow("the record's own") << 16 << 7 << 9 << 9;
    }
    void elementToResume()
    {
        QFETCH(int, n);
        QFETCH(int, kept);
        QFETCH(int, asked);
        QFETCH(int, expected);
        orvel::LabRecordContents lab;
        lab.parameters = orvel::AcceptedParameters{};
        lab.parameters->n = n;
        if (asked >= 0)
            lab.askedIndex = asked;
        QCOMPARE(orvel::resumeCheckIdx(lab, kept), expected);
    }

    // The place goes with the record, and a file that is no recovery file
    // of this program, or names no page, is not taken.
    void recoveryFileRoundTrip()
    {
        orvel::record::RecordDocument doc;
        doc.facts.sessionId = orvel::newSessionId([n = std::uint64_t{0x0123456789abcdef}]() mutable { return n++; });
        doc.facts.program = "1.0.0";
        doc.lab.tallies[0] = {2, 2};
        const orvel::app::RecoveryPlace place{orvel::Page::Convolution, 11};
        const QByteArray bytes = orvel::app::encodeRecovery(doc, place);
        const auto back = orvel::app::decodeRecovery(bytes);
        QVERIFY(back);
        QVERIFY(back->first.lab == doc.lab);
        QCOMPARE(back->second, place);
        for (const auto &[from, to] : std::initializer_list<std::pair<QByteArray, QByteArray>>{
                 {"\"convolution\"", "\"nowhere\""},
                 {"\"checkIdx\":11", "\"checkIdx\":17"},
                 {"\"checkIdx\":11", "\"checkIdx\":-1"},
                 {"\"orvel-recovery\"", "\"orvel-lab-record\""},
                 {"\"version\":1", "\"version\":2"}}) {
            QByteArray changed = bytes;
            QVERIFY2(changed.contains(from), from.constData());
            changed.replace(from, to);
            QVERIFY2(!orvel::app::decodeRecovery(changed), to.constData());
        }
        QVERIFY(!orvel::app::decodeRecovery(orvel::record::encodeRecord(doc)));
    }

    // A recovery file that is a link, or not a record, is never taken.
    void hostileRecoveryFiles()
    {
        QTemporaryDir dir;
        QFile junk(dir.filePath(QStringLiteral("junk")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("{\"format\":\"orvel-lab-record\"}");
        junk.close();
        QVERIFY(QFile::copy(junk.fileName(), orvel::app::recoveryPath(dir.path())));
        orvel::app::RecoveryRead read = orvel::app::readRecovery(dir.path());
        QVERIFY(read.present && !read.record);
        QVERIFY(QFile::remove(orvel::app::recoveryPath(dir.path())));
        QVERIFY(QFile::link(junk.fileName(), orvel::app::recoveryPath(dir.path())));
        read = orvel::app::readRecovery(dir.path());
        QVERIFY(read.present && !read.record);
        // Writing does not go through the link either.
        QVERIFY(!orvel::app::writeRecovery(dir.path(), orvel::record::RecordDocument{}));
        QCOMPARE(QFile(junk.fileName()).size(), qint64(29));
    }
};

QTEST_MAIN(TestRecovery)
#include "test_recovery.moc"
