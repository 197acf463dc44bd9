// The keyboard on the parameter page and in the grids: typing a value into a
// parameter combo box and pressing Enter keeps the box's list as designed,
// and Tab leaves the read-only grids instead of walking their cells, while
// the grids made for typing still move from cell to cell.
#include "uitest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>

namespace {

QStringList comboItems(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void comboListsStayAsDesigned_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("items");
        const QStringList a{"2", "4"};
        const QStringList n{"4", "5", "7", "16"};
        QTest::newRow("a: new value") << "ComboBox2" << "3" << a;
        QTest::newRow("a: listed value") << "ComboBox2" << "4" << a;
        QTest::newRow("a: text") << "ComboBox2" << "x1" << a;
        QTest::newRow("N: new value") << "ComboBox1" << "8" << n;
        QTest::newRow("N: listed value") << "ComboBox1" << "16" << n;
        QTest::newRow("N: above the cap") << "ComboBox1" << "32" << n;
    }
    void comboListsStayAsDesigned()
    {
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        QFETCH(QStringList, items);
        uitest::Program program;
        uitest::openParameterPage();
        QVERIFY(uitest::activate(Form1));
        QComboBox *box = uitest::combo(qPrintable(combo));
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        for (int round = 0; round < 3; ++round) {
            box->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
            QCOMPARE(comboItems(box), items);
            QCOMPARE(box->currentText(), typed);
        }
        QCOMPARE(uitest::currentPage(), QString("TabSheet2"));
    }

    // The grids' Tab key setting: the grids for typing move between cells,
    // the read-only ones leave.
    void tabSettingOfEveryGrid_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("movesCells");
        for (const char *name : {"StringGrid2", "StringGrid3", "StringGrid4", "StringGrid5", "StringGrid6",
                                 "StringGrid8", "StringGrid10"})
            QTest::newRow(name) << name << true;
        for (const char *name : {"StringGrid1", "StringGrid7", "StringGrid9", "StringGrid11"})
            QTest::newRow(name) << name << false;
    }
    void tabSettingOfEveryGrid()
    {
        QFETCH(QString, grid);
        QFETCH(bool, movesCells);
        uitest::Program program;
        QCOMPARE(uitest::grid(qPrintable(grid))->tabKeyNavigation(), movesCells);
    }

    // On the matrix page, with the full matrices revealed: Tab in either
    // read-only grid takes the focus to the next control and leaves the
    // grid's current cell where it was; Tab in the typed row moves on a cell.
    void tabLeavesReadOnlyMatrixGrids_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::newRow("forward matrix") << "StringGrid1";
        QTest::newRow("negative residues") << "StringGrid9";
    }
    void tabLeavesReadOnlyMatrixGrids()
    {
        QFETCH(QString, grid);
        uitest::Program program;
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");
        QCOMPARE(uitest::currentPage(), QString("TabSheet3"));
        QVERIFY(uitest::activate(Form1));
        StringGrid *g = uitest::grid(qPrintable(grid));
        g->show();
        g->setFocus();
        g->setCurrentCell(1, 1);
        QCOMPARE(QApplication::focusWidget(), g);
        QTest::keyClick(g, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != g);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 1);

        g->setFocus();
        QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != g);
        QCOMPARE(g->currentColumn(), 1);

        StringGrid *typed = uitest::grid("StringGrid2");
        typed->setFocus();
        typed->setCurrentCell(1, 1);
        QTest::keyClick(typed, Qt::Key_Tab);
        QVERIFY(typed->isAncestorOf(QApplication::focusWidget())); // the next cell's editor
        QCOMPARE(typed->currentColumn(), 2);
    }

    // A read-only grid is one Tab stop whatever its designed Tab setting:
    // the spectrum of 16 elements takes one Tab in and one Tab out, both
    // ways; the theory page's document is one Tab stop before its "Далее".
    void readOnlyControlsAreOneTabStop_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("after");
        QTest::newRow("spectrum grid, N = 16") << "TabSheet4" << "StringGrid5" << "LabeledEdit1";
        QTest::newRow("theory document") << "TabSheet7" << "WebBrowser2" << "Button12";
    }
    void readOnlyControlsAreOneTabStop()
    {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, after);
        uitest::Program program;
        if (page == "TabSheet4") {
            uitest::openParameterPage();
            uitest::pressParameters("2", "16", "257");
            QVERIFY(uitest::showPage(page));
            for (int c = 0; c < 16; ++c)
                uitest::grid("StringGrid5")->setCells(c, 1, QString::number(c * 7));
            for (const char *name : {"StringGrid5", "LabeledEdit1", "LabeledEdit1Label", "Button5"})
                uitest::widget(name)->show();
        } else {
            QVERIFY(uitest::showPage(page));
            // The document's links are there to be walked.
            QTRY_VERIFY(uitest::control<QTextBrowser>(Form1, "WebBrowser2")->toHtml().contains("href"));
        }
        QVERIFY(uitest::activate(Form1));
        QWidget *w = uitest::widget(qPrintable(control));
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), uitest::widget(qPrintable(after)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != w);
    }

    // The focused control is drawn focused from the start and on every page
    // that appears, not only after the first Tab.
    void focusShownFromTheStart()
    {
        uitest::Program program;
        QVERIFY(uitest::activate(Form1));
        QVERIFY(Form1->testAttribute(Qt::WA_KeyboardFocusChange));
        QTest::mouseClick(uitest::widget("Button13"), Qt::LeftButton);
        QCOMPARE(uitest::currentPage(), QString("TabSheet7"));
        QVERIFY(Form1->testAttribute(Qt::WA_KeyboardFocusChange));
        QStyleOptionButton option;
        option.initFrom(uitest::widget("Button12"));
        uitest::widget("Button12")->setFocus();
        option.initFrom(uitest::widget("Button12"));
        QVERIFY(option.state & QStyle::State_HasFocus);
        QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
    }

    // The power series window: Tab does not walk the thousand cells.
    void tabDoesNotWalkThePowerSeries()
    {
        uitest::Program program;
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");
        QVERIFY(TableForm->isVisible());
        QVERIFY(uitest::activate(TableForm));
        StringGrid *g = uitest::control<StringGrid>(TableForm, "StringGrid1");
        QVERIFY(!g->tabKeyNavigation());
        g->setFocus();
        g->setCurrentCell(1, 3);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 3);
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
