/*
 * Opens the manual at the section that suits the current page, and keeps it closed during the
 * test. pageChanged records the page and adjusts the button's tip, the window and the notice;
 * request acts on that record. `opened_` remembers whether the manual was already asked for on
 * this page, so a second request returns to where the reader was.
 */
#include "manual/manualaccess.h"

#include "widgets/prompts.h"
#include "widgets/helpicon.h"
#include "widgets/windowkeys.h"
#include "manual/manualwindow.h"

#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace orvel::ui {

// Title has no section of its own and leaves the switch for the last return, which keeps the
// manual where it stands. A page without a case would end there too.
ManualPlace manualPlaceForPage(Page page)
{
    switch (page) {
    case Page::Test:
        return {ManualWindow::Theory, QString(), false, true};
    case Page::Theory:
        return {ManualWindow::Theory, QString(), false, false};
    case Page::Parameters:
        return {ManualWindow::Theory, QStringLiteral("parameters"), false, false};
    case Page::Matrices:
        return {ManualWindow::Theory, QStringLiteral("matrices"), false, false};
    case Page::Convolution:
        return {ManualWindow::Theory, QStringLiteral("convolution"), false, false};
    case Page::FastTheory:
        return {ManualWindow::FastTransform, QString(), false, false};
    case Page::Walkthrough:
        return {ManualWindow::FastTransform, QStringLiteral("walkthrough"), false, false};
    case Page::Title:
        break;
    }
    return {ManualWindow::Theory, QString(), true, false};
}

QString ManualAccess::buttonTip()
{
    return tr("Методические указания (F1)");
}

QString ManualAccess::closedTip()
{
    return tr("Методические указания закрыты на время теста");
}

CornerButtonLook ManualAccess::buttonLook()
{
    // The program's own question sign, drawn for each size, so that it reads
    // at 16 px whatever icon theme the desktop has.
    return {QStringLiteral("?"), helpIcon(), buttonTip(), tr("Методические указания")};
}

ManualAccess::ManualAccess(ManualSource manual, QTabWidget *pages, QToolButton *button, Page current,
                           const Announcer &announcer, const Prompts &prompts)
    : QObject(pages), manual_(std::move(manual)), announcer_(announcer), prompts_(prompts), pages_(pages),
      button_(button), current_(current)
{
    // A small tooltip-like note that stays for a few seconds: a real
    // tooltip would vanish with the release of the very key that asked.
    notice_ = new QLabel(closedTip(), pages, Qt::ToolTip);
    notice_->setObjectName(QStringLiteral("manualClosedNotice"));
    notice_->setForegroundRole(QPalette::ToolTipText);
    notice_->setBackgroundRole(QPalette::ToolTipBase);
    notice_->setAutoFillBackground(true);
    notice_->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice_->setMargin(4);
    noticeTimer_.setSingleShot(true);
    noticeTimer_.setInterval(4000);
    connect(&noticeTimer_, &QTimer::timeout, notice_.data(), &QWidget::hide);
    // Brings the button's tip and the window in line with the first page. It may hide the notice
    // and stop the timer, so it comes after both are set up.
    pageChanged(current);
}

ManualAccess::~ManualAccess()
{
    // The label is also a child of `pages_`; `notice_` turns null if it has gone first, and the
    // delete then does nothing.
    delete notice_;
}

void ManualAccess::request()
{
    prompts_.runGuarded([this] {
        const ManualPlace place = manualPlaceForPage(current_);
        if (place.closed) {
            // built() may give null, and then there is nothing to hide.
            if (ManualWindow *window = manual_.built())
                window->hide();
            showNotice();
            return;
        }
        ManualWindow &window = manual_.window();
        // On Matrices the first request opens "matrices"; after reading on, the next only raises
        // the window. A change to Convolution clears `opened_`, so the request there opens
        // "convolution".
        if (place.keep || opened_)
            window.showAndRaise();
        else
            window.openAt(place.document, place.anchor);
        opened_ = true;
    });
}

void ManualAccess::pageChanged(Page page)
{
    prompts_.runGuarded([this, page] {
        // Compared before `current_` is overwritten; a repeated signal for the same page keeps the
        // reader's place.
        if (page != current_)
            opened_ = false;
        current_ = page;
        const bool closed = manualPlaceForPage(page).closed;
        button_->setToolTip(closed ? closedTip() : buttonTip());
        if (closed) {
            if (ManualWindow *window = manual_.built())
                window->hide();
        } else if (notice_) {
            notice_->hide();
            noticeTimer_.stop();
        }
    });
}

void ManualAccess::showNotice()
{
    if (!notice_)
        return;
    // The width is needed for the position below, so the label is sized first.
    notice_->adjustSize();
    const QPoint corner = button_->isVisible() ? button_->mapToGlobal(QPoint(button_->width(), button_->height()))
                                               : pages_->mapToGlobal(QPoint(pages_->width(), 0));
    // Right edges aligned, 2 pixels below the button: for a corner at (800, 40) and a width of 200
    // the notice goes to (600, 42). With the button hidden, the top right corner of the pages
    // serves instead.
    notice_->move(corner - QPoint(notice_->width(), -2));
    notice_->show();
    notice_->raise();
    // A screen reader says the notice too, not only shows it.
    announcer_.announce(notice_);
    // start() restarts a running timer, so asking again gives the notice its full time.
    noticeTimer_.start();
}

} // namespace orvel::ui
