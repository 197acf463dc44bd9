// How the manual window is reached from the exercise: F1 in any window of the
// program and a small button in the free corner of the page control's tab
// bar. Each page opens the part of the manual that belongs to it. The
// knowledge test is closed-book: while the test page is displayed, F1 and the
// button only say so, and the manual window is hidden as soon as the test
// page is reached.
#pragma once

#include <QString>

class ManualWindow;
class QWidget;

namespace orvel::ui {

inline const QString kManualButtonTip = QStringLiteral("Методические указания (F1)");
inline const QString kManualClosedTip = QStringLiteral("Методические указания закрыты на время теста");

// The part of the manual for a page of the main window, by the page's object
// name. keep: the manual opens as it was left (title page).
struct ManualPlace {
    int document = 0;
    QString anchor;
    bool keep = false;
    bool closed = false; // the test page
};
ManualPlace manualPlaceForPage(const QString &pageName);

// Adds the corner button ("manualButton") and the program-wide F1 shortcut
// ("manualShortcut") to the main window and follows its page changes.
void attachManual(ManualWindow *manual, QWidget *mainWindow);

} // namespace orvel::ui
