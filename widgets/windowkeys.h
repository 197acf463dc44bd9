// Keyboard and screen-reader helpers for a program's windows, knowing
// nothing of what the windows show: the first control of a page taking the
// keyboard, secondary windows that Esc hides and that hand the keyboard back
// to their home window, and alerts to screen readers.
#pragma once

#include <functional>

class QWidget;

namespace orvel::ui {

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

// The alerts of one program's windows: each is announced, and the owner of
// the windows may watch them all, also where no screen reader listens and
// Qt sends no events (the tests).
class Announcer {
public:
    using Observer = std::function<void(QWidget *source)>;

    void announce(QWidget *source) const;
    // Null for none.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    Observer observer_;
};

// Esc hides the secondary window `window` by hideSecondaryWindow, and its
// title-bar close button gives the keyboard back as well; the keyboard goes
// back to `home` (the main window).
void closeByEscape(QWidget *window, QWidget *home);

} // namespace orvel::ui
