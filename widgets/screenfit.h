// Windows that fit the screen they open on, whatever its size and scale. A
// window laid out at fixed places keeps that layout: when its designed size
// does not fit the screen's available area, the window is made smaller and
// its contents scroll inside it (a layout of fixed places cannot be scaled
// without cutting texts or making them unreadable).
#pragma once

#include <QMargins>

class QWidget;

namespace orvel::ui {

// Puts the window's child widgets, at their places, on a panel of the
// window's present (designed) size inside a scroll area that fills the
// window, and gives that panel (object name "designedArea"): contents built
// later go onto it. As long as the window has its designed size nothing
// scrolls and nothing looks different; made smaller, the contents scroll,
// and a control that takes the keyboard is scrolled into view.
QWidget *scrollContents(QWidget *window);

// A window's one control (a chart, a grid that scrolls by itself) keeps its
// designed margins to the window's right and bottom edges while the window
// is smaller than designed, so that it shrinks with the window rather than
// being cut off; at the designed size or larger it keeps its designed size.
void shrinkWithWindow(QWidget *control);

// Whenever `window` is shown, and once the window system has given it its
// frame, the frame is held to the available area of the window's screen:
// moved inside it, and made smaller where it is larger.
void keepWithinScreen(QWidget *window);
// The same, once and now (a window placed from remembered settings before
// it is shown).
void fitWithinScreen(QWidget *window);
// The frame the window system gives `window`: its own once shown, else that
// of another window on screen.
QMargins windowFrame(const QWidget *window);

} // namespace orvel::ui
