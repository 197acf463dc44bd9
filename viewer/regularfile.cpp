#include "viewer/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace orvel::ui {

namespace {

// True when path (which exists) resolves, links followed, to a place inside
// folder (a canonical path).
bool insideFolder(const QString &path, const QString &folder)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && !folder.isEmpty() && canonical.startsWith(folder + QLatin1Char('/'));
}

} // namespace

// The file is opened without blocking, so a pipe or a device never stalls
// the window, and checked as opened, so nothing is read from anything but a
// regular file.
ReadResult readRegularFile(const QString &path, const QString &folder,
                           const std::function<qint64(const QByteArray &head)> &limitFor)
{
    ReadResult r;
    struct stat followed {};
    if (::stat(QFile::encodeName(path).constData(), &followed) != 0 && errno == ELOOP) {
        r.status = ReadStatus::Loop;
        return r;
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        r.status = ReadStatus::Missing;
        return r;
    }
    if (!insideFolder(path, folder)) {
        r.status = info.exists() ? ReadStatus::Outside : ReadStatus::Missing;
        return r;
    }
    const QByteArray native = QFile::encodeName(info.canonicalFilePath());
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        r.status = ReadStatus::Unreadable;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = ReadStatus::NotRegular;
        return r;
    }
    r.size = st.st_size;
    char head[8] = {};
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    r.limit = limitFor(QByteArray(head, got > 0 ? static_cast<int>(got) : 0));
    if (r.size > r.limit) {
        ::close(fd);
        r.status = ReadStatus::TooLarge;
        return r;
    }
    // The file may still grow while it is read: never read past the limit.
    r.bytes.resize(static_cast<qsizetype>(r.size));
    qint64 done = 0;
    while (done < r.size) {
        const ssize_t n = ::read(fd, r.bytes.data() + done, static_cast<size_t>(r.size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    r.bytes.truncate(static_cast<qsizetype>(done));
    return r;
}

ReadResult readRegularFile(const QString &path, const QString &folder, qint64 limit)
{
    return readRegularFile(path, folder, [limit](const QByteArray &) { return limit; });
}

QString canonicalFolderOf(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

} // namespace orvel::ui
