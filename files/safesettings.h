// Settings kept in the user's settings file (the INI file QSettings uses for
// the organisation and application) without trusting the file: it is read
// only when it is a small regular file, never through a link and never
// waiting on a pipe; written only over a regular file or a new name, whole or
// not at all, and never waiting long on another program's lock. When the
// file is unusable the program goes on with its defaults.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace orvel::ui {

class SafeSettings {
public:
    // The settings file of `application` by `organization` in the user's
    // configuration folder (XDG_CONFIG_HOME, else ~/.config).
    static QString userFile(const QString &organization, const QString &application);

    // Reads the file now; a file that is missing or unusable reads as empty.
    explicit SafeSettings(QString file);

    QString file() const { return file_; }
    // False when the path holds something else than a regular file (or
    // nothing): values read as their defaults and save() writes nothing.
    bool usable() const { return usable_; }

    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const;
    // Remembered until save(); an invalid QVariant removes the key.
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key) { setValue(key, QVariant()); }

    // Writes the values set since reading into the file, keeping the keys
    // others wrote there meanwhile. False when nothing could be written: the
    // path or its lock is not a regular file, another program holds the lock,
    // or a write failed (the old file then stays as it was).
    bool save();

    // The largest settings file read; a larger one reads as empty.
    static constexpr qint64 kMaxBytes = 256 * 1024;
    // How long save() waits for another program's lock.
    static constexpr int kLockWaitMs = 200;

private:
    QString file_;
    bool usable_ = true;
    QVariantMap values_;
    QVariantMap changes_;
};

} // namespace orvel::ui
