#include "widgets/pagegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace orvel::ui {

namespace {

// Keys with which Qt's tab widget and tab bar move between tabs. Plain Tab
// and Backtab move the focus and are left alone; so are shortcuts, which
// reach their targets as shortcut events and never as key presses here.
bool switchesTabs(const QKeyEvent *key, bool onTabBar)
{
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return ctrl || (onTabBar && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab);
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return onTabBar;
    default:
        return false;
    }
}

} // namespace

PageGate::PageGate(QTabWidget *pages) : QObject(pages), pages_(pages), allowed_(pages->currentWidget())
{
    pages_->installEventFilter(this);
    pages_->tabBar()->installEventFilter(this);
    // Connected after the tab widget's own connection, so this runs once the
    // stack already shows the new page and can put the allowed one back.
    connect(pages_->tabBar(), &QTabBar::currentChanged, this, &PageGate::onCurrentChanged);
}

PageGate::Passage::Passage(PageGate &gate) : gate_(gate)
{
    ++gate_.open_;
}

PageGate::Passage::~Passage()
{
    if (--gate_.open_ == 0)
        gate_.close();
}

void PageGate::close()
{
    QWidget *now = pages_->currentWidget();
    if (now != allowed_) {
        allowed_ = now;
        changed_.start();
    }
}

void PageGate::onCurrentChanged()
{
    if (open_ > 0 || restoring_)
        return;
    if (pages_->currentWidget() == allowed_ || !allowed_)
        return;
    restoring_ = true;
    pages_->setCurrentWidget(allowed_);
    restoring_ = false;
}

void PageGate::guardPresses(QAbstractButton *button)
{
    button->installEventFilter(this);
}

bool PageGate::pageJustChanged() const
{
    return changed_.isValid() && changed_.elapsed() < QApplication::doubleClickInterval();
}

bool PageGate::eventFilter(QObject *watched, QEvent *event)
{
    if (open_ > 0)
        return false;
    const bool onTabBar = watched == pages_->tabBar();
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (watched == pages_ || onTabBar)
            return switchesTabs(static_cast<QKeyEvent *>(event), onTabBar);
        return false;
    case QEvent::Wheel:
        // Nothing on the tab bar or behind the pages uses the wheel; Qt's tab
        // bar would turn it into a change of tab.
        return watched == pages_ || onTabBar;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return watched != pages_ && !onTabBar && pageJustChanged();
    default:
        return false;
    }
}

} // namespace orvel::ui
