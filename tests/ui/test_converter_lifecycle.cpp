// The Word converter never outlives the program: whatever ends a program in
// the middle of a conversion (SIGTERM, SIGHUP, SIGINT, a crash, SIGKILL), the
// converter and the programs it started are gone, and the temporary folder
// is removed (at once on a signal the program handles, at the next start
// otherwise).
#include "documentpane.h"
#include "uitest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

using uitest::processGone;

qint64 readPid(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().trimmed().toLongLong();
}

} // namespace

class ConverterLifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void converterDiesWithTheProgram_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<bool>("cleansAtOnce");
        QTest::newRow("SIGTERM") << int(SIGTERM) << true;
        QTest::newRow("SIGHUP") << int(SIGHUP) << true;
        QTest::newRow("SIGINT") << int(SIGINT) << true;
        QTest::newRow("crash (abort, as on std::bad_alloc)") << int(SIGABRT) << false;
        QTest::newRow("SIGKILL") << int(SIGKILL) << false;
    }

    void converterDiesWithTheProgram()
    {
        QFETCH(int, sig);
        QFETCH(bool, cleansAtOnce);
        QTemporaryDir dir;
        const QString converterPid = dir.filePath(QStringLiteral("converter.pid"));
        const QString sleeperPid = dir.filePath(QStringLiteral("sleeper.pid"));
        // A converter stub that starts a long child of its own and waits.
        const QString stub = dir.filePath(QStringLiteral("slow-converter"));
        {
            QFile f(stub);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\necho $$ > '" + converterPid.toUtf8() + "'\nsleep 300 &\necho $! > '" +
                    sleeperPid.toUtf8() + "'\nwait\n");
            f.close();
            QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        }
        const QString document = dir.filePath(QStringLiteral("Теория.doc"));
        QVERIFY(QFile::copy(QStringLiteral(ORVEL_WORD_FIXTURE), document));

        QProcess child;
        child.setProgram(QStringLiteral(ORVEL_CONVERSION_CHILD));
        child.setArguments({document, stub});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine(), 10000);
        const QString folder = QString::fromLocal8Bit(child.readLine().trimmed());
        QVERIFY2(QFileInfo(folder).fileName().startsWith(DocumentPane::conversionFolderPrefix()), qPrintable(folder));
        QVERIFY(QFileInfo(folder).isDir());
        QTRY_VERIFY_WITH_TIMEOUT(readPid(sleeperPid) > 0, 10000);
        const qint64 converter = readPid(converterPid);
        const qint64 sleeper = readPid(sleeperPid);
        QVERIFY(!processGone(converter));
        QVERIFY(!processGone(sleeper));

        QCOMPARE(::kill(static_cast<pid_t>(child.processId()), sig), 0);
        QVERIFY(child.waitForFinished(10000));
        // The program died by the signal, even when it first cleaned up.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QTRY_VERIFY_WITH_TIMEOUT(processGone(converter), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(sleeper), 5000);
        if (cleansAtOnce) {
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        } else {
            // Nothing could run in the dying program: the next start removes it.
            QVERIFY(QFileInfo::exists(folder));
            DocumentPane::removeStaleConversionFolders();
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        }
    }

    // Folders of programs that still run are left alone.
    void staleFolderCleanupKeepsLiveOnes()
    {
        const QString temp = QDir::tempPath() + QLatin1Char('/') + DocumentPane::conversionFolderPrefix();
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(sleeper.waitForStarted());
        const QString live = temp + QString::number(sleeper.processId()) + QStringLiteral("-live01");
        // A pid far above any the kernel hands out.
        const QString dead = temp + QStringLiteral("99999999-dead01");
        const QString odd = temp + QStringLiteral("garbage");
        for (const QString &d : {live, dead, odd}) {
            QVERIFY(QDir().mkpath(d + QStringLiteral("/sub")));
            QFile f(d + QStringLiteral("/input.doc"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        DocumentPane::removeStaleConversionFolders();
        QVERIFY(QFileInfo::exists(live));
        QVERIFY(!QFileInfo::exists(dead));
        QVERIFY(!QFileInfo::exists(odd));
        sleeper.kill();
        sleeper.waitForFinished();
        QVERIFY(QDir(live).removeRecursively());
    }
};

QTEST_GUILESS_MAIN(ConverterLifecycleTest)
#include "test_converter_lifecycle.moc"
