/*
 * Puts small tool buttons into one shared strip at the top right of a tab widget, and makes
 * shortcuts for a window. Both addCornerButton overloads take a bare button from newCornerButton,
 * set its look, and only then call fitStrip, since the strip's size depends on what its buttons
 * show.
 */
#include "widgets/cornerbuttons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

namespace orvel::ui {

namespace {

QToolButton *newCornerButton(QTabWidget *pages, const QString &objectName)
{
    // The tab widget itself remembers the strip: null here means the first button, otherwise the
    // new one joins the existing row.
    QWidget *strip = pages->cornerWidget(Qt::TopRightCorner);
    if (!strip) {
        strip = new QWidget(pages);
        strip->setObjectName(QStringLiteral("cornerButtons"));
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 2, 0);
        row->setSpacing(2);
        pages->setCornerWidget(strip, Qt::TopRightCorner);
    }
    auto *button = new QToolButton(strip);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    strip->layout()->addWidget(button);
    return button;
}

void fitStrip(QToolButton *button)
{
    QWidget *strip = button->parentWidget();
    strip->adjustSize();
    // A child created under an already visible parent stays hidden until it is shown explicitly.
    strip->show();
}

} // namespace

QToolButton *addCornerButton(QTabWidget *pages, const QString &objectName, const CornerButtonLook &look)
{
    QToolButton *button = newCornerButton(pages, objectName);
    // The keyboard's way is the command's shortcut; the button stays out of
    // the pages' Tab order.
    button->setFocusPolicy(Qt::NoFocus);
    button->setText(look.text);
    button->setIcon(look.icon);
    button->setToolButtonStyle(look.icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    button->setToolTip(look.toolTip);
    button->setAccessibleName(look.accessibleName);
    fitStrip(button);
    return button;
}

QToolButton *addCornerButton(QTabWidget *pages, const QString &objectName, QAction *action)
{
    QToolButton *button = newCornerButton(pages, objectName);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    fitStrip(button);
    return button;
}

QShortcut *addShortcut(QWidget *window, const QString &objectName, const QKeySequence &keys,
                       Qt::ShortcutContext context)
{
    // `window` is the shortcut's parent and deletes it, so callers need not.
    auto *shortcut = new QShortcut(keys, window);
    shortcut->setObjectName(objectName);
    shortcut->setContext(context);
    return shortcut;
}

} // namespace orvel::ui
