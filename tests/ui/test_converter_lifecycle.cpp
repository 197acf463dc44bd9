// The Word converter never outlives the program: whatever ends a program in
// the middle of a conversion (SIGTERM, SIGHUP, SIGINT, a crash, SIGKILL), the
// converter and the programs it started are gone, and the temporary folder
// is removed (at once on a signal the program handles, at the next start
// otherwise). The converter object itself, without a widget: what it runs,
// what it brings back, and how it stops.
#include "viewer/documentpane.h"
#include "viewer/wordconverter.h"
#include "uitest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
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

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using uitest::script;

using orvel::ui::WordConverter;
using Outcome = WordConverter::Outcome;

// What finished() brought, and how often.
struct Finished {
    int count = 0;
    WordConverter::Result last;
};

void record(WordConverter &converter, Finished &finished)
{
    QObject::connect(&converter, &WordConverter::finished, &converter, [&finished](const WordConverter::Result &r) {
        ++finished.count;
        finished.last = r;
    });
}

// Conversion folders of this program now in the temporary folder.
QStringList ownFolders()
{
    return QDir(QDir::tempPath())
        .entryList({WordConverter::folderPrefix() + QString::number(QCoreApplication::applicationPid()) +
                    QStringLiteral("-*")},
                   QDir::Dirs | QDir::Hidden);
}

constexpr int kConversionWait = 15000;
// The bytes handed to the converter, a NUL among them.
constexpr char kWordData[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 a Word file\0 with a NUL";
const QByteArray kWordBytes(kWordData, sizeof kWordData - 1);

} // namespace

Q_DECLARE_METATYPE(Outcome)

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
        const QString stub = script(dir, QStringLiteral("slow-converter"),
                                    "echo $$ > '" + converterPid.toUtf8() + "'\nsleep 300 &\necho $! > '" +
                                        sleeperPid.toUtf8() + "'\nwait");
        QVERIFY(!stub.isEmpty());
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

    // The converter runs in a fresh folder on a copy of the bytes it is
    // given, with fixed arguments; the page comes back with the folder taken
    // out of its picture paths, the pictures in memory (those over the limit
    // left out), and the folder is gone.
    void convertsInAFolderOfItsOwnAndKeepsThePictures()
    {
        QTemporaryDir dir;
        const QString converter = script(dir, QStringLiteral("converter"),
                                         "printf '%s\\n' \"$@\" > '@DIR@/args'\n"
                                         "pwd -P > '@DIR@/cwd'\n"
                                         "cp input.doc '@DIR@/input.copy'\n"
                                         "printf AB > a.png\nprintf CD > b.png\nprintf EFGH > big.png\n"
                                         "printf '<p>text <img src=\"a.png\"> <img src=\"%s/b.png\"></p>' \"$PWD\" > output.html");
        WordConverter word;
        word.setProgram(converter);
        orvel::doc::Limits limits;
        limits.maxImageBytes = 3;
        word.setLimits(limits);
        Finished finished;
        record(word, finished);

        QCOMPARE(word.start(kWordBytes), Outcome::Running);
        QVERIFY(word.isRunning());
        const QString folder = word.folder();
        QVERIFY2(QFileInfo(folder).fileName().startsWith(WordConverter::folderPrefix() +
                                                         QString::number(QCoreApplication::applicationPid()) +
                                                         QLatin1Char('-')),
                 qPrintable(folder));
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        QVERIFY(!canonical.isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(finished.count, 1, kConversionWait);
        QCOMPARE(finished.last.outcome, Outcome::Converted);
        QVERIFY(!word.isRunning());
        QVERIFY(word.folder().isEmpty());
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));

        QCOMPARE(readAll(dir.filePath(QStringLiteral("args"))),
                 "--charset=utf-8\n--targetdir=" + QFile::encodeName(folder) + "\ninput.doc\noutput.html\n");
        QCOMPARE(readAll(dir.filePath(QStringLiteral("cwd"))).trimmed(), QFile::encodeName(canonical));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("input.copy"))), kWordBytes);
        QCOMPARE(finished.last.html, QByteArray("<p>text <img src=\"a.png\"> <img src=\"b.png\"></p>"));
        QStringList names = finished.last.images.keys();
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral("a.png"), QStringLiteral("b.png")}));
        QCOMPARE(finished.last.images.value(QStringLiteral("a.png")), QByteArray("AB"));
        QCOMPARE(finished.last.images.value(QStringLiteral("b.png")), QByteArray("CD"));
    }

    // Every way a conversion can go wrong ends with one finished() telling
    // it, no page, no process left and no folder.
    void failedConversionEndsCleanly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("fails") << QByteArray("echo broken >&2\nexit 3") << 10000 << Outcome::Failed;
        QTest::newRow("no page") << QByteArray("exit 0") << 10000 << Outcome::Failed;
        QTest::newRow("blank page") << QByteArray("printf ' \\n\\t' > output.html") << 10000 << Outcome::Failed;
        QTest::newRow("crashes") << QByteArray("printf '<p>x</p>' > output.html\nkill -SEGV $$") << 10000
                                 << Outcome::Failed;
        QTest::newRow("page is a pipe") << QByteArray("mkfifo output.html") << 10000 << Outcome::Failed;
        QTest::newRow("page links out") << QByteArray("ln -s /etc/hostname output.html") << 10000 << Outcome::Failed;
        QTest::newRow("page over the limit") << QByteArray("head -c 2000 /dev/zero | tr '\\0' x > output.html")
                                             << 10000 << Outcome::TooLarge;
        QTest::newRow("hangs") << QByteArray("sleep 60 &\necho $! > '@DIR@/child.pid'\nwait") << 300
                               << Outcome::TimedOut;
    }

    void failedConversionEndsCleanly()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, timeout);
        QFETCH(Outcome, outcome);
        QTemporaryDir dir;
        WordConverter word;
        word.setProgram(script(dir, QStringLiteral("converter"), body));
        word.setTimeout(timeout);
        orvel::doc::Limits limits;
        limits.maxHtmlBytes = 1000;
        word.setLimits(limits);
        Finished finished;
        record(word, finished);
        QCOMPARE(word.start(kWordBytes), Outcome::Running);
        const QString folder = word.folder();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count, 1, kConversionWait);
        QCOMPARE(finished.last.outcome, outcome);
        QVERIFY(finished.last.html.isEmpty());
        QVERIFY(finished.last.images.isEmpty());
        if (outcome == Outcome::TooLarge) {
            QCOMPARE(finished.last.size, qint64(2000));
            QCOMPARE(finished.last.limit, qint64(1000));
        }
        QVERIFY(!word.isRunning());
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        const qint64 child = readPid(dir.filePath(QStringLiteral("child.pid")));
        if (child > 0)
            QTRY_VERIFY_WITH_TIMEOUT(processGone(child), 5000);
        QTest::qWait(50);
        QCOMPARE(finished.count, 1);
    }

    // A converter that is not there is told by start() itself: no folder,
    // no process, and no finished() later.
    void missingConverterIsToldAtOnce_data()
    {
        QTest::addColumn<QString>("program"); // "<script>": a script without the right to run
        QTest::newRow("no such path") << "/nonexistent/wvHtml";
        QTest::newRow("not on PATH") << "orvel-no-such-converter";
        QTest::newRow("not executable") << "<script>";
    }

    void missingConverterIsToldAtOnce()
    {
        QFETCH(QString, program);
        QTemporaryDir dir;
        if (program == QLatin1String("<script>")) {
            program = script(dir, QStringLiteral("converter"), "exit 0");
            QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        WordConverter word;
        word.setProgram(program);
        Finished finished;
        record(word, finished);
        const QStringList before = ownFolders();
        QCOMPARE(word.start(kWordBytes), Outcome::NoProgram);
        QVERIFY(!word.isRunning());
        QVERIFY(word.folder().isEmpty());
        QCOMPARE(ownFolders(), before);
        QTest::qWait(50);
        QCOMPARE(finished.count, 0);
    }

    // Stopping, destroying or starting the converter again in the middle of
    // a conversion ends the converter's whole process group and removes its
    // folder, and the stopped conversion never reports.
    void interruptedConversionLeavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop") << "stop";
        QTest::newRow("destroyed") << "destroyed";
        QTest::newRow("started again") << "started again";
    }

    void interruptedConversionLeavesNothing()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString sleeperPid = dir.filePath(QStringLiteral("sleeper.pid"));
        const QString converter =
            script(dir, QStringLiteral("converter"), "rm -f '@DIR@/sleeper.pid'\nsleep 300 &\necho $! > '@DIR@/sleeper.pid'\nwait");
        auto word = std::make_unique<WordConverter>();
        word->setProgram(converter);
        word->setTimeout(120000);
        Finished finished;
        record(*word, finished);
        QCOMPARE(word->start(kWordBytes), Outcome::Running);
        const QString folder = word->folder();
        QTRY_VERIFY_WITH_TIMEOUT(readPid(sleeperPid) > 0, 10000);
        const qint64 sleeper = readPid(sleeperPid);
        QVERIFY(!processGone(sleeper));

        if (how == QLatin1String("stop")) {
            word->stop();
            QVERIFY(!word->isRunning());
            QVERIFY(word->folder().isEmpty());
        } else if (how == QLatin1String("destroyed")) {
            word.reset();
        } else {
            QCOMPARE(word->start(kWordBytes), Outcome::Running);
            QVERIFY(word->isRunning());
            QVERIFY(word->folder() != folder);
            QVERIFY(QFileInfo(word->folder()).isDir());
        }
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        QTRY_VERIFY_WITH_TIMEOUT(processGone(sleeper), 5000);
        QTest::qWait(100);
        QCOMPARE(finished.count, 0);
        if (word) {
            const QString second = word->folder();
            word->stop();
            QVERIFY(second.isEmpty() || !QFileInfo::exists(second));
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
        // Only folders named with the prefix exactly are the program's.
        const QString file = temp + QStringLiteral("99999998-file01");
        const QString otherCase = QDir::tempPath() + QLatin1Char('/') + DocumentPane::conversionFolderPrefix().toUpper()
                                  + QStringLiteral("99999997-case01");
        QVERIFY(QDir().mkpath(otherCase));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        DocumentPane::removeStaleConversionFolders();
        QVERIFY(QFileInfo::exists(live));
        QVERIFY(!QFileInfo::exists(dead));
        QVERIFY(!QFileInfo::exists(odd));
        QVERIFY(QFileInfo(file).isFile());
        QVERIFY(QFileInfo(otherCase).isDir());
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir(otherCase).removeRecursively());
        sleeper.kill();
        sleeper.waitForFinished();
        QVERIFY(QDir(live).removeRecursively());
    }
};

QTEST_GUILESS_MAIN(ConverterLifecycleTest)
#include "test_converter_lifecycle.moc"
