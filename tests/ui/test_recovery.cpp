// Work kept through a signal: SIGTERM or SIGHUP in the middle of the lab
// ends the program at once, without asking to save, and leaves the record
// in the recovery file; the next start continues from it with the same
// attempt counts.
#include "app/recovery.h"
#include "record/recordjson.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Runs the child until it prints "ready" (work) or ends (restore); the
// record it printed.
QByteArray runChild(QProcess &child, const QString &mode, const QString &folder)
{
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QStringLiteral(ORVEL_RECOVERY_CHILD), {mode, folder});
    if (!child.waitForStarted(10000))
        return {};
    QByteArray record;
    while (child.state() == QProcess::Running || child.canReadLine()) {
        if (!child.canReadLine() && !child.waitForReadyRead(30000))
            break;
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "ready")
                return record;
            record = line;
        }
    }
    return record;
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void signalKeepsTheWork_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalKeepsTheWork()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        QProcess worker;
        const QByteArray before = runChild(worker, QStringLiteral("work"), folder);
        const auto done = orvel::record::decodeRecord(before);
        QVERIFY2(done.record, qPrintable(done.error + QString::fromUtf8(worker.readAllStandardError())));
        QCOMPARE(done.record->lab.tallies[static_cast<int>(orvel::LabStep::Parameters)].triesToPass, 2);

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
        const QByteArray after = runChild(restorer, QStringLiteral("restore"), folder);
        QVERIFY(restorer.state() == QProcess::NotRunning || restorer.waitForFinished(20000));
        QCOMPARE(restorer.exitCode(), 0);
        const auto restored = orvel::record::decodeRecord(after);
        QVERIFY2(restored.record, qPrintable(restored.error));
        QVERIFY(restored.record->lab == done.record->lab);
        QCOMPARE(restored.record->facts.sessionId, done.record->facts.sessionId);
        // Offered once: the file is gone.
        QVERIFY(!QFile::exists(path));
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
