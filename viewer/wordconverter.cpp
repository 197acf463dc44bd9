#include "viewer/wordconverter.h"

#include "viewer/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace orvel::ui {

namespace {

QString resolveProgram(const QString &program)
{
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// --- Converter lifecycle --------------------------------------------------

// A pipe whose write end only this program holds. A watcher process in each
// converter's process group waits on the read end; when the program ends in
// any way (even SIGKILL), the write end closes and the watcher ends the group.
int g_lifeline[2] = {-1, -1};

bool lifelineReady()
{
    if (g_lifeline[0] >= 0)
        return true;
    return ::pipe2(g_lifeline, O_CLOEXEC) == 0;
}

void wakeWatcher(int)
{
}

// Runs in the watcher: a child of the converter, in its process group.
[[noreturn]] void runWatcher(int lifelineRead, pid_t converter)
{
    sigset_t usr1;
    ::sigemptyset(&usr1);
    ::sigaddset(&usr1, SIGUSR1);
    ::sigprocmask(SIG_BLOCK, &usr1, nullptr);
    struct sigaction sa {};
    sa.sa_handler = wakeWatcher;
    ::sigemptyset(&sa.sa_mask);
    ::sigaction(SIGUSR1, &sa, nullptr);
    // The converter's end (a normal finish, or any kill) wakes the watcher too.
    ::prctl(PR_SET_PDEATHSIG, SIGUSR1);
    if (::getppid() == converter) {
        if (lifelineRead != 3) {
            ::dup2(lifelineRead, 3);
            lifelineRead = 3;
        }
        if (::close_range(4, ~0U, 0) != 0) {
            for (int fd = 4; fd < 1024; ++fd)
                ::close(fd);
        }
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            if (null > 2 && null != lifelineRead)
                ::close(null);
        }
        sigset_t none;
        ::sigemptyset(&none);
        struct pollfd p {};
        p.fd = lifelineRead;
        p.events = POLLIN;
        while (::ppoll(&p, 1, nullptr, &none) < 0 && errno != EINTR) {
        }
    }
    ::kill(0, SIGKILL);
    ::_exit(0);
}

} // namespace

WordConverter::WordConverter(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { fail(Outcome::TimedOut); });
}

WordConverter::~WordConverter()
{
    stop();
}

void WordConverter::setProgram(const QString &program)
{
    program_ = program;
}

QString WordConverter::programName() const
{
    return QFileInfo(program_).fileName();
}

void WordConverter::setTimeout(int msec)
{
    timeoutMs_ = msec;
}

int WordConverter::timeout() const
{
    return timeoutMs_;
}

void WordConverter::setLimits(const orvel::doc::Limits &limits)
{
    limits_ = limits;
}

bool WordConverter::isRunning() const
{
    return process_ != nullptr;
}

QString WordConverter::folder() const
{
    return workDir_ ? workDir_->path() : QString();
}

WordConverter::Outcome WordConverter::start(const QByteArray &bytes)
{
    stop();
    const QString program = resolveProgram(program_);
    if (program.isEmpty())
        return Outcome::NoProgram;
    // A TMPDIR that does not exist reads as an empty temporary path: no
    // folder then, rather than one at the root of the file system.
    if (QDir::tempPath().isEmpty())
        return Outcome::NoFolder;
    workDir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + folderPrefix() +
                                               QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    const QString dir = workDir_->path();
    // The converter reads a copy with a plain name, so that spaces, Cyrillic
    // letters or a leading dash in the real name never reach its arguments;
    // the copy is the bytes already checked, not the file read again.
    QFile copy(dir + QStringLiteral("/input.doc"));
    if (!workDir_->isValid() || !lifelineReady() || !copy.open(QIODevice::WriteOnly) ||
        copy.write(bytes) != bytes.size() || !copy.flush()) {
        copy.close();
        workDir_.reset();
        return Outcome::NoFolder;
    }
    copy.close();

    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments({QStringLiteral("--charset=utf-8"), QStringLiteral("--targetdir=") + dir,
                            QStringLiteral("input.doc"), QStringLiteral("output.html")});
    process_->setWorkingDirectory(dir);
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    const pid_t parent = ::getpid();
    const int lifelineRead = g_lifeline[0];
    // In the child before the converter starts: a process group of its own
    // (wvHtml is a script that runs wvWare), killed with the program, and a
    // watcher that ends the whole group when the program goes away.
    process_->setChildProcessModifier([parent, lifelineRead] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        const pid_t converter = ::getpid();
        if (::fork() == 0)
            runWatcher(lifelineRead, converter);
    });
    connect(process_, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) { processFinished(exitCode, status != QProcess::NormalExit); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(Outcome::NoProgram);
    });
    timer_.start(timeoutMs_);
    process_->start();
    return Outcome::Running;
}

void WordConverter::processFinished(int exitCode, bool crashed)
{
    if (crashed || exitCode != 0 || !workDir_) {
        fail(Outcome::Failed);
        return;
    }
    Result result = collect();
    stop();
    emit finished(result);
}

// The page and the pictures beside it, read from the temporary folder like
// any untrusted file; the pictures are kept in memory, since the folder goes
// away now.
WordConverter::Result WordConverter::collect() const
{
    Result result;
    const QDir dir(workDir_->path());
    const QString canonicalDir = QFileInfo(dir.path()).canonicalFilePath();
    const auto htmlLimit = static_cast<qint64>(limits_.maxHtmlBytes);
    const ReadResult output = readRegularFile(dir.filePath(QStringLiteral("output.html")), canonicalDir, htmlLimit);
    if (output.status == ReadStatus::TooLarge) {
        result.outcome = Outcome::TooLarge;
        result.size = output.size;
        result.limit = htmlLimit;
        return result;
    }
    if (output.status != ReadStatus::Ok || output.bytes.trimmed().isEmpty())
        return result; // Failed

    qint64 total = 0;
    const auto imageLimit = static_cast<qint64>(limits_.maxImageBytes);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        const QString name = info.fileName();
        if (name == QLatin1String("input.doc") || name == QLatin1String("output.html"))
            continue;
        const ReadResult image = readRegularFile(info.filePath(), canonicalDir, imageLimit);
        if (image.status != ReadStatus::Ok)
            continue;
        total += image.bytes.size();
        if (total > static_cast<qint64>(limits_.maxImagesTotalBytes))
            break;
        result.images.insert(name, image.bytes);
    }

    // Pictures named by their full path in the temporary folder become
    // plain names, as the folder goes away.
    result.html = output.bytes;
    for (const QString &folder : {dir.path(), canonicalDir})
        result.html.replace(QFile::encodeName(folder) + '/', QByteArray());
    result.outcome = Outcome::Converted;
    return result;
}

void WordConverter::fail(Outcome outcome)
{
    stop();
    Result result;
    result.outcome = outcome;
    emit finished(result);
}

void WordConverter::stop()
{
    timer_.stop();
    if (process_) {
        QProcess *process = process_;
        process_ = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            // The whole group: the converter, the programs it started and
            // its watcher.
            const qint64 pid = process->processId();
            if (pid > 0)
                ::kill(static_cast<pid_t>(-pid), SIGKILL);
            process->kill();
            process->waitForFinished(2000);
        }
        process->deleteLater();
    }
    workDir_.reset();
}

QString WordConverter::folderPrefix()
{
    return QStringLiteral("orvelproject-convert-");
}

void WordConverter::removeStaleFolders()
{
    const QString prefix = folderPrefix();
    // The names are compared as they are: a name filter would have Qt build
    // and compile a regular expression, and load its engine, at every start.
    QDirIterator it(QDir::tempPath(), QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (!entry.fileName().startsWith(prefix) || entry.isSymLink() || !entry.isDir() || entry.ownerId() != ::geteuid())
            continue;
        // <prefix><pid>-XXXXXX: the folder of a program that still runs stays.
        const QString rest = entry.fileName().mid(prefix.size());
        bool ok = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (ok && pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            continue;
        QDir(entry.filePath()).removeRecursively();
    }
}


} // namespace orvel::ui
