// Start-up builds the main window's later pages, the secondary windows'
// contents and the manual window after the first frame: what a student or a
// test sees is the same whether a piece was built in idle turns after the
// window appeared, at once when a press needed it, or all before the window
// was shown.
#include "app/windowset.h"
#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/Table.h"
#include "manual/manualwindow.h"
#include "viewer/documentpane.h"
#include "widgets/lazyicon.h"
#include "widgets/stringgrid.h"

#include <QAbstractButton>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
    // The state that makes the first frame quick: the window shows with
    // the later pages' controls not yet built; they come once the event
    // loop idles after the frame.
    void laterPagesComeAfterTheFirstFrame()
    {
        const int iconsMade = orvel::ui::lazyIconsMade();
        orvel::app::WindowSet windows(orvel::Language::Russian);
        // No picture file is read before the window is drawn (the report
        // button's icon among them).
        QCOMPARE(orvel::ui::lazyIconsMade(), iconsMade);
        QVERIFY(Form1->isPageBuilt(orvel::Page::Title));
        for (const orvel::Page page : orvel::kPageOrder) {
            if (page != orvel::Page::Title)
                QVERIFY(!Form1->isPageBuilt(page));
        }
        QVERIFY(!Form1->findChild<QPushButton *>("Button1"));
        QVERIFY(!Form1->findChild<QTextBrowser *>());
        // The power series window is there, named and hidden, without
        // its grid of a thousand columns.
        QCOMPARE(TableForm->objectName(), QStringLiteral("TableForm"));
        QVERIFY(TableForm->isWindow());
        QVERIFY(!TableForm->isBuilt());
        QVERIFY(!TableForm->findChild<StringGrid *>());
        // So is the graph window, without its chart.
        QCOMPARE(GraphForm->objectName(), QStringLiteral("GraphForm"));
        QVERIFY(GraphForm->isWindow());
        QVERIFY(!GraphForm->isBuilt());
        QVERIFY(!GraphForm->findChild<QChartView *>());
        // The error window is there with its caption and size, without its
        // list and button.
        QCOMPARE(ErrorForm->objectName(), QStringLiteral("ErrorForm"));
        QVERIFY(ErrorForm->isWindow());
        QCOMPARE(ErrorForm->size(), QSize(585, 287));
        QVERIFY(!ErrorForm->isBuilt());
        QVERIFY(!ErrorForm->findChild<QPlainTextEdit *>());
        // The manual window is not built at all.
        QVERIFY(!windows.manualBuilt());
        QVERIFY(!Form1->findChild<QWidget *>("manualButton")->isHidden());
        Form1->show();
        // A page built in an idle turn reads its document in the next turn,
        // before the page after it is built.
        QTRY_VERIFY(Form1->isPageBuilt(orvel::Page::Theory));
        auto *theory = Form1->findChild<DocumentPane *>("WebBrowser2");
        QVERIFY(theory);
        QTRY_VERIFY(!theory->isLoadPending() || Form1->isPageBuilt(orvel::Page::Test));
        QVERIFY(!theory->isLoadPending());
        QVERIFY(!theory->toPlainText().isEmpty());
        // And lays it out at its size while the page is hidden, so that the
        // press that shows the page only paints it.
        QTRY_VERIFY(!theory->viewport()->testAttribute(Qt::WA_PendingResizeEvent));
        QVERIFY(!theory->isVisible());
        QTRY_VERIFY(Form1->allPagesBuilt());
        for (const char *name : {"Button1", "Button2", "Button3", "Button4", "Button9", "Button11", "Button12", "Button13"})
            QVERIFY2(Form1->findChild<QPushButton *>(name), name);
        QTRY_VERIFY(TableForm->isBuilt());
        auto *grid = TableForm->findChild<StringGrid *>("StringGrid1");
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), 1000);
        QCOMPARE(grid->geometry(), QRect(8, 8, 657, 73));
        QTRY_VERIFY(GraphForm->isBuilt());
        auto *chart = GraphForm->findChild<QChartView *>("Chart1");
        QVERIFY(chart);
        QCOMPARE(chart->geometry(), QRect(8, 8, 673, 250));
        QCOMPARE(chart->accessibleName(), GraphForm->windowTitle());
        QTRY_VERIFY(ErrorForm->isBuilt());
        auto *list = ErrorForm->findChild<QPlainTextEdit *>("Memo1");
        QVERIFY(list);
        QCOMPARE(list->geometry(), QRect(8, 8, 569, 241));
        QCOMPARE(list->accessibleName(), ErrorForm->windowTitle());
        QVERIFY(ErrorForm->findChild<QPushButton *>("BitBtn1"));
        QTRY_VERIFY(windows.manualBuilt());
        QVERIFY(windows.manual().isHidden());
    }

    // A check's errors before the idle turn builds the list: the window
    // shows them, read by a screen reader under its caption.
    void errorsBeforeTheListIsBuilt()
    {
        orvel::app::WindowSet windows(orvel::Language::Russian);
        QVERIFY(!ErrorForm->isBuilt());
        ErrorForm->ClearList();
        ErrorForm->AddLines({"one", "two"});
        ErrorForm->ShowWindow();
        QVERIFY(ErrorForm->isBuilt());
        QCOMPARE(ErrorForm->Lines(), QStringList({"one", "two"}));
        QVERIFY(ErrorForm->memo()->isVisible());
        QVERIFY(ErrorForm->findChild<QPushButton *>("BitBtn1")->isVisible());
        QCOMPARE(ErrorForm->memo()->accessibleName(), ErrorForm->windowTitle());
        QTest::keyClick(ErrorForm, Qt::Key_Return);
        QVERIFY(!ErrorForm->isVisible());
    }

    // Asked for before the manual window is built (its corner button here,
    // as F1 does), the manual is built and opens at the displayed page's
    // part; the test page hides it again. Asked for on the test page, it is
    // not built at all.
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

    // A power series asked for before the idle turn builds the grid for
    // it, and the window shows it.
    void powerSeriesBeforeItsGridIsBuilt()
    {
        orvel::app::WindowSet windows(orvel::Language::Russian);
        QVERIFY(!TableForm->isBuilt());
        TableForm->FillPowerSeries(3, 7);
        QVERIFY(TableForm->isBuilt());
        QCOMPARE(TableForm->grid()->Cells(2, 1), QStringLiteral("2"));
        TableForm->ShowWindow();
        QVERIFY(TableForm->grid()->isVisible());
    }

    // Parameters accepted before any idle turn: the press builds the matrix
    // page it shows, the convolution page whose grids it sizes and the
    // power series' grid it fills.
    void parametersAcceptedBeforeTheIdleTurns()
    {
        orvel::app::WindowSet windows(orvel::Language::Russian);
        Form1->show();
        Form1->showPage(orvel::Page::Parameters);
        Form1->findChild<QComboBox *>("ComboBox2")->setCurrentText("4");
        Form1->findChild<QComboBox *>("ComboBox1")->setCurrentText("4");
        Form1->findChild<QLineEdit *>("Edit1")->setText("17");
        QVERIFY(!Form1->isPageBuilt(orvel::Page::Convolution));
        Form1->findChild<QPushButton *>("Button2")->click();
        QCOMPARE(Form1->currentPage(), orvel::Page::Matrices);
        QCOMPARE(Form1->findChild<StringGrid *>("StringGrid2")->columnCount(), 5);
        QCOMPARE(Form1->findChild<StringGrid *>("StringGrid4")->columnCount(), 4);
        QCOMPARE(TableForm->grid()->Cells(1, 1), QStringLiteral("4"));
    }

    // So does a graph plotted before its idle turn; its line is described
    // for screen readers as one plotted later is.
    void graphBeforeItsChartIsBuilt()
    {
        orvel::app::WindowSet windows(orvel::Language::Russian);
        QVERIFY(!GraphForm->isBuilt());
        const std::array<std::int32_t, 3> values{4, 0, 9};
        GraphForm->Plot(values);
        QVERIFY(GraphForm->isBuilt());
        QCOMPARE(GraphForm->lineSeries()->count(), 3);
        QCOMPARE(GraphForm->chartView()->accessibleDescription(), QStringLiteral("0: 4, 1: 0, 2: 9"));
        GraphForm->ShowWindow();
        QVERIFY(GraphForm->chartView()->isVisible());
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
        orvel::app::WindowSet windows(orvel::Language::Russian);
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
        // The secondary windows' contents come in the idle turns after.
        QTRY_VERIFY(TableForm->isBuilt() && GraphForm->isBuilt());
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
