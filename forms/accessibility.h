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
//   main window as Space does, Tab leaves every memo, and Esc closes the
//   graph window (the error and power series windows set up their own).
#pragma once

class QWidget;
class TErrorForm;
class TForm1;
class TGraphForm;
class TTableForm;

namespace orvel::ui {

void makeAccessible(TForm1 &main, TErrorForm &error, TTableForm &table, TGraphForm &graph);

// Gives the keyboard focus to the first control of `page` in the window's
// Tab order that is shown and takes focus by Tab, as if Tab had led there.
void focusFirstControl(QWidget *page);

// Hides the secondary window `window`; if it has the keyboard, the keyboard
// goes back to its home window (see closeByEscape).
void hideSecondaryWindow(QWidget *window);
// Hands the keyboard to the home window of `window` if `window` has it; for
// a window about to hide.
void returnKeyboard(QWidget *window);

// Alerts screen readers to `source`: an Alert event for it, whose
// description holds what is to be heard.
void announce(QWidget *source);
// Sees every announcement, also where no screen reader listens and Qt
// sends no events (the tests); null for none.
using AnnouncementObserver = void (*)(QWidget *source);
void setAnnouncementObserver(AnnouncementObserver observer);

// Esc hides the secondary window `window` by hideSecondaryWindow, and its
// title-bar close button gives the keyboard back as well; the keyboard goes
// back to `home` (the main window).
void closeByEscape(QWidget *window, QWidget *home);

} // namespace orvel::ui
