// The displayed page changes only through the pages' own "Далее" buttons:
// whatever the keyboard, the mouse wheel, clicks on the tab bar or
// accessibility tools send, the page stays. A double click on a "Далее"
// button presses only that button, never the next page's one at the same
// place.
#include "app/windowset.h"
#include "manual/manualwindow.h"
#include "uitest.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

QTabWidget *pages()
{
    return uitest::control<QTabWidget>(Form1, "PageControl1");
}

const QStringList kPageOrder{"TabSheet8", "TabSheet7", "TabSheet1", "TabSheet2",
                             "TabSheet3", "TabSheet4", "TabSheet6", "TabSheet5"};

void activateMainWindow()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void addPages()
{
    QTest::addColumn<QString>("sheet");
    for (const QString &sheet : kPageOrder)
        QTest::newRow(qPrintable(sheet)) << sheet;
}

// The displayed page is `sheet` and its tab is the only visible one.
#define VERIFY_DISPLAYED(sheet)                                                                                    \
    do {                                                                                                           \
        QCOMPARE(uitest::currentPage(), sheet);                                                                    \
        QCOMPARE(uitest::visibleTabs(), QStringList{sheet});                                                       \
        QVERIFY(uitest::widget(qPrintable(sheet))->isVisible());                                                   \
    } while (false)

struct Key {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Key kKeys[] = {
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
    {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    {"Ctrl+Shift+Tab as Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier},
    {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier},
    {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"PgDown", Qt::Key_PageDown, Qt::NoModifier},
    {"PgUp", Qt::Key_PageUp, Qt::NoModifier},
};

} // namespace

class PageGateTest : public QObject {
    Q_OBJECT

private slots:
    // Ctrl+Tab twice on the title page used to open the
    // parameter page without the knowledge test.
    void ctrlTabOnTitlePage()
    {
        uitest::Program program;
        activateMainWindow();
        uitest::widget("Button13")->setFocus();
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        VERIFY_DISPLAYED(QString("TabSheet8"));
    }

    // Every page-changing key, sent to the focused widget of the page and to
    // the focused tab bar, several times over: the page stays.
    void keysNeverChangeThePage_data() { addPages(); }
    void keysNeverChangeThePage()
    {
        QFETCH(QString, sheet);
        uitest::Program program;
        QVERIFY(uitest::showPage(sheet));
        VERIFY_DISPLAYED(sheet);
        activateMainWindow();
        QSignalSpy changes(pages(), &QTabWidget::currentChanged);
        for (const Key &k : kKeys) {
            for (QWidget *target : {static_cast<QWidget *>(uitest::widget(qPrintable(sheet))),
                                    static_cast<QWidget *>(pages()->tabBar())}) {
                target->setFocus();
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
                QVERIFY2(uitest::currentPage() == sheet, k.name);
            }
        }
        VERIFY_DISPLAYED(sheet);
        QCOMPARE(changes.count(), 0);
        QVERIFY(program.boxes.isEmpty());
    }

    // Keys on the focused controls of a page: the focus moves through the
    // page with Tab as usual, and Ctrl+Tab from each control changes nothing.
    void ctrlTabFromEveryControl_data() { addPages(); }
    void ctrlTabFromEveryControl()
    {
        QFETCH(QString, sheet);
        uitest::Program program;
        QVERIFY(uitest::showPage(sheet));
        activateMainWindow();
        for (QWidget *w : uitest::widget(qPrintable(sheet))->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
                continue;
            w->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
            QVERIFY2(uitest::currentPage() == sheet, qPrintable(w->objectName()));
        }
        VERIFY_DISPLAYED(sheet);
    }

    // Wheel turns both ways over the tab bar (on the tab and beside it) and
    // over the page itself.
    void wheelNeverChangesThePage_data() { addPages(); }
    void wheelNeverChangesThePage()
    {
        QFETCH(QString, sheet);
        uitest::Program program;
        QVERIFY(uitest::showPage(sheet));
        QTabBar *bar = pages()->tabBar();
        const int visible = pages()->indexOf(uitest::widget(qPrintable(sheet)));
        const QList<QPair<QWidget *, QPoint>> spots{
            {bar, bar->tabRect(visible).center()},
            {bar, QPoint(bar->width() - 2, bar->height() / 2)},
            {pages(), QPoint(pages()->width() - 4, bar->height() / 2)},
            {uitest::widget(qPrintable(sheet)), QPoint(4, 4)},
        };
        for (const auto &[target, pos] : spots) {
            for (const int delta : {-120, 120, -120, -120, 120, 120, 120}) {
                QWheelEvent wheel(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(target, &wheel);
                QVERIFY2(uitest::currentPage() == sheet, qPrintable(target->objectName()));
            }
        }
        VERIFY_DISPLAYED(sheet);
    }

    // Clicks along the whole tab bar.
    void tabBarClicksNeverChangeThePage_data() { addPages(); }
    void tabBarClicksNeverChangeThePage()
    {
        QFETCH(QString, sheet);
        uitest::Program program;
        QVERIFY(uitest::showPage(sheet));
        QTabBar *bar = pages()->tabBar();
        for (int x = 1; x < bar->width(); x += 20) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
            QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
        }
        VERIFY_DISPLAYED(sheet);
    }

    // Accessibility tools press tabs through the tab bar's accessible
    // children; a program may also set the index directly. Either is undone.
    void accessibilityAndDirectCallsAreUndone_data() { addPages(); }
    void accessibilityAndDirectCallsAreUndone()
    {
        QFETCH(QString, sheet);
        uitest::Program program;
        QVERIFY(uitest::showPage(sheet));
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(pages()->tabBar());
        QVERIFY(bar);
        int pressed = 0;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface *tab = bar->child(i);
            QAccessibleActionInterface *actions = tab ? tab->actionInterface() : nullptr;
            if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                continue;
            actions->doAction(QAccessibleActionInterface::pressAction());
            ++pressed;
            QVERIFY2(uitest::currentPage() == sheet, qPrintable(tab->text(QAccessible::Name)));
        }
        // Only the visible tab offers a press; the hidden ones offer none.
        QCOMPARE(pressed, 1);

        for (int i = 0; i < pages()->count(); ++i) {
            pages()->setCurrentIndex(i);
            QCOMPARE(uitest::currentPage(), sheet);
            pages()->tabBar()->setCurrentIndex(i);
            QCOMPARE(uitest::currentPage(), sheet);
            pages()->setCurrentWidget(pages()->widget(i));
            QCOMPARE(uitest::currentPage(), sheet);
        }
        VERIFY_DISPLAYED(sheet);
    }

    // The page handlers still move on, one page per press, after all of the
    // above was tried on the way.
    void sequenceStillWorksAfterAttempts()
    {
        uitest::Program program;
        activateMainWindow();
        const auto attempt = [] {
            pages()->tabBar()->setFocus();
            QTest::keyClick(pages()->tabBar(), Qt::Key_Right);
            QTest::keyClick(pages()->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
            pages()->setCurrentIndex(0);
        };
        attempt();
        uitest::click("Button13");
        VERIFY_DISPLAYED(QString("TabSheet7"));
        attempt();
        uitest::click("Button12");
        VERIFY_DISPLAYED(QString("TabSheet1"));
        attempt();
        VERIFY_DISPLAYED(QString("TabSheet1"));
    }

    // Shortcuts are not page keys: F1 (the manual) and Ctrl+S (the report)
    // still reach the program's own shortcuts with the tab bar focused.
    void shortcutsStillWork()
    {
        uitest::Program program;
        activateMainWindow();
        pages()->tabBar()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(uitest::windows().manual().isVisible());
        uitest::windows().manual().hide();
        activateMainWindow();

        // Saving itself is refused before the parameters are accepted; what
        // matters here is that the shortcut reaches the action.
        auto *report = Form1->findChild<QAction *>(QStringLiteral("reportAction"));
        QVERIFY(report);
        report->setEnabled(true);
        QSignalSpy triggered(report, &QAction::triggered);
        pages()->tabBar()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
        VERIFY_DISPLAYED(QString("TabSheet8"));
    }

    // A double click on the title page's "Далее", sent to the window so that
    // each event lands on whatever is under the pointer: the theory page
    // opens and stays, although its "Далее" sits at the same place.
    void doubleClickPressesOneButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("next");
        QTest::newRow("title page") << "Button13" << "TabSheet7";
        QTest::newRow("theory page") << "Button12" << "TabSheet1";
    }
    void doubleClickPressesOneButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, next);
        {
            uitest::Program program;
            if (button == "Button12")
                uitest::click("Button13");
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QVERIFY(QTest::qWaitForWindowExposed(Form1));
            auto *b = uitest::control<QPushButton>(Form1, qPrintable(button));
            const QPoint where = b->mapTo(Form1, b->rect().center());
            QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, where);
            VERIFY_DISPLAYED(next);
            QVERIFY(program.boxes.isEmpty());
            QVERIFY(!ErrorForm->isVisible());
        }
        // A click, then at once a double click on the button that took its
        // place, each sent to the button itself.
        {
            uitest::Program program;
            if (button == "Button12")
                uitest::click("Button13");
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(uitest::control<QPushButton>(Form1, qPrintable(button)), Qt::LeftButton);
            const QString nextButton = button == "Button13" ? "Button12" : "Button1";
            QTest::mouseDClick(uitest::control<QPushButton>(Form1, qPrintable(nextButton)), Qt::LeftButton);
            VERIFY_DISPLAYED(next);
            QVERIFY(!ErrorForm->isVisible());
        }
    }

    // Once the double-click interval has passed, the new page's "Далее"
    // takes a click as always.
    void clickAfterTheIntervalWorks()
    {
        uitest::Program program;
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        auto *title = uitest::control<QPushButton>(Form1, "Button13");
        const QPoint where = title->mapTo(Form1, title->rect().center());
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, where);
        VERIFY_DISPLAYED(QString("TabSheet7"));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, where);
        VERIFY_DISPLAYED(QString("TabSheet1"));
    }
};

QTEST_MAIN(PageGateTest)
#include "test_pagegate.moc"
