// The free corner of the page control's tab bar holds the program's own small
// buttons (manual, report): they sit beside the one visible tab and leave the
// designed page layouts untouched.
#pragma once

class QAbstractButton;
class QTabWidget;

namespace orvel::ui {

// Appends a button to the top-right corner of the page control, creating the
// corner strip (object name "cornerButtons") on first use.
void addCornerButton(QTabWidget *pages, QAbstractButton *button);

} // namespace orvel::ui
