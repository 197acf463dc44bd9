#include "widgets/screenfit.h"

#include "widgets/placement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace orvel::ui {

namespace {

QMargins frameOf(const QWidget *w)
{
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The frame the window system gives `window`: its own once shown, else that
// of another window on screen (the window system draws them alike).
QMargins expectedFrame(const QWidget *window)
{
    const QMargins own = frameOf(window);
    if (!own.isNull() || window->testAttribute(Qt::WA_WState_Visible))
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible()) {
            const QMargins m = frameOf(other);
            if (!m.isNull())
                return m;
        }
    }
    return {};
}

// The property where scrollContents keeps the size the window was designed at.
constexpr char kDesignedSize[] = "orvelDesignedSize";

void fitToScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QMargins margins = expectedFrame(window);
    const QRect available = screen->availableGeometry();
    const QSize least = window->minimumSize().grownBy(margins);
    // A window's position is its frame's.
    QRect frame(window->pos(), window->size().grownBy(margins));
    const QSize designed = window->property(kDesignedSize).toSize();
    if (designed.isValid()) {
        // A window whose designed contents scroll: where one direction must
        // scroll, the other gets room for that scroll bar when the screen has
        // it, so that only one bar shows. Worked out from the designed size
        // each time, so that looking again gives the same answer.
        const QSize want = designed.grownBy(margins);
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        QSize size = want;
        if (want.height() > available.height())
            size.rwidth() += bar;
        if (want.width() > available.width())
            size.rheight() += bar;
        frame.setSize(size);
    }
    const QRect fitted = fitInside(frame, available, least);
    if (fitted.size() != window->size().grownBy(margins))
        window->resize(fitted.size().shrunkBy(margins));
    if (fitted.topLeft() != frame.topLeft())
        window->move(fitted.topLeft());
}

class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget *window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            fitToScreen(window_);
            // The frame is known once the window system has put the window
            // on screen: looked at again then, unless it was framed before.
            if (!frameOf(window_).isNull())
                return QObject::eventFilter(watched, event);
            for (const int ms : {0, 100, 400}) {
                QTimer::singleShot(ms, this, [w = window_] {
                    if (w && w->isVisible())
                        fitToScreen(w);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
};

class Shrinker : public QObject {
public:
    explicit Shrinker(QWidget *control)
        : QObject(control), control_(control), window_(control->parentWidget()), designed_(control->size())
    {
        const QSize room = window_->size();
        right_ = room.width() - control->geometry().right() - 1;
        bottom_ = room.height() - control->geometry().bottom() - 1;
        window_->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        if (!control_ || !window_)
            return;
        const QPoint at = control_->pos();
        const int w = std::max(1, std::min(designed_.width(), window_->width() - at.x() - right_));
        const int h = std::max(1, std::min(designed_.height(), window_->height() - at.y() - bottom_));
        control_->resize(w, h);
    }

    QPointer<QWidget> control_;
    QPointer<QWidget> window_;
    QSize designed_;
    int right_ = 0;
    int bottom_ = 0;
};

} // namespace

void shrinkWithWindow(QWidget *control)
{
    if (control && control->parentWidget())
        new Shrinker(control);
}

QWidget *scrollContents(QWidget *window)
{
    auto *area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("designedScroll"));
    area->setFrameShape(QFrame::NoFrame);
    // The scroll area is no Tab stop of its own; the controls on it are.
    area->setFocusPolicy(Qt::NoFocus);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("designedArea"));
    panel->setFixedSize(window->size());
    for (QObject *child : window->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w == area || w->isWindow())
            continue;
        const bool hidden = w->isHidden();
        const QRect at = w->geometry();
        w->setParent(panel);
        w->setGeometry(at);
        w->setVisible(!hidden);
    }
    area->setWidget(panel);
    window->setProperty(kDesignedSize, window->size());

    auto *fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);

    // A control that takes the keyboard comes into view, however it got it.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, panel](QWidget *, QWidget *now) {
        if (now && panel->isAncestorOf(now) && area->isVisible())
            area->ensureWidgetVisible(now, 8, 8);
    });
    return panel;
}

void keepWithinScreen(QWidget *window)
{
    new ScreenKeeper(window);
}

void fitWithinScreen(QWidget *window)
{
    fitToScreen(window);
}

QMargins windowFrame(const QWidget *window)
{
    return expectedFrame(window);
}

} // namespace orvel::ui
