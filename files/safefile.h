// Files someone else may have shaped: a path is written only when it names a
// regular file or nothing yet (never a link, folder, pipe or device), and
// whole or not at all; small files are read without following a link and
// without waiting on a pipe.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace orvel::ui {

// What a path holds, looked at without following a link.
enum class PathKind { Missing, Regular, Other };
PathKind pathKind(const QString &path);

// Why a path that holds anything but a regular file is not written to
// (Russian, or its translation), as saveWhole says it.
QString notRegularFileText();

// Writes `path` through `write`: into a new file in the same folder, which
// replaces the old one only when every write succeeded and `write` returned
// true; otherwise the old file stays as it was and no new file is left. A
// path that holds anything but a regular file is refused before anything is
// opened. Returns an empty string on success, else why it failed (Russian).
QString saveWhole(const QString &path, const std::function<bool(QIODevice *)> &write);

// The bytes of a regular file of at most `maxBytes`; nothing for a missing
// file, a link, anything but a regular file, a larger file or a read error.
std::optional<QByteArray> readSmallFile(const QString &path, qint64 maxBytes);

} // namespace orvel::ui
