/*
 * Builds the manual window's tool bar and the actions behind it. The constructor goes from left to
 * right, making its actions through command, except the find action, which has no button. command
 * puts an action on the bar and on the window, sets up its button and appends it to order_, so the
 * order of the calls is also the keyboard order. The actions do nothing by themselves here: the
 * window connects to their signals.
 */
#include "manual/manualtoolbar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace orvel::manual {

namespace {

// The theme's icon, else the style's.
QIcon themeIcon(const QWidget *w, const char *name, QStyle::StandardPixmap fallback)
{
    // fromTheme gives a null icon where there is no icon theme or it lacks the name.
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (icon.isNull())
        icon = (w ? w->style() : QApplication::style())->standardIcon(fallback);
    return icon;
}

void addSpacing(QToolBar *bar, int width)
{
    auto *gap = new QWidget(bar);
    gap->setFixedWidth(width);
    bar->addWidget(gap);
}

} // namespace

ManualToolBar::ManualToolBar(QWidget *window) : QToolBar(window), window_(window)
{
    setObjectName(QStringLiteral("manualToolBar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setIconSize(QSize(16, 16));

    back = command("manualBack", tr("Назад"), tr("Назад (Alt+←)"), {QKeySequence::Back},
                   themeIcon(window, "go-previous", QStyle::SP_ArrowBack));
    forward = command("manualForward", tr("Вперёд"), tr("Вперёд (Alt+→)"),
                      {QKeySequence::Forward}, themeIcon(window, "go-next", QStyle::SP_ArrowForward));
    addSpacing(this, 8);

    auto *findLabel = new QLabel(tr("&Найти:"), this);
    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("manualFindEdit"));
    findEdit->setClearButtonEnabled(true);
    findEdit->setPlaceholderText(tr("текст (Ctrl+F)"));
    findEdit->setMinimumWidth(120);
    findEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    findLabel->setBuddy(findEdit);
    addWidget(findLabel);
    addWidget(findEdit);
    // command records buttons only, so the field is entered by hand, and at this point, to come
    // before the two find buttons.
    order_ << findEdit;
    find = new QAction(tr("Найти"), window);
    find->setObjectName(QStringLiteral("manualFindAction"));
    find->setShortcuts(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    // An action's shortcut works only while the action belongs to a widget; with no button on the
    // bar, the window has to hold it.
    window->addAction(find);
    findPrevious = command("manualFindPrevious", QStringLiteral("▲"), tr("Найти предыдущее (Shift+F3)"),
                           {QKeySequence::FindPrevious});
    findNext = command("manualFindNext", QStringLiteral("▼"), tr("Найти далее (F3)"),
                       {QKeySequence::FindNext});
    addSpacing(this, 8);

    zoomOut = command("manualZoomOut", QStringLiteral("−"), tr("Уменьшить (Ctrl+−)"),
                      {QKeySequence::ZoomOut});
    zoomReset = command("manualZoomReset", QStringLiteral("100 %"), tr("Исходный размер (Ctrl+0)"),
                        {QKeySequence(Qt::CTRL | Qt::Key_0)});
    // On many keyboards plus is Shift and the equals key, so Ctrl with the bare key is accepted
    // too.
    zoomIn = command("manualZoomIn", QStringLiteral("+"), tr("Увеличить (Ctrl++)"),
                     {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // The widest zoom text sets the button's width once: the bar does not
    // move as the zoom changes.
    if (QToolButton *button = buttonOf(zoomReset)) {
        // sizeHint follows the current text, so the widest one is set just for measuring, and the
        // width of one more digit is added as slack.
        zoomReset->setText(QStringLiteral("300 %"));
        button->setFixedWidth(button->sizeHint().width() + button->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        zoomReset->setText(QStringLiteral("100 %"));
    }
    addSpacing(this, 8);

    // There is no fallback icon from the style here: without a theme icon the button shows its
    // word.
    print = command("manualPrint", tr("Печать"), tr("Печать (Ctrl+P)"),
                    {QKeySequence::Print}, QIcon::fromTheme(QStringLiteral("document-print")));
    exportPdf = command("manualExportPdf", QStringLiteral("PDF"), tr("Сохранить в PDF (Ctrl+Shift+S)"),
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    // Takes up spare width together with the find field and keeps the close button at the right
    // end.
    auto *stretch = new QWidget(this);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(stretch);
    close = command("manualClose", tr("Закрыть"), tr("Закрыть (Esc)"),
                    {QKeySequence(Qt::Key_Escape)});
}

QAction *ManualToolBar::command(const char *name, const QString &text, const QString &tip,
                                const QList<QKeySequence> &keys, const QIcon &icon)
{
    auto *action = new QAction(text, window_);
    // The action and its button get different names: "manualBack" is the button,
    // "manualBackAction" the action.
    action->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    action->setToolTip(tip);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!icon.isNull())
        action->setIcon(icon);
    addAction(action);
    // Held by the window as well, so the keys do not depend on the bar being shown.
    window_->addAction(action);
    // Looked up only after addAction, because the bar makes the button there.
    if (QToolButton *button = buttonOf(action)) {
        button->setObjectName(QString::fromLatin1(name));
        // Buttons that a tool bar makes take no focus by themselves; without this Tab would pass
        // them by.
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoRaise(true);
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        order_ << button;
    }
    return action;
}

QToolButton *ManualToolBar::buttonOf(QAction *action) const
{
    // Null for an action that is not on the bar or whose widget is no tool button.
    return qobject_cast<QToolButton *>(widgetForAction(action));
}

void ManualToolBar::showZoom(int percent)
{
    zoomReset->setText(QStringLiteral("%1 %").arg(percent));
}

int ManualToolBar::widthForEveryButton() const
{
    // The hint counts the find field at its preferred width. With a hint of 900 and a field of 220
    // that may shrink to 120, the result is 900 - 100 = 800. The lower bound of 0 covers a field
    // whose minimum exceeds its hint.
    return sizeHint().width() - std::max(0, findEdit->sizeHint().width() - findEdit->minimumWidth());
}

QList<QWidget *> ManualToolBar::keyboardOrder() const
{
    return order_;
}

} // namespace orvel::manual
