// Termination signals end the program even while its one thread waits in a
// system call: the first signal interrupts the wait and the event loop quits,
// after which the program dies by that signal; a second signal ends a
// program that keeps waiting at once.
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// True while process `pid` sleeps in a system call.
bool sleeping(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "S";
}

// True when process `pid` has no signal waiting to be delivered.
bool nothingPending(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if ((line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) && line.mid(7).trimmed().toULongLong(nullptr, 16) != 0)
            return false;
    }
    return true;
}

} // namespace

class TerminationTest : public QObject {
    Q_OBJECT

private slots:
    void signalEndsBlockedProgram_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("sig");
        // The interrupted read returns; the loop quits, the program re-raises.
        QTest::newRow("SIGTERM, read interrupted") << "once" << 1 << int(SIGTERM);
        QTest::newRow("SIGHUP, read interrupted") << "once" << 1 << int(SIGHUP);
        // The read is retried: the second signal takes the default course.
        QTest::newRow("SIGTERM twice, read retried") << "retry" << 2 << int(SIGTERM);
        QTest::newRow("SIGINT then SIGTERM, read retried") << "retry" << 2 << int(SIGINT);
    }

    void signalEndsBlockedProgram()
    {
        QFETCH(QString, mode);
        QFETCH(int, count);
        QFETCH(int, sig);
        QProcess child;
        child.start(QStringLiteral(ORVEL_TERMINATION_CHILD), {mode});
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY(child.canReadLine());
        QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
        QTRY_VERIFY(sleeping(child.processId()));
        for (int i = 0; i < count; ++i) {
            ::kill(static_cast<pid_t>(child.processId()), i == 0 ? sig : SIGTERM);
            if (i + 1 < count) {
                // The first signal has been taken and the read goes on.
                QTRY_VERIFY(nothingPending(child.processId()));
                QTRY_VERIFY(sleeping(child.processId()));
                QCOMPARE(child.state(), QProcess::Running);
            }
        }
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "test_termination.moc"
