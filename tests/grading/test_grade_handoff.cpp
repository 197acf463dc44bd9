// The program's "--grade" hands its command line to the grading command
// beside it: the same arguments reach it, its exit status and messages are
// the program's, and a grading command found only on PATH is never run.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray err;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardError()};
}

QProcessEnvironment quietEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No class file of the machine's is read.
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/nonexistent"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
    return env;
}

} // namespace

class TestGradeHandoff : public QObject {
    Q_OBJECT
private slots:
    // Whatever the command line, the program answers as the grading
    // command does: same exit status, same lines on standard error.
    void sameAsTheGradingCommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errorHas");
        QTest::newRow("unknown option") << QStringList{"--lang", "en", "--grade", "x.pdf", "--bogus"} << 2
                                        << "--bogus";
        QTest::newRow("no report") << QStringList{"--grade", "--lang", "ru"} << 2 << "Использование";
        QTest::newRow("class file that cannot be read, a path with spaces")
            << QStringList{"--lang", "en", "--grade", "a b.pdf", "--class", "/nonexistent/класс с пробелом.conf"} << 1
            << "/nonexistent/класс с пробелом.conf";
    }
    void sameAsTheGradingCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, errorHas);
        const QProcessEnvironment env = quietEnvironment();
        const Run direct = run(QStringLiteral(ORVEL_GRADE_PROGRAM), arguments, env);
        const Run handed = run(QStringLiteral(ORVEL_PROGRAM), arguments, env);
        QCOMPARE(direct.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(direct.err).contains(errorHas), direct.err.constData());
        QCOMPARE(handed.exitCode, direct.exitCode);
        QCOMPARE(handed.err, direct.err);
    }

    // A program copied away from its grading command does not look for one
    // on PATH: it says it cannot start it and ends as a shell would.
    void neverThroughPath()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString alone = dir.filePath(QStringLiteral("OrvelProject"));
        QVERIFY(QFile::copy(QStringLiteral(ORVEL_PROGRAM), alone));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bin")));
        QFile decoy(dir.filePath(QStringLiteral("bin/orvel-grade")));
        QVERIFY(decoy.open(QIODevice::WriteOnly));
        decoy.write("#!/bin/sh\nexit 42\n");
        decoy.close();
        QVERIFY(decoy.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        QProcessEnvironment env = quietEnvironment();
        env.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
        const Run handed = run(alone, {"--lang", "en", "--grade", "x.pdf"}, env);
        QCOMPARE(handed.exitCode, 127);
        QVERIFY2(handed.err.contains("orvel-grade") && handed.err.contains("cannot be started"), handed.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestGradeHandoff)
#include "test_grade_handoff.moc"
