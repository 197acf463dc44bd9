#include "app/recovery.h"

#include "widgets/safefile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel::app {

namespace {

const QString kFileName = QStringLiteral("recovery.json");

// The folder exists as a real folder (not a link to one) once this returns true.
bool realFolder(const QString &folder)
{
    QDir().mkpath(folder);
    struct stat st {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString defaultRecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString recoveryPath(const QString &folder)
{
    return QDir(folder).filePath(kFileName);
}

bool writeRecovery(const QString &folder, const record::RecordDocument &doc)
{
    if (folder.isEmpty() || !realFolder(folder))
        return false;
    const QByteArray target = QFile::encodeName(recoveryPath(folder));
    // The old file, if any, is replaced only by a complete new one; a link
    // or anything but a regular file in its place is left alone.
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, record::encodeRecord(doc));
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

RecoveryRead readRecovery(const QString &folder)
{
    RecoveryRead out;
    if (folder.isEmpty())
        return out;
    const QByteArray path = QFile::encodeName(recoveryPath(folder));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return out;
    out.present = true;
    if (const std::optional<QByteArray> bytes = ui::readSmallFile(recoveryPath(folder), record::kMaxRecordBytes))
        out.record = record::decodeRecord(*bytes).record;
    return out;
}

void removeRecovery(const QString &folder)
{
    if (!folder.isEmpty())
        ::unlink(QFile::encodeName(recoveryPath(folder)).constData());
}

} // namespace orvel::app
