// Where a secondary window goes: beside the window in use on the side with
// more room, inside the screen's available area; and a remembered rectangle
// held to that area, however wild its numbers.
#include "widgets/placement.h"

#include <QTest>

#include <climits>

using orvel::ui::fitInside;
using orvel::ui::placeBeside;

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void besideTheAnchor_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("placed");
        // A 1366×768 screen with a 40-pixel panel at the bottom.
        const QRect screen(0, 0, 1366, 728);
        QTest::newRow("fits on the right")
            << QRect(0, 0, 600, 500) << QSize(700, 600) << screen << QSize() << QRect(600, 0, 700, 600);
        QTest::newRow("fits on the left only")
            << QRect(700, 100, 600, 500) << QSize(600, 500) << screen << QSize() << QRect(100, 100, 600, 500);
        // The lab window at its place: neither side has room, the right has
        // more; the window goes to the right edge and up until its bottom is
        // on the screen.
        QTest::newRow("neither fits, right has more")
            << QRect(205, 143, 800, 600) << QSize(760, 620) << screen << QSize() << QRect(606, 108, 760, 620);
        QTest::newRow("neither fits, left has more")
            << QRect(500, 0, 800, 600) << QSize(760, 620) << screen << QSize() << QRect(0, 0, 760, 620);
        QTest::newRow("taller than the screen")
            << QRect(0, 50, 600, 500) << QSize(700, 900) << screen << QSize() << QRect(600, 0, 700, 728);
        QTest::newRow("wider than the screen")
            << QRect(0, 0, 600, 500) << QSize(2000, 500) << screen << QSize() << QRect(0, 0, 1366, 500);
        QTest::newRow("no anchor: top right")
            << QRect() << QSize(760, 620) << screen << QSize() << QRect(606, 0, 760, 620);
        QTest::newRow("panel on the left and top")
            << QRect(60, 30, 600, 500) << QSize(600, 500) << QRect(48, 24, 1318, 744) << QSize() << QRect(660, 30, 600, 500);
        QTest::newRow("anchor partly off the left edge")
            << QRect(-300, 0, 500, 400) << QSize(700, 600) << screen << QSize() << QRect(200, 0, 700, 600);
        QTest::newRow("anchor on the next screen to the right")
            << QRect(1500, 0, 400, 300) << QSize(700, 600) << screen << QSize() << QRect(666, 0, 700, 600);
        QTest::newRow("anchor below the screen")
            << QRect(0, 2000, 300, 300) << QSize(700, 600) << screen << QSize() << QRect(300, 128, 700, 600);
        // Narrowed to the free side when it is at least the minimum wide:
        // the lab window stays uncovered.
        QTest::newRow("narrowed to the right")
            << QRect(205, 143, 642, 485) << QSize(760, 620) << QRect(0, 0, 1366, 768) << QSize(480, 300)
            << QRect(847, 143, 519, 620);
        QTest::newRow("narrowed to the left")
            << QRect(600, 100, 700, 500) << QSize(760, 620) << screen << QSize(480, 300) << QRect(0, 100, 600, 620);
        // Too little room on either side: narrowed to the minimum against the
        // edge with more room, covering as little as it can.
        QTest::newRow("free side below the minimum")
            << QRect(205, 143, 800, 600) << QSize(760, 620) << screen << QSize(480, 300) << QRect(886, 108, 480, 620);
        QTest::newRow("1024x768, the lab window at its place")
            << QRect(205, 143, 644, 514) << QSize(760, 620) << QRect(0, 0, 1024, 768) << QSize(480, 300)
            << QRect(0, 143, 480, 620);
        QTest::newRow("minimum wider than wanted")
            << QRect(0, 0, 600, 500) << QSize(500, 400) << screen << QSize(900, 300) << QRect(600, 0, 500, 400);
        QTest::newRow("empty wanted size")
            << QRect(0, 0, 600, 500) << QSize(0, 0) << screen << QSize() << QRect(600, 0, 0, 0);
    }

    void besideTheAnchor()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, wanted);
        QFETCH(QRect, available);
        QFETCH(QSize, minimum);
        QFETCH(QRect, placed);
        const QRect got = placeBeside(anchor, wanted, available, minimum.isValid() ? minimum : QSize(0, 0));
        QCOMPARE(got, placed);
        QVERIFY(available.contains(got) || got.isEmpty());
    }

    void heldToTheScreen_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("inside stays") << QRect(100, 100, 500, 400) << QSize() << QRect(100, 100, 500, 400);
        QTest::newRow("two million pixels square")
            << QRect(0, 0, 2000000, 2000000) << QSize() << QRect(0, 0, 1366, 728);
        QTest::newRow("most negative origin")
            << QRect(INT_MIN, INT_MIN, 700, 500) << QSize() << QRect(0, 0, 700, 500);
        QTest::newRow("whole int range")
            << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)) << QSize() << QRect(0, 0, 1366, 728);
        QTest::newRow("past the bottom right")
            << QRect(1000, 500, 700, 600) << QSize() << QRect(666, 128, 700, 600);
        QTest::newRow("far past the bottom right")
            << QRect(QPoint(INT_MAX - 700, INT_MAX - 500), QPoint(INT_MAX, INT_MAX)) << QSize()
            << QRect(665, 227, 701, 501);
        QTest::newRow("below the minimum") << QRect(10, 10, 50, 40) << QSize(300, 200) << QRect(10, 10, 300, 200);
        QTest::newRow("minimum larger than the screen")
            << QRect(10, 10, 50, 40) << QSize(3000, 3000) << QRect(0, 0, 1366, 728);
    }

    void heldToTheScreen()
    {
        QFETCH(QRect, rect);
        QFETCH(QSize, minimum);
        QFETCH(QRect, fitted);
        const QRect screen(0, 0, 1366, 728);
        QCOMPARE(fitInside(rect, screen, minimum.isValid() ? minimum : QSize(0, 0)), fitted);
    }
};

QTEST_GUILESS_MAIN(PlacementTest)
#include "test_placement.moc"
