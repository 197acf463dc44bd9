#include "manual/manualaccess.h"

#include "widgets/cornerbuttons.h"
#include "widgets/handlerguard.h"
#include "manual/manualwindow.h"

#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace orvel::ui {

ManualPlace manualPlaceForPage(const QString &pageName)
{
    if (pageName == QLatin1String("TabSheet1"))
        return {ManualWindow::Theory, QString(), false, true};
    if (pageName == QLatin1String("TabSheet7"))
        return {ManualWindow::Theory, QString(), false, false};
    if (pageName == QLatin1String("TabSheet2"))
        return {ManualWindow::Theory, QStringLiteral("parameters"), false, false};
    if (pageName == QLatin1String("TabSheet3"))
        return {ManualWindow::Theory, QStringLiteral("matrices"), false, false};
    if (pageName == QLatin1String("TabSheet4"))
        return {ManualWindow::Theory, QStringLiteral("convolution"), false, false};
    if (pageName == QLatin1String("TabSheet6"))
        return {ManualWindow::FastTransform, QString(), false, false};
    if (pageName == QLatin1String("TabSheet5"))
        return {ManualWindow::FastTransform, QStringLiteral("walkthrough"), false, false};
    return {ManualWindow::Theory, QString(), true, false};
}

namespace {

// Follows the main window's page control on behalf of the manual window.
class ManualAccess : public QObject {
public:
    ManualAccess(ManualWindow *manual, QTabWidget *pages, QToolButton *button)
        : QObject(manual), manual_(manual), pages_(pages), button_(button)
    {
        // A small tooltip-like note that stays for a few seconds: a real
        // tooltip would vanish with the release of the very key that asked.
        notice_ = new QLabel(kManualClosedTip, pages, Qt::ToolTip);
        notice_->setObjectName(QStringLiteral("manualClosedNotice"));
        notice_->setForegroundRole(QPalette::ToolTipText);
        notice_->setBackgroundRole(QPalette::ToolTipBase);
        notice_->setAutoFillBackground(true);
        notice_->setFrameStyle(QFrame::Box | QFrame::Plain);
        notice_->setMargin(4);
        noticeTimer_.setSingleShot(true);
        noticeTimer_.setInterval(4000);
        connect(&noticeTimer_, &QTimer::timeout, notice_.data(), &QWidget::hide);
    }

    ~ManualAccess() override { delete notice_; }

    void request()
    {
        runGuarded([this] {
            QWidget *page = pages_->currentWidget();
            const QString name = page ? page->objectName() : QString();
            const ManualPlace place = manualPlaceForPage(name);
            if (place.closed) {
                manual_->hide();
                showNotice();
                return;
            }
            if (place.keep || name == lastPage_)
                manual_->showAndRaise();
            else
                manual_->openAt(place.document, place.anchor);
            lastPage_ = name;
        });
    }

    void pageChanged(int index)
    {
        runGuarded([this, index] {
            QWidget *page = pages_->widget(index);
            const bool closed = page && manualPlaceForPage(page->objectName()).closed;
            button_->setToolTip(closed ? kManualClosedTip : kManualButtonTip);
            if (closed) {
                manual_->hide();
            } else if (notice_) {
                notice_->hide();
                noticeTimer_.stop();
            }
        });
    }

private:
    void showNotice()
    {
        if (!notice_)
            return;
        notice_->adjustSize();
        const QPoint corner = button_->isVisible() ? button_->mapToGlobal(QPoint(button_->width(), button_->height()))
                                                   : pages_->mapToGlobal(QPoint(pages_->width(), 0));
        notice_->move(corner - QPoint(notice_->width(), -2));
        notice_->show();
        notice_->raise();
        noticeTimer_.start();
    }

    ManualWindow *manual_;
    QTabWidget *pages_;
    QToolButton *button_;
    QPointer<QLabel> notice_;
    QTimer noticeTimer_;
    QString lastPage_;
};

QIcon manualIcon(const QWidget *w)
{
    QIcon icon = QIcon::fromTheme(QStringLiteral("help-contents"));
    if (icon.isNull())
        icon = w->style()->standardIcon(QStyle::SP_DialogHelpButton);
    if (icon.isNull())
        icon = w->style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    return icon;
}

} // namespace

void attachManual(ManualWindow *manual, QWidget *mainWindow)
{
    auto *pages = mainWindow->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    if (!manual || !pages)
        return;

    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("manualButton"));
    button->setText(QStringLiteral("?"));
    button->setIcon(manualIcon(pages));
    button->setToolButtonStyle(button->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    // F1 is the keyboard's way in; the button stays out of the pages' designed
    // Tab order.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(kManualButtonTip);
    button->setAccessibleName(QStringLiteral("Методические указания"));
    addCornerButton(pages, button);

    auto *access = new ManualAccess(manual, pages, button);
    QObject::connect(button, &QToolButton::clicked, access, [access] { access->request(); });

    auto *shortcut = new QShortcut(QKeySequence::HelpContents, mainWindow);
    shortcut->setObjectName(QStringLiteral("manualShortcut"));
    shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(shortcut, &QShortcut::activated, access, [access] { access->request(); });

    QObject::connect(pages, &QTabWidget::currentChanged, access, [access](int index) { access->pageChanged(index); });
    access->pageChanged(pages->currentIndex());
}

} // namespace orvel::ui
