// The program's help sign: a white question mark on a dark blue disc, drawn
// for each size it is shown at, so that it stays legible at 16 px and does
// not depend on the icon theme or the screen's palette.
#pragma once

#include <QIcon>

namespace orvel::ui {

QIcon helpIcon();

} // namespace orvel::ui
