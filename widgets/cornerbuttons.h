// The free corner of the page control's tab bar holds the program's own small
// buttons (manual, report, power series): they sit beside the one visible tab
// and leave the designed page layouts untouched. Each button's command has a
// shortcut of its own.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QAction;
class QShortcut;
class QTabWidget;
class QToolButton;
class QWidget;

namespace orvel::ui {

// What a corner button shows: its text stands where there is no icon.
struct CornerButtonLook {
    QString text;
    QIcon icon;
    QString toolTip;
    QString accessibleName;
};

// Appends a button named `objectName` to the top-right corner of the page
// control, creating the corner strip (object name "cornerButtons") on first
// use. The button is flat and takes no focus: the keyboard's way is the
// command's shortcut.
QToolButton *addCornerButton(QTabWidget *pages, const QString &objectName, const CornerButtonLook &look);
// As above, for a button that stands for `action` (its text, icon, tip and
// enabled state, shown as an icon); it is a Tab stop as tool buttons are.
QToolButton *addCornerButton(QTabWidget *pages, const QString &objectName, QAction *action);

// The shortcut `keys` of `window` for one command, named `objectName`, in
// `context` (the window alone, or the whole program).
QShortcut *addShortcut(QWidget *window, const QString &objectName, const QKeySequence &keys,
                       Qt::ShortcutContext context);

} // namespace orvel::ui
