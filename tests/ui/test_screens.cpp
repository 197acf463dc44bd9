// The lab on small and scaled screens: every window of the program opens
// wholly within the screen's available area at the usual scale factors (the
// main window's pages then scroll inside it), and after an input error box the
// error window is on top again and the entry that failed is selected.
#include "textfit.h"
#include "uitest.h"

#include "app/windowset.h"
#include "manual/manualwindow.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

const char *const kChildVariable = "ORVEL_SCREENS_CHILD";

// The top-level windows on screen whose frame leaves the available area,
// as "name frame available".
QStringList framesOffScreen()
{
    QStringList off;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->screen())
            continue;
        const QRect available = w->screen()->availableGeometry();
        if (!available.contains(w->frameGeometry()))
            off << QStringLiteral("%1 %2,%3 %4x%5 in %6x%7")
                       .arg(w->objectName())
                       .arg(w->frameGeometry().x())
                       .arg(w->frameGeometry().y())
                       .arg(w->frameGeometry().width())
                       .arg(w->frameGeometry().height())
                       .arg(available.width())
                       .arg(available.height());
    }
    return off;
}

// The matrix page of a = 4, N = 4, M = 17 (forward row 1 13 16 4, inverse
// row 1 4 16 13).
void openMatrixPage()
{
    uitest::openParameterPage();
    uitest::pressParameters("4", "4", "17");
    QCOMPARE(uitest::currentPage(), QString("TabSheet3"));
}

} // namespace

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Each scale factor needs a program of its own: this test runs itself
    // once per factor, and the run below checks the windows there.
    void framesWithinTheScreen_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::newRow("100 %") << "1";
        QTest::newRow("150 %") << "1.5";
        QTest::newRow("200 %") << "2";
    }
    void framesWithinTheScreen()
    {
        if (qEnvironmentVariableIsSet(kChildVariable))
            QSKIP("the run at one scale factor");
        QFETCH(QString, factor);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVariable, "1");
        env.insert("QT_SCALE_FACTOR", factor);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"everyWindowOnScreen"});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : ScreensTest::everyWindowOnScreen()"), output.constData());
    }

    // Every window the lab opens, the main window with the power series
    // beside it, the error window, the graph and the manual, lies wholly
    // within the available area; the main window's pages scroll where the
    // window had to be made smaller than designed.
    void everyWindowOnScreen()
    {
        if (!qEnvironmentVariableIsSet(kChildVariable))
            QSKIP("run by framesWithinTheScreen at each scale factor");
        uitest::Program program;
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        openMatrixPage();
        QVERIFY(TableForm->isVisible());
        ErrorForm->AddLine("x");
        ErrorForm->ShowWindow();
        GraphForm->ShowWindow();
        uitest::windows().manual().openAt(1);
        QTest::qWait(600); // the windows are looked at again once framed
        const QStringList off = framesOffScreen();
        QVERIFY2(off.isEmpty(), qPrintable(off.join(", ")));

        const QRect available = Form1->screen()->availableGeometry();
        auto *scroll = uitest::control<QScrollArea>(Form1, "designedScroll");
        const bool fits = available.width() >= 642 && available.height() >= 485;
        QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0 || scroll->verticalScrollBar()->maximum() > 0, !fits);
        // A control that takes the keyboard comes into view.
        QWidget *check = uitest::widget("Button3");
        QVERIFY(uitest::activate(Form1));
        check->setFocus(Qt::TabFocusReason);
        const QRect seen = QRect(check->mapTo(scroll->viewport(), QPoint(0, 0)), check->size());
        QVERIFY(scroll->viewport()->rect().contains(seen));
    }

    // A window placed beyond the screen, or larger than it, is brought
    // within it when shown.
    void windowsHeldToTheScreen()
    {
        uitest::Program program;
        const QRect available = Form1->screen()->availableGeometry();
        GraphForm->move(available.right() - 50, available.bottom() - 20);
        GraphForm->resize(available.width() + 300, 200);
        GraphForm->ShowWindow();
        QTest::qWait(50);
        QVERIFY(available.contains(GraphForm->frameGeometry()));
        // The chart shrank with the window.
        QWidget *chart = uitest::control<QWidget>(GraphForm, "Chart1");
        QVERIFY(GraphForm->rect().contains(QRect(chart->pos(), chart->size())));
    }

    // The matrix page's repro: one wrong forward cell and a typo in an inverse
    // cell. The typo ends the check with the error box; once the box is
    // closed (which activates the main window again), the error window with
    // the wrong cell's line is the active window and the typo's cell is
    // selected, with the keyboard, in the main window.
    void errorWindowOnTopAfterAnInputError()
    {
        uitest::Program program;
        openMatrixPage();
        program.afterBox = [] { uitest::activate(Form1); };
        uitest::typeRow(uitest::grid("StringGrid2"), 1, 1, {"1", "13", "65474", "4"});
        uitest::typeRow(uitest::grid("StringGrid3"), 1, 1, {"1", "4", "4O96", "13"});
        QVERIFY(uitest::activate(Form1));
        uitest::click("Button3");
        program.afterBox = nullptr;

        QCOMPARE(program.boxes, QStringList{"'4O96' is not a valid integer value."});
        QCOMPARE(ErrorForm->Lines(), QStringList{"Неверно задан 2-й элемент матрицы прямого ТЧП"});
        QVERIFY(ErrorForm->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(ErrorForm));
        StringGrid *inverse = uitest::grid("StringGrid3");
        QCOMPARE(Form1->focusWidget(), inverse);
        QCOMPARE(inverse->currentRow(), 1);
        QCOMPARE(inverse->currentColumn(), 3);
        // OK gives the keyboard back to that cell.
        QTest::keyClick(ErrorForm, Qt::Key_Return);
        QVERIFY(!ErrorForm->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(QApplication::focusWidget(), inverse);
    }

    // Every entry grid at N = 16 with five-digit values: each value whole,
    // the heading row and the data row in view with no vertical scrolling,
    // and the row heading (where the grid has one) still in view when the
    // last cell is scrolled to, where the page gives the row no room to
    // stand whole. With three-digit values the forward row's grid takes the
    // free width beside it and nothing scrolls sideways.
    void entryGridsAtSixteen_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("firstCol");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("sideways");
        // The forward row, S(n) and the product take the page's free width
        // (at a smaller font step); the inverse row beside its button and
        // h(n) beside S(n) have no room for five digits and scroll.
        QTest::newRow("StringGrid2, five digits") << "StringGrid2" << 1 << "-99999" << false;
        QTest::newRow("StringGrid3, five digits") << "StringGrid3" << 1 << "-99999" << true;
        for (const char *name : {"StringGrid4", "StringGrid6"})
            QTest::addRow("%s, five digits", name) << name << 0 << "-99999" << false;
        QTest::newRow("StringGrid10, five digits") << "StringGrid10" << 0 << "-99999" << true;
        QTest::newRow("StringGrid2, three digits") << "StringGrid2" << 1 << "-99" << false;
        QTest::newRow("StringGrid2, three digits unsigned") << "StringGrid2" << 1 << "255" << false;
    }
    void entryGridsAtSixteen()
    {
        QFETCH(QString, grid);
        QFETCH(int, firstCol);
        QFETCH(QString, value);
        QFETCH(bool, sideways);
        uitest::Program program;
        uitest::openParameterPage();
        uitest::pressParameters("2", "16", "257");
        QCOMPARE(uitest::currentPage(), QString("TabSheet3"));
        StringGrid *g = uitest::grid(qPrintable(grid));
        if (firstCol == 0)
            uitest::showPage("TabSheet4");
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QStringList cells;
        for (int c = 0; c < 16; ++c)
            cells << (c % 2 ? value.mid(value.startsWith('-') ? 1 : 0) : value);
        uitest::typeRow(g, 1, firstCol, cells);
        QCoreApplication::processEvents();

        QCOMPARE(uitest::cutCells(g), QStringList{});
        QCOMPARE(g->verticalScrollBar()->maximum(), 0);
        QCOMPARE(g->rowViewportPosition(0), 0);
        QVERIFY(g->rowViewportPosition(1) + g->rowHeight(1) <= g->viewport()->height());
        QCOMPARE(g->horizontalScrollBar()->maximum() > 0, sideways);
        if (!sideways) {
            QVERIFY(g->width() > 433); // it took the room beside it
            QVERIFY(g->geometry().right() < g->parentWidget()->width());
            return;
        }
        g->setFocus();
        g->setCurrentCell(1, firstCol + 15);
        QVERIFY(g->horizontalScrollBar()->value() > 0);
        if (firstCol > 0) {
            // The row heading stays at the left; the last cell is beside it.
            QVERIFY(g->columnViewportPosition(firstCol + 15) >= g->columnWidth(0));
            QVERIFY(g->columnViewportPosition(firstCol + 15) + g->columnWidth(firstCol + 15)
                    <= g->viewport()->width());
            // Back to the first cell: it is not left under the heading.
            QTest::keyClick(g, Qt::Key_Home);
            QCOMPARE(g->currentColumn(), firstCol);
            QVERIFY(g->columnViewportPosition(firstCol) >= g->columnWidth(0));
        }
    }

    // An error box for a field selects the field's whole text, so that a
    // trailing space shows; an error box with no lines listed leaves the
    // error window alone.
    void failingFieldSelected_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("field");
        QTest::newRow("a with a trailing space") << "2 " << "4" << "5" << "ComboBox2";
        QTest::newRow("N empty") << "2" << "" << "5" << "ComboBox1";
        QTest::newRow("M a letter") << "2" << "4" << "5x" << "Edit1";
    }
    void failingFieldSelected()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(QString, field);
        uitest::Program program;
        uitest::openParameterPage();
        QVERIFY(uitest::activate(Form1));
        uitest::pressParameters(a, n, m);
        QCOMPARE(program.boxes.size(), 1);
        QWidget *failed = uitest::widget(qPrintable(field));
        QCOMPARE(QApplication::focusWidget(), failed);
        auto *line = qobject_cast<QLineEdit *>(failed);
        if (auto *box = qobject_cast<QComboBox *>(failed))
            line = box->lineEdit();
        QVERIFY(line);
        QCOMPARE(line->selectedText(), line->text());
        QVERIFY(!ErrorForm->isVisible());
    }
};

QTEST_MAIN(ScreensTest)
#include "test_screens.moc"
