// Start-up builds every control with its window and leaves what is costly
// (the documents, the graph's chart, the manual window) to the build queue,
// which builds it after the first frame: a press before that meets every
// control it reads, and what a student or a test sees is the same whether a
// piece was built in idle turns, at once when a press needed it, or all
// before the window was shown.
#include "app/windowset.h"
#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/Table.h"
#include "manual/manualwindow.h"
#include "viewer/documentpane.h"
#include "report/reportsaver.h"
#include "widgets/confirm.h"
#include "widgets/stringgrid.h"

#include "designedpresses.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <memory>

namespace {

// A control the page's design names (not the toolkit's own parts of it,
// such as a grid's scroll bars or a combo box's text field).
bool isDesigned(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Everything observable about a page's designed controls, in creation order,
// and the Tab order of its focusable ones.
QStringList describePage(QWidget *sheet)
{
    QStringList lines;
    for (QWidget *w : sheet->findChildren<QWidget *>()) {
        if (!isDesigned(w))
            continue;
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
        else if (auto *grid = qobject_cast<QTableWidget *>(w))
            text = QStringLiteral("%1 columns, %2 rows").arg(grid->columnCount()).arg(grid->rowCount());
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
        if (sheet->isAncestorOf(w) && isDesigned(w) && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
    }
    lines << u"tab order: "_qs + order.join(u' ');
    return lines;
}

// A page's control (the test's answers included) that follows one of the
// page control's corner buttons in the main window's Tab order; none when
// the corner buttons come last, as they must.
QString controlAfterCornerButtons()
{
    const QWidget *corner = Form1->pages()->cornerWidget(Qt::TopRightCorner);
    if (!corner)
        return QStringLiteral("no corner buttons");
    bool cornerSeen = false;
    for (QWidget *w = Form1->nextInFocusChain(); w != Form1; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (corner->isAncestorOf(w)) {
            cornerSeen = true;
            continue;
        }
        for (const orvel::Page page : orvel::kPageOrder) {
            if (cornerSeen && Form1->pageWidget(page)->isAncestorOf(w))
                return QStringLiteral("%1 %2 on %3")
                    .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                         Form1->pageWidget(page)->objectName());
        }
    }
    return {};
}

QList<QStringList> describeAllPages()
{
    QList<QStringList> pages;
    for (const orvel::Page page : orvel::kPageOrder)
        pages << describePage(Form1->pageWidget(page));
    for (QWidget *window : std::initializer_list<QWidget *>{ErrorForm, TableForm, GraphForm})
        pages << describePage(window) << QStringList{window->objectName(), window->windowTitle()};
    // The main window's Tab order across the pages: the corner buttons put
    // in from outside come after every page's controls.
    QStringList order;
    for (QWidget *w = Form1->nextInFocusChain(); w != Form1; w = w->nextInFocusChain()) {
        if (isDesigned(w) && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
    }
    pages << order;
    return pages;
}

// Error boxes recorded, and questions answered with going on, by the test;
// `hooks` hands them to the windows, which must go before the presenters.
struct Presenters {
    QStringList boxes;
    orvel::app::WindowSet::Hooks hooks()
    {
        orvel::app::WindowSet::Hooks hooks;
        hooks.errorBox = [this](const QString &text) { boxes << text; };
        hooks.question = [](const orvel::ui::Question &) { return true; };
        return hooks;
    }
};

// Types a = 4, N = 4, M = 17 on the parameter page.
void typeParameters()
{
    Form1->showPage(orvel::Page::Parameters);
    Form1->findChild<QComboBox *>("ComboBox2")->setCurrentText("4");
    Form1->findChild<QComboBox *>("ComboBox1")->setCurrentText("4");
    Form1->findChild<QLineEdit *>("Edit1")->setText("17");
}

// Accepts them by the page's button.
void acceptParameters()
{
    typeParameters();
    Form1->findChild<QPushButton *>("Button2")->click();
}

// The pages as a window set built before its window was shown describes
// them: the reference for the other ways of building.
// `misplaced` is controlAfterCornerButtons() there.
QList<QStringList> forcedPages(QString &misplaced)
{
    orvel::app::WindowSet windows(orvel::Language::Russian);
    windows.finishStartUp();
    Form1->show();
    QCoreApplication::processEvents();
    misplaced = controlAfterCornerButtons();
    return describeAllPages();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // The state that makes the first frame quick and the settled program
    // lean: every control is there, and the costly pieces wait in the queue
    // until the window has shown its first frame; then the queue builds the
    // documents, while the chart and the manual window wait until asked for.
    void costlyPiecesComeAfterTheFirstFrame()
    {
        orvel::app::WindowSet windows(orvel::Language::Russian);
        for (const char *name : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                                 "Button8", "Button9", "Button10", "Button11", "Button12", "Button13", "CheckBox1"})
            QVERIFY2(Form1->findChild<QAbstractButton *>(name), name);
        QCOMPARE(TableForm->grid()->columnCount(), 1000);
        QCOMPARE(TableForm->grid()->geometry(), QRect(8, 8, 657, 73));
        auto *list = ErrorForm->findChild<QPlainTextEdit *>("Memo1");
        QVERIFY(list);
        QCOMPARE(list->geometry(), QRect(8, 8, 569, 241));
        QCOMPARE(list->accessibleName(), ErrorForm->windowTitle());
        QCOMPARE(TableForm->grid()->accessibleName(), TableForm->windowTitle());
        // The documents are named, not read; the chart and the manual
        // window are not built.
        auto *theory = Form1->findChild<DocumentPane *>("WebBrowser2");
        QVERIFY(theory);
        for (DocumentPane *pane : Form1->findChildren<DocumentPane *>())
            QVERIFY2(pane->isLoadPending(), qPrintable(pane->objectName()));
        QVERIFY(!GraphForm->chart().built());
        QVERIFY(!GraphForm->findChild<QChartView *>());
        QVERIFY(!windows.manualBuilt());
        QVERIFY(!windows.buildQueue().settled());

        Form1->show();
        QTRY_VERIFY(windows.buildQueue().settled());
        QVERIFY(!theory->isLoadPending());
        QVERIFY(!theory->toPlainText().isEmpty());
        // A page not shown has its document laid out at its size, so that
        // the press that shows the page only paints it.
        QVERIFY(!theory->viewport()->testAttribute(Qt::WA_PendingResizeEvent));
        QVERIFY(!theory->isVisible());
        QVERIFY(!GraphForm->chart().built());
        QVERIFY(!GraphForm->findChild<QChartView *>());
        QVERIFY(!windows.manualBuilt());

        // Asked for, each is built whole, and the manual stays hidden until
        // it is shown.
        GraphForm->ShowWindow();
        auto *chart = GraphForm->findChild<QChartView *>("Chart1");
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->geometry(), QRect(8, 8, 673, 250));
        QCOMPARE(chart->accessibleName(), GraphForm->windowTitle());
        QVERIFY(windows.manual().isHidden());
        QVERIFY(windows.manualBuilt());
    }

    // Every designed press, and F1, Ctrl+S and Ctrl+T, before the queue
    // has had a turn: each finds its controls and does its work, and what
    // it needs of the queue's pieces is built then. Pages past the
    // parameters are reached by accepting them first, as the student does.
    void everyPressBeforeTheIdleTurns_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<orvel::Page>("page");
        QTest::addColumn<QString>("key");
        for (const uitest::DesignedPress &p : uitest::kDesignedPresses)
            QTest::newRow(p.control) << QString::fromLatin1(p.control) << p.page << QString();
        QTest::newRow("F1 on the theory page") << QString() << orvel::Page::Theory << QStringLiteral("F1");
        QTest::newRow("F1 on the walkthrough") << QString() << orvel::Page::Walkthrough << QStringLiteral("F1");
        QTest::newRow("Ctrl+S") << QString() << orvel::Page::Matrices << QStringLiteral("Ctrl+S");
        QTest::newRow("Ctrl+T") << QString() << orvel::Page::Matrices << QStringLiteral("Ctrl+T");
    }
    void everyPressBeforeTheIdleTurns()
    {
        QFETCH(QString, control);
        QFETCH(orvel::Page, page);
        QFETCH(QString, key);
        Presenters presenters;
        orvel::app::WindowSet windows(orvel::Language::Russian, {}, presenters.hooks());
        Form1->show();
        // The save's first question is answered by cancelling it.
        int asked = 0;
        orvel::ui::ReportDialogs dialogs;
        dialogs.askStudent = [&asked](QWidget *, QString &, QString &) { return ++asked, false; };
        windows.reportSaver().setDialogs(dialogs);
        if (page == orvel::Page::Parameters)
            typeParameters();
        else if (page != orvel::Page::Title && page != orvel::Page::Theory && page != orvel::Page::Test)
            acceptParameters();
        Form1->showPage(page);
        const bool tableShown = TableForm->isVisible();
        QApplication::setActiveWindow(Form1);
        QVERIFY(!windows.buildQueue().settled());
        if (!control.isEmpty()) {
            auto *button = Form1->findChild<QAbstractButton *>(control);
            QVERIFY(button);
            button->click();
        } else if (key == QLatin1String("F1")) {
            QTest::keyClick(Form1, Qt::Key_F1);
            QVERIFY(windows.manualBuilt());
            QVERIFY(windows.manual().isVisible());
        } else if (key == QLatin1String("Ctrl+T")) {
            QTest::keyClick(Form1, Qt::Key_T, Qt::ControlModifier);
            QCOMPARE(TableForm->isVisible(), !tableShown);
            QCOMPARE(TableForm->grid()->Cells(1, 1), QStringLiteral("4"));
        } else {
            QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(asked, 1);
        }
        // Cells left empty get the designed conversion message, and nothing
        // else goes wrong.
        static const QRegularExpression conversion(QStringLiteral("^'.*' is not a valid integer value\\.$"));
        for (const QString &box : presenters.boxes)
            QVERIFY2(conversion.match(box).hasMatch(), qPrintable(box));
        if (control == QLatin1String("Button6") || control == QLatin1String("Button10"))
            QVERIFY(GraphForm->chart().built());
        if (control == QLatin1String("Button13"))
            QCOMPARE(Form1->currentPage(), orvel::Page::Theory);
        if (control == QLatin1String("Button2"))
            QCOMPARE(Form1->currentPage(), orvel::Page::Matrices);
    }

    // Asked for on the test page, the manual is not built at all; asked
    // for on another page before the queue built it, it is built and opens
    // at the displayed page's part; the test page hides it again.
    void manualAskedForBeforeItIsBuilt()
    {
        const auto ask = [] { Form1->findChild<QToolButton *>("manualButton")->click(); };
        {
            orvel::app::WindowSet windows(orvel::Language::Russian);
            Form1->show();
            Form1->showPage(orvel::Page::Test);
            ask();
            QVERIFY(!windows.manualBuilt());
        }
        orvel::app::WindowSet windows(orvel::Language::Russian);
        Form1->show();
        Form1->showPage(orvel::Page::Theory);
        QVERIFY(!windows.manualBuilt());
        ask();
        QVERIFY(windows.manualBuilt());
        QVERIFY(windows.manual().isVisible());
        QCOMPARE(windows.manual().currentDocument(), int(ManualWindow::Theory));
        Form1->showPage(orvel::Page::Test);
        QVERIFY(!windows.manual().isVisible());
    }

    // A graph plotted before the queue built the chart builds it; its line
    // is described for screen readers as one plotted later is.
    void graphBeforeItsChartIsBuilt()
    {
        orvel::app::WindowSet windows(orvel::Language::Russian);
        QVERIFY(!GraphForm->chart().built());
        const std::array<std::int32_t, 3> values{4, 0, 9};
        GraphForm->Plot(values);
        QVERIFY(GraphForm->chart().built());
        QCOMPARE(GraphForm->lineSeries()->count(), 3);
        QCOMPARE(GraphForm->chartView()->accessibleDescription(), QStringLiteral("0: 4, 1: 0, 2: 9"));
        GraphForm->ShowWindow();
        QVERIFY(GraphForm->chartView()->isVisible());
    }

    // A page shown before its document's turn moves the document to the
    // front of the queue: it is read in the next turn, before the others.
    void shownPageReadsItsDocumentFirst()
    {
        orvel::app::WindowSet windows(orvel::Language::Russian);
        Form1->show();
        Form1->showPage(orvel::Page::FastTheory);
        QStringList order;
        for (DocumentPane *pane : Form1->findChildren<DocumentPane *>()) {
            QVERIFY(pane->isLoadPending());
            connect(pane, &DocumentPane::documentShown, this, [&order, pane] { order << pane->objectName(); });
        }
        QTRY_VERIFY(windows.buildQueue().settled());
        QCOMPARE(order, QStringList({"WebBrowser3", "WebBrowser2", "WebBrowser1"}));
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
        QString misplaced;
        const QList<QStringList> reference = forcedPages(misplaced);
        QCOMPARE(misplaced, QString());
        Presenters presenters;
        orvel::app::WindowSet windows(orvel::Language::Russian, {}, presenters.hooks());
        Form1->show();
        if (!idle) {
            // Before any idle turn: the presses that show the theory and
            // test pages, then the rest of the queue at once.
            for (const char *name : {"Button13", "Button12"})
                Form1->findChild<QPushButton *>(name)->click();
            windows.finishStartUp();
        }
        QTRY_VERIFY(windows.buildQueue().settled());
        // The graph's chart waits for its first request: asked for now, it
        // is the same as one built any other way.
        QVERIFY(GraphForm->chartView());
        QCOMPARE(controlAfterCornerButtons(), QString());
        const QList<QStringList> pages = describeAllPages();
        QCOMPARE(pages.size(), reference.size());
        for (int i = 0; i < pages.size(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (at < orvel::kPageOrder.size() && orvel::kPageOrder[at] == orvel::Page::Test)
                continue; // its five questions are drawn at random
            QCOMPARE(pages[i], reference[i]);
        }
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
