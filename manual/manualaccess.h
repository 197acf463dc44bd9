// How the manual window is reached from the exercise: F1 in any window of the
// program and a small button in the free corner of the page control's tab
// bar. Each page opens the part of the manual that belongs to it. The
// knowledge test is closed-book: while the test page is displayed, F1 and the
// button only say so, and the manual window is hidden as soon as the test
// page is reached. The manual window is its owner's: a request builds it
// if it is not built yet.
#pragma once

#include "core/page.h"
#include "widgets/cornerbuttons.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QTabWidget;
class QToolButton;
class QWidget;
class ManualWindow;

namespace orvel::ui {

class Announcer;
class Prompts;

// The manual window as its owner keeps it: `window` builds it now if it is
// not built yet, `built` gives it only if it is (null otherwise).
struct ManualSource {
    std::function<ManualWindow &()> window;
    std::function<ManualWindow *()> built;
};

// The part of the manual for a page of the main window. keep: the manual
// opens as it was left (title page).
struct ManualPlace {
    int document = 0;
    QString anchor;
    bool keep = false;
    bool closed = false; // the test page
};
ManualPlace manualPlaceForPage(Page page);

// Opens the manual at the displayed page's part, and closes it for the test.
class ManualAccess : public QObject {
    Q_OBJECT

public:
    // The corner button's tip, and the notice while the manual is closed.
    static QString buttonTip();
    static QString closedTip();
    // The corner button that asks for the manual.
    static CornerButtonLook buttonLook();

    // Asked for by F1 and `button` (whose tip follows the page), starting
    // from the page `current`; the notice is alerted through `announcer`,
    // and errors are shown by `prompts`. Belongs to the page control and
    // must go before `manual`, `announcer` and `prompts` do.
    ManualAccess(ManualSource manual, QTabWidget *pages, QToolButton *button, Page current,
                 const Announcer &announcer, const Prompts &prompts);
    ~ManualAccess() override;

    // F1 or the corner button.
    void request();
    // The main window displays `page` now.
    void pageChanged(Page page);

private:
    void showNotice();

    ManualSource manual_;
    const Announcer &announcer_;
    const Prompts &prompts_;
    QTabWidget *pages_;
    QToolButton *button_;
    QPointer<QLabel> notice_;
    QTimer noticeTimer_;
    Page current_;
    bool opened_ = false; // the manual was opened for current_ already
};

} // namespace orvel::ui
