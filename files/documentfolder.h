// Where the program's documents are read from: the current folder, as a lab
// computer sets the program up, and otherwise the folder the documents are
// installed to, so that an installed program started from any folder (a
// terminal in the home folder, a file manager) still finds them.
#pragma once

#include <QString>
#include <QStringList>

namespace orvel::ui {

// The first of `folders` that holds at least one of `files` as a regular
// file; an empty string when none does. Empty folder names are skipped.
QString firstFolderHolding(const QStringList &folders, const QStringList &files);

// The folders looked in, in order: the current folder, the installed data
// folder beside the program's own folder (.../bin/../share/orvelproject),
// and the data folder the program was built for.
QStringList documentFolders();

// The folder of the documents named `files`: the first of documentFolders()
// that holds one of them, or the current folder when none does (the panes
// then say which file is missing there).
QString documentFolder(const QStringList &files);

} // namespace orvel::ui
