#include "widgets/windowkeys.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace orvel::ui {

namespace {

// The title-bar close button of a secondary window hides it; a window that
// had the keyboard hands it back to its home window.
class FocusReturn : public QObject {
public:
    FocusReturn(QWidget *window, QWidget *home) : QObject(window), window_(window), home_(home)
    {
        window->installEventFilter(this);
    }

    QWidget *home() const { return home_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Close)
            returnKeyboard(window_);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *window_;
    QPointer<QWidget> home_;
};

} // namespace

void announce(QWidget *source)
{
    if (!source)
        return;
    QAccessibleEvent alert(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void Announcer::announce(QWidget *source) const
{
    if (!source)
        return;
    orvel::ui::announce(source);
    if (observer_)
        observer_(source);
}

void returnKeyboard(QWidget *window)
{
    if (!window)
        return;
    QWidget *home = nullptr;
    for (QObject *child : window->children()) {
        if (const auto *focusReturn = dynamic_cast<const FocusReturn *>(child))
            home = focusReturn->home();
    }
    // Asked before the window hides: hiding takes the activation away at once.
    if (window->isActiveWindow() && home && home != window && home->isVisible())
        home->activateWindow();
}

void hideSecondaryWindow(QWidget *window)
{
    if (!window)
        return;
    returnKeyboard(window);
    window->hide();
}

void focusFirstControl(QWidget *page)
{
    QWidget *window = page ? page->window() : nullptr;
    if (!window || window == page)
        return;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            // Arrive as Tab arrives (an edit box selects its text, a grid
            // starts at its first cell), also where the page control has
            // already moved the focus here on its own. A cell editor closed
            // by the move may have taken the focus back into its grid.
            if (w->hasFocus())
                w->clearFocus();
            w->setFocus(Qt::TabFocusReason);
            QWidget *now = QApplication::focusWidget();
            if (window->isActiveWindow() && now != w && !w->isAncestorOf(now))
                w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void closeByEscape(QWidget *window, QWidget *home)
{
    if (!window)
        return;
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("closeByEscape"));
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window] { hideSecondaryWindow(window); });
    new FocusReturn(window, home);
}

} // namespace orvel::ui
