// Start-up builds the main window's later pages after the first frame: what
// a student or a test sees on each page is the same whether a page was built
// in idle turns after the window appeared, at once when a press needed it,
// or all before the window was shown.
#include "app/windowset.h"
#include "forms/OrvelUnit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Everything observable about a page's controls, in creation order, and the
// Tab order of its focusable controls.
QStringList describePage(QWidget *sheet)
{
    QStringList lines;
    for (QWidget *w : sheet->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text() + (button->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->text();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            text = memo->toPlainText() + memo->palette().color(QPalette::Text).name();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            text = group->title();
        const QRect g = w->geometry();
        lines << QStringLiteral("%1 %2 %3,%4 %5x%6 %7%8 %9 '%10'")
                     .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(w->isVisibleTo(sheet) ? u'v' : u'h')
                     .arg(w->isEnabled() ? u'e' : u'd')
                     .arg(w->accessibleName(), text);
    }
    QStringList order;
    QWidget *window = sheet->window();
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (sheet->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
    }
    lines << u"tab order: "_qs + order.join(u' ');
    return lines;
}

QList<QStringList> describeAllPages()
{
    QList<QStringList> pages;
    for (const orvel::Page page : orvel::kPageOrder)
        pages << describePage(Form1->pageWidget(page));
    return pages;
}

// The pages as a window set built before its window was shown describes
// them: the reference for the other ways of building.
QList<QStringList> forcedPages()
{
    orvel::app::WindowSet windows;
    windows.finishStartUp();
    Form1->show();
    QCoreApplication::processEvents();
    return describeAllPages();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // The state that makes the first frame quick: the window shows with
    // the later pages' controls not yet built; they come once the event
    // loop idles after the frame.
    void laterPagesComeAfterTheFirstFrame()
    {
        orvel::app::WindowSet windows;
        QVERIFY(Form1->isPageBuilt(orvel::Page::Title));
        QVERIFY(!Form1->isPageBuilt(orvel::Page::Test));
        QVERIFY(!Form1->findChild<QPushButton *>("Button1"));
        Form1->show();
        QTRY_VERIFY(Form1->allPagesBuilt());
        for (const char *name : {"Button1", "Button2", "Button3", "Button4", "Button9", "Button13"})
            QVERIFY2(Form1->findChild<QPushButton *>(name), name);
    }

    void pagesAreTheSameHoweverBuilt_data()
    {
        QTest::addColumn<bool>("idle");
        QTest::newRow("in idle turns after the first frame") << true;
        QTest::newRow("by the presses that need them") << false;
    }
    void pagesAreTheSameHoweverBuilt()
    {
        QFETCH(bool, idle);
        const QList<QStringList> reference = forcedPages();
        orvel::app::WindowSet windows;
        Form1->show();
        if (idle) {
            QTRY_VERIFY(Form1->allPagesBuilt());
        } else {
            // Before any idle turn: the title page's press shows the theory
            // page, and the walk through the pages builds each as it comes.
            for (const char *name : {"Button13", "Button12"})
                Form1->findChild<QPushButton *>(name)->click();
            QVERIFY(Form1->isPageBuilt(orvel::Page::Test));
            Form1->buildAllPages();
        }
        QCoreApplication::processEvents();
        const QList<QStringList> pages = describeAllPages();
        QCOMPARE(pages.size(), reference.size());
        for (int i = 0; i < pages.size(); ++i) {
            if (orvel::kPageOrder[static_cast<std::size_t>(i)] == orvel::Page::Test)
                continue; // its five questions are drawn at random
            QCOMPARE(pages[i], reference[i]);
        }
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
