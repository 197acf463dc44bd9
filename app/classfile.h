// The class settings file: found in the system's configuration folders (or
// named with --class), read as untrusted (a regular file, not through a link,
// never waiting on a pipe, at most 64 KB), and written fresh with a random
// class key by --new-class.
#pragma once

#include "core/classsettings.h"
#include "core/language.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvel::app {

// The system's configuration folders: the XDG ones other than the user's own
// (a student's file must not switch class mode on or off).
QStringList systemConfigFolders();
// The first OrvelProject/class.conf that exists in the folders; empty when none.
QString systemClassFile(const QStringList &folders);

// The value of --class FILE (or --class=FILE), or of --new-class FILE; empty
// when the option is not given.
QString optionValue(const QStringList &arguments, const QString &option);

struct ClassFileRead {
    std::optional<ClassSettings> settings;
    QString message; // why the file was not taken, naming it and the line
    QByteArray text;  // the file as read, for the sections other readers keep there
};
ClassFileRead readClassFile(const QString &path, Language lang);

// Writes a fresh class file with a random key: never over an existing file
// or through a link, readable by its owner only. Empty on success, else why.
QString writeNewClassFile(const QString &path, Language lang);

} // namespace orvel::app
