#include "files/safefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel::ui {

QString notRegularFileText()
{
    return QCoreApplication::translate(
        "SafeFile", "по этому пути не обычный файл (ссылка, папка, канал или устройство)");
}

PathKind pathKind(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

QString saveWhole(const QString &path, const std::function<bool(QIODevice *)> &write)
{
    if (path.isEmpty())
        return QCoreApplication::translate("SafeFile", "не указано имя файла");
    if (pathKind(path) == PathKind::Other)
        return notRegularFileText();
    QSaveFile file(path);
    // Never truncate the old file in place when the folder takes no new file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("SafeFile", "нельзя создать файл в этой папке");
    if (!write(&file) || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit();
        return QCoreApplication::translate("SafeFile", "запись не удалась (нет места на диске?)");
    }
    // The path may have been replaced while the new file was written.
    if (pathKind(path) == PathKind::Other) {
        file.cancelWriting();
        file.commit();
        return notRegularFileText();
    }
    if (!file.commit())
        return QCoreApplication::translate("SafeFile", "запись не удалась (нет места на диске?)");
    return {};
}

std::optional<QByteArray> readSmallFile(const QString &path, qint64 maxBytes)
{
    // No link followed, and no wait for a writer should the path be a pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<QByteArray> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
        QByteArray bytes;
        bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype got = 0;
        bool failed = false;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        // A file that grew past the limit while it was read is refused too.
        if (!failed && got <= maxBytes) {
            bytes.truncate(got);
            result = bytes;
        }
    }
    ::close(fd);
    return result;
}

} // namespace orvel::ui
