/*
 * Probes candidate folders on disk in order of preference; the list is rebuilt on each call, so a
 * changed current folder counts at once.
 */
#include "files/documentfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvel::ui {

QString firstFolderHolding(const QStringList &folders, const QStringList &files)
{
    for (const QString &folder : folders) {
        // QDir would take an empty name as the current folder, and returning it would read as
        // nothing found.
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString &file : files) {
            if (QFileInfo(dir.filePath(file)).isFile())
                return folder;
        }
    }
    return {};
}

QStringList documentFolders()
{
    QStringList folders{QDir::currentPath()};
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Cleaned as text, /usr/bin/../share becomes /usr/share, so removeDuplicates can match it.
    if (!programFolder.isEmpty())
        folders << QDir::cleanPath(programFolder + QStringLiteral("/../") + QStringLiteral(ORVEL_RELATIVE_DATA_DIR));
    folders << QStringLiteral(ORVEL_INSTALLED_DATA_DIR);
    folders.removeDuplicates();
    return folders;
}

QString documentFolder(const QStringList &files)
{
    const QString found = firstFolderHolding(documentFolders(), files);
    return found.isEmpty() ? QDir::currentPath() : found;
}

} // namespace orvel::ui
