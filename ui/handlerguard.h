// Every event handler body runs inside runGuarded: a conversion or division
// error raised by the core ends the handler where it happened (what it did
// before stays) and is shown in the program's modal error box. No exception
// ever crosses a Qt frame.
#pragma once

#include <QString>

#include <functional>

namespace orvel::ui {

// Title of the error box: the program's name.
inline constexpr const char *kProgramName = "OrvelProject";

// Shows the message (a full stop is appended) in the error box. Tests replace
// the presenter so that nothing blocks on the modal box.
using ErrorBoxPresenter = std::function<void(const QString &text)>;
ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter presenter);
void showErrorBox(const QString &message);

void runGuarded(const std::function<void()> &body);

} // namespace orvel::ui
