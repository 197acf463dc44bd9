// Keeps the program's fixed colours readable on any palette. Colours the
// windows take from the system (backgrounds, window text, grid cells) follow
// the palette by themselves; the fixed ones are checked against the ground
// they stand on and, where a dark palette would swallow them, moved along
// their own hue just far enough to read:
//
// - the maroon caption of the walkthrough page (Memo2, red 128) on its page;
// - the red message list of the error window on the window colour (where
//   that colour is dark: on a light ground the designed red stays);
// - the graph's black line series and the axis texts on the chart's window
//   colour.
//
// The designed colours are kept wherever they already reach the contrast
// (all of them on the usual light palettes). Applied again whenever the
// application's palette changes.
#pragma once

#include <QColor>

class TErrorForm;
class TForm1;
class TGraphForm;

namespace orvel::ui {

// The designed colours.
inline const QColor kMaroon{128, 0, 0};
inline const QColor kErrorRed{255, 0, 0};

// Applies the rules above to the windows, now and whenever the palette
// changes; called once per set of windows.
void keepReadable(TForm1 &main, TErrorForm &error, TGraphForm &graph);

} // namespace orvel::ui
