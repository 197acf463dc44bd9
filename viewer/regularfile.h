// Reading a file a document names, without trusting it: only a regular file
// that resolves (links followed) to a place inside a given folder, opened
// without blocking, and never more than a size limit.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace orvel::ui {

// Loop: a link that leads back to itself (directly or through others).
enum class ReadStatus { Ok, Missing, Unreadable, Loop, NotRegular, Outside, TooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    QByteArray bytes;
    qint64 size = 0;  // size of the file as opened
    qint64 limit = 0; // the limit it was held to
};

// Reads the regular file at path inside folder (a canonical path), at most
// the limit limitFor gives from the file's first bytes (a Word file may be
// larger than a web page). A pipe or a device never stalls the caller and
// is never read from.
ReadResult readRegularFile(const QString &path, const QString &folder,
                           const std::function<qint64(const QByteArray &head)> &limitFor);
ReadResult readRegularFile(const QString &path, const QString &folder, qint64 limit);

// The canonical folder of the file at path (empty when it does not exist).
QString canonicalFolderOf(const QString &path);

} // namespace orvel::ui
