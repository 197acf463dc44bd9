/*
 * Keeps a session's record and place as one JSON file, and reads them back only if the whole file
 * passes its checks. writeRecovery() encodes into a temporary file beside the target and renames
 * it over the old one, so a reader meets either the old contents or the new. readRecovery() goes
 * through decodeRecovery(), which has to accept exactly what encodeRecovery() produces: a change
 * to the keys, page names or version concerns both. The folder is passed to each call, and no
 * state is kept between calls.
 */
#include "app/recovery.h"

#include "core/labstate.h"
#include "files/safefile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <array>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel::app {

namespace {

const QString kFileName = QStringLiteral("recovery.json");
constexpr const char *kRecoveryFormat = "orvel-recovery";
// decodeRecovery() accepts this number alone, so raising it makes files already written
// unreadable.
constexpr int kRecoveryVersion = 1;
// The record's largest size and room for the place around it.
constexpr qsizetype kMaxRecoveryBytes = record::kMaxRecordBytes + 4096;

// The pages' names in the file, in the order of the pages.
constexpr std::array<const char *, kPageOrder.size()> kPageNames{
    "title", "theory", "test", "parameters", "matrices", "convolution", "fastTheory", "walkthrough"};

// The position in kPageOrder is the index into kPageNames, so the page must occur in kPageOrder;
// otherwise the index would be one past the end.
QString pageName(Page page)
{
    const auto at = std::find(kPageOrder.begin(), kPageOrder.end(), page);
    return QString::fromLatin1(kPageNames[static_cast<std::size_t>(at - kPageOrder.begin())]);
}

std::optional<Page> pageNamed(const QString &name)
{
    for (std::size_t i = 0; i < kPageNames.size(); ++i) {
        if (name == QLatin1String(kPageNames[i]))
            return kPageOrder[i];
    }
    return std::nullopt;
}

// The folder exists as a real folder (not a link to one) once this returns true.
bool realFolder(const QString &folder)
{
    // The result of mkpath() is not needed, since lstat() below decides whether a folder is there.
    QDir().mkpath(folder);
    struct stat st {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// write() may take only part: if 6 of 10 bytes go, the next call starts at byte 6 and asks for 4.
// A signal's interruption is retried.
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

QByteArray encodeRecovery(const record::RecordDocument &doc, const RecoveryPlace &place)
{
    // The encoded record is parsed again so that it nests in the root as an object, not as a
    // quoted string.
    const QJsonObject record = QJsonDocument::fromJson(record::encodeRecord(doc)).object();
    const QJsonObject root{{"format", kRecoveryFormat},
                           {"version", kRecoveryVersion},
                           {"page", pageName(place.page)},
                           {"checkIdx", place.checkIdx},
                           {"record", record}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<std::pair<record::RecordDocument, RecoveryPlace>> decodeRecovery(const QByteArray &bytes)
{
    const QJsonDocument json = QJsonDocument::fromJson(bytes);
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject root = json.object();
    QStringList keys = root.keys();
    keys.sort();
    // The whole key list is compared, so a missing or an additional key refuses the file. The
    // literal list has to stay in sorted order. The default of -1 makes a version that is not an
    // integer fail as well.
    if (keys != QStringList{"checkIdx", "format", "page", "record", "version"}
        || root["format"].toString() != QLatin1String(kRecoveryFormat) || root["version"].toInt(-1) != kRecoveryVersion
        || !root["record"].isObject() || !root["checkIdx"].isDouble())
        return std::nullopt;
    const std::optional<Page> page = pageNamed(root["page"].toString());
    const double checkIdx = root["checkIdx"].toDouble(-1);
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. The last comparison refuses fractions: 3.5 casts to 3 and differs. kMaxN itself
    // is accepted.
    if (!page || checkIdx < 0 || checkIdx > kMaxN || checkIdx != static_cast<int>(checkIdx))
        return std::nullopt;
    // decodeRecord() takes bytes, so the nested object is serialised again and passes the record's
    // own checks.
    record::DecodedRecord decoded =
        record::decodeRecord(QJsonDocument(root["record"].toObject()).toJson(QJsonDocument::Compact));
    if (!decoded.record)
        return std::nullopt;
    return std::make_pair(std::move(*decoded.record), RecoveryPlace{*page, static_cast<std::int32_t>(checkIdx)});
}

QString defaultRecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString recoveryPath(const QString &folder)
{
    return QDir(folder).filePath(kFileName);
}

bool writeRecovery(const QString &folder, const record::RecordDocument &doc, const RecoveryPlace &place)
{
    // An empty folder would make the path relative to the current directory.
    if (folder.isEmpty() || !realFolder(folder))
        return false;
    const QByteArray target = QFile::encodeName(recoveryPath(folder));
    // The old file, if any, is replaced only by a complete new one; a link
    // or anything but a regular file in its place is left alone.
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    // In the same folder, so that rename() stays within one file system and replaces the target in
    // one step. A leftover from an interrupted write is removed first, since O_EXCL would fail on
    // it.
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, encodeRecovery(doc, place));
    // Flushed before the rename; otherwise a crash could leave the target's name on incomplete
    // data. fsync() and close() run even when writing failed, so the descriptor is released either
    // way.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // On failure only the temporary file goes, and an earlier recovery file stays as it was.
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
    // Set before the contents are read, so a caller can tell a file that is there but unusable
    // (present, no record) from none at all.
    out.present = true;
    const std::optional<QByteArray> bytes = ui::readSmallFile(recoveryPath(folder), kMaxRecoveryBytes);
    // The place is taken only together with a record; otherwise it keeps its defaults, the title
    // page and 0.
    if (auto kept = bytes ? decodeRecovery(*bytes) : std::nullopt) {
        out.record = std::move(kept->first);
        out.place = kept->second;
    }
    return out;
}

void removeRecovery(const QString &folder)
{
    // unlink() removes a link itself, not its target. The result is ignored, so a file already
    // gone is no error.
    if (!folder.isEmpty())
        ::unlink(QFile::encodeName(recoveryPath(folder)).constData());
}

} // namespace orvel::app
