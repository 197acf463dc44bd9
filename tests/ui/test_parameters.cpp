// The parameter page: what a press stores, when the error window is shown
// and with which lines, the error boxes, and where an accepted press leads.
#include "uitest.h"

#include "core/params.h"
#include "paramlines.h"
#include "widgets/stringgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QTest>

namespace {

using namespace labtest::paramlines;

using uitest::openParameterPage;

// In this grid the tests address a cell as (column, row): column i of row 1 holds power i of a, so
// Cells(0, 1) is the zeroth power and Cells(1, 1) the first.
StringGrid *seriesGrid()
{
    return uitest::control<StringGrid>(TableForm, "StringGrid1");
}

// Copies the first `count` stored powers into a list, so that QCOMPARE can check them against an
// expected row in one go. `count` must not exceed the size of PowA, because nothing here checks
// the range.
QList<qint32> powers(int count)
{
    return QList<qint32>(uitest::session().lab.PowA.begin(), uitest::session().lab.PowA.begin() + count);
}

} // namespace

// Each test constructs its own uitest::Program and opens the parameter page before it reads the
// forms or the session. Message boxes are checked through program.boxes, the lines of the error
// window through ErrorForm, so a test can tell which of the two ways a press reported.
class ParametersTest : public QObject {
    Q_OBJECT

private slots:
    void pageAsFirstShown()
    {
        uitest::Program program;
        openParameterPage();
        QCOMPARE(uitest::currentPage(), QString("TabSheet2"));
        QCOMPARE(uitest::control<QComboBox>(Form1, "ComboBox2")->currentText(), QString("2"));
        QCOMPARE(uitest::control<QComboBox>(Form1, "ComboBox1")->currentText(), QString("4"));
        QCOMPARE(uitest::control<QLineEdit>(Form1, "Edit1")->text(), QString());

        // Pressed with the M field still empty. The values are read in the order a, N, M, each
        // stored before the next is read: 2 and 4 arrive in the session, then the empty text
        // raises the box and ModM stays 0.
        uitest::click("Button2");
        QCOMPARE(program.boxes, QStringList{"'' is not a valid integer value."});
        QCOMPARE(uitest::session().lab.ElemA, 2);
        QCOMPARE(uitest::session().lab.DimN, 4);
        QCOMPARE(uitest::session().lab.ModM, 0);
        QCOMPARE(uitest::session().lab.PowA[0], 0); // not reached
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(!ErrorForm->isVisible());
        QVERIFY(!TableForm->isVisible());
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet2"});
    }

    // In these rows a to the power N leaves 1 modulo M, and no smaller positive power does. invN
    // is the inverse of N modulo M: 4 * 4 = 16 = 3 * 5 + 1, and 16 * 241 = 3856 = 15 * 257 + 1.
    void accepted_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint32>("dimN");
        QTest::addColumn<qint32>("invN");
        QTest::addColumn<QString>("secondPower"); // cell (1, 1) of the power series
        QTest::newRow("a=2 N=4 M=5") << "2" << "4" << "5" << QStringList{} << 4 << 4 << "2";
        // The remainder keeps the sign of a negative a: the powers run 1, -2, 4, -3, 1, so the
        // grid shows -2 and not 3.
        QTest::newRow("a=-2 N=4 M=5") << "-2" << "4" << "5" << QStringList{} << 4 << 4 << "-2";
        // The first power is already reduced: 4 modulo 3 is 1, which is also the closing 1 that
        // N=1 needs.
        QTest::newRow("a=4 N=1 M=3") << "4" << "1" << "3" << QStringList{} << 1 << 1 << "1";
        QTest::newRow("N=16 not lowered") << "2" << "16" << "257" << QStringList{} << 16 << 241 << "2";
        // N=17 is replaced by 16 before anything is computed, so the results equal those of the
        // row above; only the two lines differ.
        QTest::newRow("N=17 lowered") << "2" << "17" << "257" << QStringList{tooLarge, lowered} << 16 << 241 << "2";
    }
    void accepted()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(QStringList, lines);
        QFETCH(qint32, dimN);
        QFETCH(qint32, invN);
        QFETCH(QString, secondPower);
        uitest::Program program;
        openParameterPage();
        uitest::pressParameters(a, n, m);

        QVERIFY(program.boxes.isEmpty());
        QCOMPARE(uitest::session().lab.DimN, dimN);
        QCOMPARE(uitest::session().lab.InvN, invN);
        // The power with index N closes the cycle and must be 1 for the press to be accepted.
        QCOMPARE(uitest::session().lab.PowA[static_cast<std::size_t>(dimN)], 1);
        // The error window stays showing the lowering lines while the
        // matrix page opens; without them it is never shown.
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), !lines.isEmpty());
        // Lowering changes only the stored DimN; the box keeps the text as entered, "17" in the
        // last row.
        QCOMPARE(uitest::control<QComboBox>(Form1, "ComboBox1")->currentText(), n);

        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet3"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet3"));
        QVERIFY(TableForm->isVisible());
        QCOMPARE(seriesGrid()->Cells(0, 1), QString("1"));
        QCOMPARE(seriesGrid()->Cells(1, 1), secondPower);
        // The matrix page was set up for the accepted N.
        QCOMPARE(uitest::control<StringGrid>(Form1, "StringGrid1")->ColCount(), dimN + 1);
    }

    // powA lists the expected powers from index 0, each the previous one times a, reduced modulo
    // M. An inverse of 0 stands for "none found" and goes with the noInverse line.
    void rejected_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint32>("dimN");
        QTest::addColumn<qint32>("invN");
        QTest::addColumn<QList<qint32>>("powA");
        // 2 to the 4th is 16, not 1, modulo 17. The inverse exists all the same: 4 * 13 = 52 = 3 *
        // 17 + 1.
        QTest::newRow("M=17") << "2" << "4" << "17" << QStringList{notTheOrder} << 4 << 13
                              << QList<qint32>{1, 2, 4, 8, 16};
        // Here the power with index 4 is 1, but index 2 already gave 1 (4 * 4 = 16), so the order
        // of a is 2 and not N.
        QTest::newRow("a=4 M=5") << "4" << "4" << "5" << QStringList{wrongOrder} << 4 << 4
                                 << QList<qint32>{1, 4, 1, 4, 1};
        QTest::newRow("M=6") << "2" << "4" << "6" << QStringList{noInverse, notTheOrder} << 4 << 0
                             << QList<qint32>{1, 2, 4, 2, 4};
        // The zeroth power is stored as a plain 1 and not reduced, otherwise it would be 0 here
        // like the others.
        QTest::newRow("M=1") << "2" << "4" << "1" << QStringList{noInverse, notTheOrder} << 4 << 0
                             << QList<qint32>{1, 0, 0, 0, 0};
        // With a negative modulus the remainders stay positive (8 % -5 = 3, 6 % -5 = 1), so the
        // powers pass and only the inverse is reported.
        QTest::newRow("M=-5") << "2" << "4" << "-5" << QStringList{noInverse} << 4 << 0
                              << QList<qint32>{1, 2, 4, 3, 1};
        // With N=0 the closing power is the zeroth one, which is 1, so no line about the order
        // appears.
        QTest::newRow("N=0") << "2" << "0" << "7" << QStringList{noInverse} << 0 << 0 << QList<qint32>{1};
        // N becomes 16, but 2 to the 8th is 256 = 15 * 17 + 1, so 1 comes back too early. The list
        // ends at that index 8.
        QTest::newRow("N=100 M=17") << "2" << "100" << "17" << QStringList{tooLarge, lowered, wrongOrder} << 16
                                    << 16 << QList<qint32>{1, 2, 4, 8, 16, 15, 13, 9, 1};
        // A negative N is not lowered; it is stored as entered and then rejected.
        QTest::newRow("negative N") << "2" << "-3" << "7" << QStringList{noInverse, notTheOrder} << -3 << 0
                                    << QList<qint32>{1};
    }
    void rejected()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(QStringList, lines);
        QFETCH(qint32, dimN);
        QFETCH(qint32, invN);
        QFETCH(QList<qint32>, powA);
        uitest::Program program;
        openParameterPage();
        uitest::pressParameters(a, n, m);

        QVERIFY(program.boxes.isEmpty());
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(uitest::session().lab.DimN, dimN);
        QCOMPARE(uitest::session().lab.InvN, invN);
        // Only as many powers are compared as the row lists; later entries of PowA are not
        // checked.
        QCOMPARE(powers(static_cast<int>(powA.size())), powA);
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet2"});
        QVERIFY(!TableForm->isVisible());
        QCOMPARE(seriesGrid()->Cells(1, 1), QString()); // not filled
    }

    // M = 0 ends the press with the division error: after a, N, M, InvN = 0
    // and PowA[0] = 1 are stored, and after the lowering lines were shown.
    void modulusZero_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<qint32>("dimN");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("N=4") << "4" << 4 << QStringList{};
        QTest::newRow("N=17 lowered first") << "17" << 16 << QStringList{tooLarge, lowered};
    }
    void modulusZero()
    {
        QFETCH(QString, n);
        QFETCH(qint32, dimN);
        QFETCH(QStringList, lines);
        uitest::Program program;
        openParameterPage();
        // The 99s mark what the press writes: InvN must turn into 0 and PowA[0] into 1, while a 99
        // left in PowA[1] shows that the division failed before the first power was stored.
        uitest::session().lab.InvN = 99;
        uitest::session().lab.PowA.fill(99);
        uitest::pressParameters("3", n, "0");

        QCOMPARE(program.boxes, QStringList{"Division by zero."});
        QCOMPARE(uitest::session().lab.ElemA, 3);
        QCOMPARE(uitest::session().lab.DimN, dimN);
        QCOMPARE(uitest::session().lab.ModM, 0);
        QCOMPARE(uitest::session().lab.InvN, 0);
        QCOMPARE(uitest::session().lab.PowA[0], 1);
        QCOMPARE(uitest::session().lab.PowA[1], 99);
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), !lines.isEmpty());
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet2"});
        QVERIFY(!TableForm->isVisible());
    }

    // A bad text ends the press where it is read; earlier values stay, and
    // the list of an earlier rejection is already cleared.
    void conversionErrors_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("box");
        QTest::addColumn<qint32>("elemA");
        QTest::addColumn<qint32>("dimN");
        QTest::newRow("bad a") << "a" << "4" << "'a' is not a valid integer value." << 7 << 7;
        // The trailing space alone makes the text invalid; a was read before it, so 5 is already
        // stored.
        QTest::newRow("bad N") << "5" << "4 " << "'4 ' is not a valid integer value." << 5 << 7;
    }
    void conversionErrors()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, box);
        QFETCH(qint32, elemA);
        QFETCH(qint32, dimN);
        uitest::Program program;
        openParameterPage();
        uitest::pressParameters("2", "4", "17"); // rejected: window open with one line
        QCOMPARE(ErrorForm->Lines().size(), 1);
        // Overwrites what the first press stored, so that a 7 found afterwards means the second
        // press did not get as far as that value.
        uitest::session().lab.ElemA = 7;
        uitest::session().lab.DimN = 7;

        uitest::pressParameters(a, n, "5");
        QCOMPARE(program.boxes, QStringList{box});
        QCOMPARE(uitest::session().lab.ElemA, elemA);
        QCOMPARE(uitest::session().lab.DimN, dimN);
        // M is read last, so both rows leave the modulus and the inverse of the first press, 17
        // and 13.
        QCOMPARE(uitest::session().lab.ModM, 17);
        QCOMPARE(uitest::session().lab.InvN, 13);
        QVERIFY(ErrorForm->isVisible());
        QVERIFY(ErrorForm->Lines().isEmpty());
    }

    // An accepting press after a rejection leaves the window open, emptied
    // or holding just the two lowering lines.
    void acceptanceAfterRejection_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("N=16") << "16" << QStringList{};
        QTest::newRow("N=17") << "17" << QStringList{tooLarge, lowered};
    }
    void acceptanceAfterRejection()
    {
        QFETCH(QString, n);
        QFETCH(QStringList, lines);
        uitest::Program program;
        openParameterPage();
        // Leaves three lines: the two about lowering and wrongOrder. The next press must replace
        // them, so the N=17 row expects two lines, not five.
        uitest::pressParameters("2", "100", "17");
        QCOMPARE(ErrorForm->Lines().size(), 3);
        QVERIFY(ErrorForm->isVisible());

        uitest::pressParameters("2", n, "257");
        QVERIFY(program.boxes.isEmpty());
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(uitest::currentPage(), QString("TabSheet3"));
        QVERIFY(TableForm->isVisible());
    }
};

// QTEST_MAIN supplies main() with the application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ParametersTest)
#include "test_parameters.moc"
