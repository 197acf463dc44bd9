// The program's modal error box: its title, and the message cut to a box of
// sane size. The windows show it through their Prompts (widgets/prompts.h).
#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace orvel::ui {

// Title of the error box: the program's name.
inline constexpr const char *kProgramName = "OrvelProject";

// The text that the error box shows for `text`: the text itself, or, when
// it is too long or has too many lines for a box of sane size, its
// beginning and its end joined by "…".
QString errorBoxText(const QString &text);
// The modal error box for `text` (full stop included), as the program shows
// it.
std::unique_ptr<QMessageBox> makeErrorBox(const QString &text, QWidget *parent);

} // namespace orvel::ui
