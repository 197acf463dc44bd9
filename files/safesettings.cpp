#include "files/safesettings.h"

#include "files/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

namespace orvel::ui {

namespace {

// The values of INI text, parsed by QSettings from a private copy: QSettings
// itself never opens the user's file.
std::optional<QVariantMap> parseIni(const QByteArray &bytes)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString copy = dir.filePath(QStringLiteral("settings.conf"));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return std::nullopt;
    out.close();
    QSettings settings(copy, QSettings::IniFormat);
    QVariantMap values;
    for (const QString &key : settings.allKeys()) {
        if (!key.isEmpty())
            values.insert(key, settings.value(key));
    }
    return values;
}

// The INI text of `values`, written by QSettings into a private copy.
std::optional<QByteArray> formatIni(const QVariantMap &values)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString copy = dir.filePath(QStringLiteral("settings.conf"));
    {
        QSettings settings(copy, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return std::nullopt;
    }
    // QSettings writes no file at all for no values.
    if (values.isEmpty() && !QFileInfo::exists(copy))
        return QByteArray();
    return readSmallFile(copy, SafeSettings::kMaxBytes);
}

// True when the folder of file is a link: settings are never read or
// written through a linked folder, which may lead anywhere.
bool folderIsLink(const QString &file)
{
    struct stat st {};
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    return ::lstat(folder.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The values of the file as it is now: empty when missing; nothing when it
// cannot be used.
std::optional<QVariantMap> readValues(const QString &file)
{
    if (folderIsLink(file))
        return std::nullopt;
    switch (pathKind(file)) {
    case PathKind::Missing:
        return QVariantMap();
    case PathKind::Other:
        return std::nullopt;
    case PathKind::Regular:
        break;
    }
    const std::optional<QByteArray> bytes = readSmallFile(file, SafeSettings::kMaxBytes);
    if (!bytes)
        return std::nullopt;
    return parseIni(*bytes);
}

} // namespace

QString SafeSettings::userFile(const QString &organization, const QString &application)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(folder).filePath(organization + QLatin1Char('/') + application + QStringLiteral(".conf"));
}

SafeSettings::SafeSettings(QString file) : file_(std::move(file))
{
    const std::optional<QVariantMap> values = readValues(file_);
    usable_ = values.has_value();
    if (values)
        values_ = *values;
}

QVariant SafeSettings::value(const QString &key, const QVariant &fallback) const
{
    return values_.value(key, fallback);
}

void SafeSettings::setValue(const QString &key, const QVariant &value)
{
    values_.insert(key, value);
    changes_.insert(key, value);
}

bool SafeSettings::save()
{
    if (!usable_ || file_.isEmpty())
        return false;
    if (changes_.isEmpty())
        return true;
    // The lock QSettings takes beside the file. Anything there but a regular
    // file (or nothing) could hold the lock forever or block its reading: the
    // settings are given up instead.
    const QString lockPath = file_ + QStringLiteral(".lock");
    if (pathKind(lockPath) == PathKind::Other)
        return false;
    const QFileInfo info(file_);
    if (folderIsLink(file_) || !QDir().mkpath(info.absolutePath()) || folderIsLink(file_))
        return false;
    QLockFile lock(lockPath);
    if (!lock.tryLock(kLockWaitMs))
        return false;
    std::optional<QVariantMap> current = readValues(file_);
    if (!current)
        return false;
    for (auto it = changes_.cbegin(); it != changes_.cend(); ++it) {
        if (it.value().isValid())
            current->insert(it.key(), it.value());
        else
            current->remove(it.key());
    }
    const std::optional<QByteArray> bytes = formatIni(*current);
    if (!bytes)
        return false;
    const QString error = saveWhole(file_, [&](QIODevice *out) { return out->write(*bytes) == bytes->size(); });
    if (!error.isEmpty())
        return false;
    values_ = *current;
    changes_.clear();
    return true;
}

} // namespace orvel::ui
