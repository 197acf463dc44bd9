// Every event handler body runs inside runGuarded: a conversion or division
// error raised by the core ends the handler where it happened (what it did
// before stays) and is shown in the program's modal error box. No exception
// ever crosses a Qt frame.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace orvel::ui {

// Title of the error box: the program's name.
inline constexpr const char *kProgramName = "OrvelProject";

// Shows the message (a full stop is appended) in the error box. Tests replace
// the presenter so that nothing blocks on the modal box.
using ErrorBoxPresenter = std::function<void(const QString &text)>;
ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter presenter);
void showErrorBox(const QString &message);

// The text that the error box shows for `text`: the text itself, or, when
// it is too long or has too many lines for a box of sane size, its
// beginning and its end joined by "…".
QString errorBoxText(const QString &text);
// The modal error box for `text` (full stop included), as the default
// presenter shows it.
std::unique_ptr<QMessageBox> makeErrorBox(const QString &text, QWidget *parent);

void runGuarded(const std::function<void()> &body);
// As above; when the body ended with an error, `afterBox` runs once the error
// box is closed (to show the student where the error is).
void runGuarded(const std::function<void()> &body, const std::function<void()> &afterBox);

} // namespace orvel::ui
