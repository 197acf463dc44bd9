// The program's modal prompts: the error box and the question before a step
// that cannot be undone. The owner of the windows creates one Prompts and
// hands it to every window that runs guarded handlers or asks questions;
// tests give it presenters of their own so that nothing blocks on a modal
// box.
//
// Every event handler body runs inside runGuarded: a conversion or division
// error raised by the core ends the handler where it happened (what it did
// before stays) and is shown in the error box. No exception ever crosses a
// Qt frame.
#pragma once

#include "widgets/confirm.h"

#include <QString>

#include <functional>

class QWidget;

namespace orvel::ui {

// Shows the message (its full stop appended) in the error box.
using ErrorBoxPresenter = std::function<void(const QString &text)>;
// Answers true to go on.
using QuestionPresenter = std::function<bool(const Question &question)>;

class Prompts {
public:
    // What is left empty is the program's own modal box.
    explicit Prompts(ErrorBoxPresenter errorBox = {}, QuestionPresenter question = {});

    // Shows `message` with a full stop in the error box.
    void showErrorBox(const QString &message) const;
    // Asks `question` over `parent`; true when the user chose to go on.
    bool askToGoOn(QWidget *parent, const Question &question) const;

    void runGuarded(const std::function<void()> &body) const;
    // As above; when the body ended with an error, `afterBox` runs once the
    // error box is closed (to show the student where the error is).
    void runGuarded(const std::function<void()> &body, const std::function<void()> &afterBox) const;

private:
    ErrorBoxPresenter errorBox_;
    QuestionPresenter question_;
};

} // namespace orvel::ui
