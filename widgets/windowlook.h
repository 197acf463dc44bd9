// The look the program's windows share: the fonts they were designed with,
// their fixed places on the screen, their title bars and what closing them
// does. Each window's constructor applies its look in one call.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPoint>

class QWidget;

namespace orvel::ui {

// The font of the windows' own texts, in pixels: the main window's serif
// text and the secondary windows' sans text.
inline constexpr int kMainFontPixels = 16;
inline constexpr int kWindowFontPixels = 11;

// "Times New Roman" at the given pixel size; a serif face where it is missing.
QFont serifFont(int pixels);
// "MS Sans Serif" at the given pixel size; a sans face where it is missing.
QFont sansFont(int pixels);

struct WindowLook {
    QPoint position;                         // top-left corner on the screen
    QFont font = sansFont(kWindowFontPixels);
    bool quitOnClose = false;                // only the main window ends the program
    bool closeButtonOnly = false;            // no minimise and maximise buttons
    bool programIcon = false;                // the program's icon in the title bar
};

// The program's icon at 32 and 64 px (the larger for screens at 150 % and
// 200 %), for every window of the program.
QIcon programIcon();

void applyWindowLook(QWidget *window, const WindowLook &look);

} // namespace orvel::ui
