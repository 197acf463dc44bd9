// The power series window: the exponents and powers of a modulo M in its
// 1000 columns, the time the fill takes, and when the parameter page fills
// and shows it.
#include "uitest.h"

#include "textfit.h"
#include "widgets/stringgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QShortcut>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

namespace {

StringGrid *series()
{
    return uitest::control<StringGrid>(TableForm, "StringGrid1");
}

void press(const QString &a, const QString &n, const QString &m)
{
    uitest::openParameterPage();
    uitest::pressParameters(a, n, m);
}

} // namespace

class PowerSeriesTest : public QObject {
    Q_OBJECT

private slots:
    void fill_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("first"); // the first powers
        QTest::addColumn<QString>("last");      // column 999
        QTest::newRow("a=2 M=5") << 2 << 5 << 4 << QStringList{"1", "2", "4", "3", "1", "2", "4", "3"} << "3";
        QTest::newRow("a=4 M=17") << 4 << 17 << 4 << QStringList{"1", "4", "16", "13", "1", "4"} << "13";
        QTest::newRow("a=2 M=257") << 2 << 257 << 16
                                   << QStringList{"1",   "2",   "4",   "8",   "16",  "32",  "64",  "128", "256",
                                                  "255", "253", "249", "241", "225", "193", "129", "1",   "2"}
                                   << "128";
        QTest::newRow("a=7 M=5, a above M") << 7 << 5 << 4 << QStringList{"1", "2", "4", "3", "1"} << "3";
        QTest::newRow("a=-2 M=5, negative") << -2 << 5 << 4 << QStringList{"1", "-2", "4", "-3", "1"} << "-3";
        // 65536 is -1 modulo 65537: its square, beyond 32 bits, leaves 1.
        QTest::newRow("square beyond 32 bits") << 65536 << 65537 << 2 << QStringList{"1", "65536", "1", "65536"}
                                               << "65536";
        QTest::newRow("a=4 M=65537") << 4 << 65537 << 16
                                     << QStringList{"1",     "4",     "16",    "64",    "256",   "1024",
                                                    "4096",  "16384", "65536", "65533", "65521", "65473",
                                                    "65281", "64513", "61441", "49153", "1",     "4"}
                                     << "16384";
    }
    void fill()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, m);
        QFETCH(int, period);
        QFETCH(QStringList, first);
        QFETCH(QString, last);
        uitest::Program program;
        TableForm->FillPowerSeries(a, m);

        QCOMPARE(series()->ColCount(), 1000);
        QCOMPARE(series()->RowCount(), 2);
        for (int k = 0; k < first.size(); ++k)
            QCOMPARE(series()->Cells(k, 1), first[k]);
        QCOMPARE(series()->Cells(999, 1), last);
        for (int k = 0; k < 1000; ++k) {
            QCOMPARE(series()->Cells(k, 0), QString::number(k));
            if (period > 0)
                QCOMPARE(series()->Cells(k, 1), series()->Cells(k % period, 1));
        }
    }

    // 2000 cells on a shown window, first into empty cells and then over
    // the old ones. The fill takes a few milliseconds in an optimised build;
    // the bound leaves room for sanitizer builds and a loaded machine.
    void fillIsFast()
    {
        uitest::Program program;
        TableForm->ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(TableForm));

        QElapsedTimer timer;
        timer.start();
        TableForm->FillPowerSeries(2, 257);
        const qint64 firstFill = timer.nsecsElapsed();
        QCoreApplication::processEvents();

        timer.restart();
        TableForm->FillPowerSeries(4, 17);
        const qint64 refill = timer.nsecsElapsed();
        QCoreApplication::processEvents();

        qInfo("power series fill: %.2f ms into empty cells, %.2f ms over filled ones", double(firstFill) / 1e6,
              double(refill) / 1e6);
        QVERIFY(firstFill < 200'000'000);
        QVERIFY(refill < 200'000'000);
        QCOMPARE(series()->Cells(3, 1), QString("13"));
        QVERIFY(series()->updatesEnabled());
        QVERIFY(!series()->signalsBlocked());
    }

    // Every power and exponent is readable whole: a column keeps the
    // designed 24 pixels while its texts fit and widens to the widest one
    // where they do not, also when a narrower series is filled over a wider
    // one. The moduli run up to 2^31 - 1, with negative residues.
    void everyNumberWhole_data()
    {
        QTest::addColumn<QList<qint32>>("fills"); // a, M, a, M, ...
        QTest::newRow("a=4 M=65537") << QList<qint32>{4, 65537};
        QTest::newRow("a=2 M=5, nothing widened") << QList<qint32>{2, 5};
        QTest::newRow("M=2^31-1") << QList<qint32>{16807, 2147483647};
        QTest::newRow("M=2^31-1, negative residues") << QList<qint32>{-16807, 2147483647};
        QTest::newRow("M=2^31-1, then a=2 M=5") << QList<qint32>{-16807, 2147483647, 2, 5};
    }
    void everyNumberWhole()
    {
        QFETCH(QList<qint32>, fills);
        uitest::Program program;
        TableForm->ShowWindow();
        for (qsizetype i = 0; i + 1 < fills.size(); i += 2) {
            TableForm->FillPowerSeries(fills[i], fills[i + 1]);
            QCOMPARE(uitest::cutCells(series()), QStringList{});
            QCOMPARE(uitest::needlesslyWidened(series()), QStringList{});
            for (int c = 0; c < series()->ColCount(); ++c)
                QCOMPARE(series()->designedColWidth(c), 24);
        }
        // The widest text is there to be measured.
        if (fills[1] == 65537)
            QCOMPARE(series()->Cells(8, 1), QString("65536"));
    }

    // Shown on acceptance, the window stands on a side of the main window
    // where it fits, never over the main window then, and never beyond the
    // screen's available area, also where no side has room. The main window
    // keeps the keyboard.
    void placedBesideTheMainWindow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("designed place") << "designed";
        QTest::newRow("top left of the screen") << "top left";
        QTest::newRow("bottom right of the screen") << "bottom right";
        QTest::newRow("no side has room") << "crowded";
    }
    void placedBesideTheMainWindow()
    {
        QFETCH(QString, where);
        uitest::Program program;
        QVERIFY(uitest::activate(Form1));
        const QRect available = Form1->screen()->availableGeometry();
        const QSize frame = Form1->frameGeometry().size() - Form1->size();
        const QSize table = TableForm->size() + frame;
        if (where == "crowded") // a main window too tall for the window below or above it
            Form1->resize(Form1->width(), available.height() - table.height() - frame.height() - 20);
        const QSize main = Form1->frameGeometry().size();
        QPoint at = Form1->pos();
        if (where == "top left")
            at = available.topLeft();
        else if (where == "bottom right")
            at = available.bottomRight() - QPoint(main.width(), main.height()) + QPoint(1, 1);
        else if (where == "crowded")
            at = available.topLeft() + QPoint(0, (available.height() - main.height()) / 2);
        Form1->move(at);
        press("4", "4", "17");
        QVERIFY(TableForm->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(Form1->isActiveWindow());

        const QRect mainFrame = Form1->frameGeometry();
        const QRect placed = TableForm->frameGeometry();
        QVERIFY2(available.contains(placed), qPrintable(QString("%1,%2 %3x%4")
                                                            .arg(placed.x()).arg(placed.y())
                                                            .arg(placed.width()).arg(placed.height())));
        const bool room = available.bottom() - mainFrame.bottom() >= table.height()
                          || mainFrame.top() - available.top() >= table.height()
                          || available.right() - mainFrame.right() >= table.width()
                          || mainFrame.left() - available.left() >= table.width();
        if (where == "crowded")
            QVERIFY(!room); // the case is what it says on this screen
        else
            QVERIFY(room);
        if (room)
            QVERIFY(!placed.intersects(mainFrame));
        QCOMPARE(placed.size(), table);
    }

    // Closed by Esc, the window comes back by Ctrl+T or the corner button of
    // the main window's tab bar, on the matrix and convolution pages only:
    // not before the parameters are accepted, not after those pages are left
    // (the window goes then). Both also put it away, and the keyboard stays
    // on the page throughout.
    void reopenedFromTheMatrixAndConvolutionPages()
    {
        uitest::Program program;
        auto *button = uitest::control<QAbstractButton>(Form1, "powerSeriesButton");
        auto *shortcut = Form1->findChild<QShortcut *>("powerSeriesShortcut");
        QVERIFY(shortcut);
        const auto ctrlT = [] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form1,
                                                Qt::Key_T, Qt::ControlModifier); };

        uitest::openParameterPage();
        QVERIFY(uitest::activate(Form1));
        QVERIFY(!button->isVisible());
        ctrlT();
        QVERIFY(!TableForm->isVisible());
        press("2", "4", "17"); // rejected
        ErrorForm->hide();
        QVERIFY(uitest::activate(Form1));
        ctrlT();
        QVERIFY(!TableForm->isVisible());
        QVERIFY(!button->isVisible());

        uitest::pressParameters("4", "4", "17");
        QVERIFY(TableForm->isVisible());
        QVERIFY(button->isVisible());
        QCoreApplication::processEvents(); // the show is done before the next key
        // Esc in the window closes it.
        QVERIFY(uitest::activate(TableForm));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!TableForm->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QWidget *had = QApplication::focusWidget();
        ctrlT();
        QVERIFY(TableForm->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(Form1->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), had);
        ctrlT();
        QVERIFY(!TableForm->isVisible());
        button->click();
        QVERIFY(TableForm->isVisible());
        QCOMPARE(series()->Cells(5, 1), QString("4"));
        button->click();
        QVERIFY(!TableForm->isVisible());

        // On the convolution page the spectrum is computed by hand from the
        // powers: both ways are offered there too.
        uitest::click("Button8");
        QCOMPARE(uitest::currentPage(), QString("TabSheet4"));
        QVERIFY(button->isVisible());
        QVERIFY(uitest::activate(Form1));
        had = QApplication::focusWidget();
        ctrlT();
        QVERIFY(TableForm->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), had);

        // Past the convolution page the student's powers are of no use (the
        // walkthrough has its own a and M): the window goes, and neither
        // way brings it back.
        uitest::click("Button7");
        QCOMPARE(uitest::currentPage(), QString("TabSheet6"));
        QVERIFY(!TableForm->isVisible());
        QVERIFY(!button->isVisible());
        QVERIFY(uitest::activate(Form1));
        ctrlT();
        QVERIFY(!TableForm->isVisible());
    }

    void filledAndShownOnlyOnAcceptance()
    {
        uitest::Program program;
        press("2", "4", "17"); // rejected
        QVERIFY(!TableForm->isVisible());
        QCOMPARE(series()->Cells(0, 1), QString());
        QCOMPARE(series()->Cells(5, 0), QString());

        press("4", "4", "17"); // accepted
        QVERIFY(TableForm->isVisible());
        QCOMPARE(series()->Cells(5, 0), QString("5"));
        QCOMPARE(series()->Cells(5, 1), QString("4"));
        QCOMPARE(series()->Cells(999, 1), QString("13"));
    }
};

QTEST_MAIN(PowerSeriesTest)
#include "test_powerseries.moc"
