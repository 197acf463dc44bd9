// A question the program asks before a step that cannot be undone: go on, or
// stay where one is. Staying is the default answer (Enter and Esc give it),
// so that a hurried key press never takes the step. The windows ask through
// their Prompts (widgets/prompts.h), which tests may answer instead.
#pragma once

#include <QString>

class QWidget;

namespace orvel::ui {

struct Question {
    QString text;
    QString goOn; // the button that takes the step
    QString stay; // the default button
};

// Asks `question` in a modal box over `parent`; true when the user chose to
// go on.
bool askInBox(QWidget *parent, const Question &question);

} // namespace orvel::ui
