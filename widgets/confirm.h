// A question the program asks before a step that cannot be undone: go on, or
// stay where one is. Staying is the default answer (Enter and Esc give it),
// so that a hurried key press never takes the step. Tests replace the
// presenter so that nothing blocks on the modal box.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvel::ui {

struct Question {
    QString text;
    QString goOn; // the button that takes the step
    QString stay; // the default button
};

// Answers true to go on.
using QuestionPresenter = std::function<bool(const Question &question)>;
QuestionPresenter setQuestionPresenter(QuestionPresenter presenter);

// Asks `question` in a modal box over `parent`; true when the user chose to
// go on.
bool askToGoOn(QWidget *parent, const Question &question);

} // namespace orvel::ui
