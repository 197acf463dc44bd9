// What a screen reader needs from the program's windows, and what a dark or
// high-contrast desktop needs: called once, after the four windows exist.
//
// - Every control a student reads or types into gets an accessible name:
//   the caption that stands for it on its page (its label, or the memo that
//   says what goes into a grid), kept up to date when a handler rewrites
//   that caption; document panes, instruction memos and the secondary
//   windows' controls are named after their page or window.
// - The tab pages are named by their tab captions; the walkthrough page's
//   instruction memo is that page's description; the graph's values are
//   the graph's description (the diagram's own text equivalent is kept by
//   its canvas).
// - The fixed colours keep readable on the current palette (see
//   readability.h); the window icons carry a double-size picture.
// - The keyboard reaches everything: Enter presses a focused button of the
//   main window as Space does, and Tab leaves every memo. (The windows'
//   shortcuts, Esc of the secondary windows among them, are wired by the
//   owner of the windows.)
#pragma once

class QWidget;
class TErrorForm;
class TForm1;
class TGraphForm;
class TTableForm;

namespace orvel::ui {

void makeAccessible(TForm1 &main, TErrorForm &error, TTableForm &table, TGraphForm &graph);

} // namespace orvel::ui
