/*
 * Finds, reads and creates class settings files with plain POSIX calls, so the type and size
 * checks apply to the opened descriptor and not only to the path. A path from systemClassFile() or
 * optionValue() goes to readClassFile(), which gathers the bytes up to a limit, parses them and
 * gives back either settings with the raw text or a message. writeNewClassFile() goes the other
 * way, from a random key through its text to a newly created file. The functions share no state,
 * and failures to read or write return as text in the chosen language.
 */
#include "app/classfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel::app {

namespace {

// For faults of the file as a whole. A parse error goes to classSettingsMessage() directly, with
// what the parser reported.
QString faultMessage(ClassFault fault, const QString &path, Language lang)
{
    return QString::fromStdString(classSettingsMessage({fault, 0, {}}, path.toStdString(), lang));
}

} // namespace

QStringList systemConfigFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // standardLocations() lists the user's writable folder as well. It is removed by string
    // equality, duplicates included, and the rest keep their order of priority.
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return folders;
}

QString systemClassFile(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral("OrvelProject/class.conf"));
        struct stat st {};
        // lstat() finds a link even when its target is missing. Such an entry is chosen here and
        // then refused by readClassFile(), instead of giving way to the next folder.
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
            return path;
    }
    return {};
}

QString optionValue(const QStringList &arguments, const QString &option)
{
    // The last occurrence wins: "--class a --class=b" gives "b". An option that ends the line
    // without a value leaves the earlier value as it was.
    QString value;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == option && i + 1 < arguments.size())
            value = arguments.at(++i);
        else if (arg.startsWith(option + QLatin1Char('=')))
            value = arg.mid(option.size() + 1);
    }
    return value;
}

ClassFileRead readClassFile(const QString &path, Language lang)
{
    ClassFileRead out;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        out.message = faultMessage(ClassFault::Unreadable, path, lang);
        return out;
    }
    // Tested before the open, since merely opening a device can have effects. A link fails here
    // too, because lstat() describes the link itself.
    if (!S_ISREG(st.st_mode)) {
        out.message = faultMessage(ClassFault::NotRegular, path, lang);
        return out;
    }
    // No link followed, and a pipe put in the file's place meanwhile never
    // blocks the open.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ELOOP is how O_NOFOLLOW reports a link that took the file's place after lstat().
        out.message = faultMessage(errno == ELOOP ? ClassFault::NotRegular : ClassFault::Unreadable, path, lang);
        return out;
    }
    std::string text;
    // The default covers a failed fstat() or read(); only the other two faults are set explicitly.
    ClassFault fault = ClassFault::Unreadable;
    bool ok = ::fstat(fd, &st) == 0;
    // The path may have changed between lstat() and open(), so the type is tested again on what
    // was really opened.
    if (ok && !S_ISREG(st.st_mode)) {
        ok = false;
        fault = ClassFault::NotRegular;
    }
    if (ok && static_cast<std::size_t>(st.st_size) > kMaxClassFileBytes) {
        ok = false;
        fault = ClassFault::TooLarge;
    }
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The file can grow after fstat(), so the bytes read are counted as well. A text of
        // exactly the limit passes, and memory use exceeds it by at most one buffer.
        if (text.size() > kMaxClassFileBytes) {
            ok = false;
            fault = ClassFault::TooLarge;
        }
    }
    ::close(fd);
    if (!ok) {
        out.message = faultMessage(fault, path, lang);
        return out;
    }
    ClassSettingsResult parsed = parseClassSettings(text);
    if (parsed.error) {
        out.message = QString::fromStdString(classSettingsMessage(*parsed.error, path.toStdString(), lang));
        return out;
    }
    out.settings = std::move(parsed.settings);
    out.text = QByteArray::fromStdString(text);
    return out;
}

QString writeNewClassFile(const QString &path, Language lang)
{
    const bool en = lang == Language::English;
    std::string key(kClassKeyBytes, '\0');
    // The key is filled in 32-bit words, so kClassKeyBytes has to be a multiple of 4: a remainder
    // would stay zero.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()), key.size() / sizeof(quint32));
    const std::string text = newClassFileText(key);
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes the test for an existing file and its creation one step, so no other process
    // can slip in between.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Saved at once, because the string calls below may change errno.
        const int err = errno;
        if (err == EEXIST)
            return en ? QStringLiteral("%1 already exists; a class file is never overwritten.").arg(path)
                      : QStringLiteral("%1 уже существует; файл класса не перезаписывается.").arg(path);
        return (en ? QStringLiteral("cannot create %1: %2") : QStringLiteral("не удалось создать %1: %2"))
            .arg(path, QString::fromLocal8Bit(std::strerror(err)));
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A short write only advances done; zero or an error other than EINTR ends the loop as a
        // failure.
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    // The call stands before "&& ok" so that fsync() and close() run even after a failed write.
    // Both can report errors that write() did not.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // The partial file is removed; left there, it would make the next attempt fail with EEXIST.
    if (!ok) {
        ::unlink(native.constData());
        return en ? QStringLiteral("could not write %1 completely.").arg(path)
                  : QStringLiteral("не удалось полностью записать %1.").arg(path);
    }
    return {};
}

} // namespace orvel::app
