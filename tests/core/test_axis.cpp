// The convolution graph's value axis, shared by the graph window and the
// printed report: its range and its tick step.
#include "core/axis.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(std::vector<std::int32_t>)

class AxisTest : public QObject {
    Q_OBJECT

private slots:
    // Exact steps at the edges where the rule moves to the next round step.
    void tickStep_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("maxTicks");
        QTest::addColumn<double>("step");
        QTest::newRow("empty range") << 0.0 << 1 << 1.0;
        QTest::newRow("negative top as 0") << -5.0 << 1 << 1.0;
        QTest::newRow("no room still one tick") << 10.0 << 0 << 20.0;
        QTest::newRow("one tick only") << 10.0 << 1 << 20.0;
        QTest::newRow("ticks 0..10 by 1 fit 11") << 10.0 << 11 << 1.0;
        QTest::newRow("11 ticks do not fit 10") << 10.0 << 10 << 2.0;
        QTest::newRow("top on a tick") << 20.0 << 3 << 10.0;
        QTest::newRow("just below a tick") << 19.99 << 2 << 10.0;
        QTest::newRow("five times") << 478.0 << 7 << 100.0;
        QTest::newRow("fifty") << 478.0 << 10 << 50.0;
        QTest::newRow("largest residue") << 2147483648.0 << 7 << 500000000.0;
        QTest::newRow("beyond all steps") << 1e15 << 1 << 1e12;
    }
    void tickStep()
    {
        QFETCH(double, top);
        QFETCH(int, maxTicks);
        QFETCH(double, step);
        QCOMPARE(orvel::tickStep(top, maxTicks), step);
    }

    // The axis runs to the largest value plus 2, never below 0, without
    // wrapping at the top of the 32-bit range.
    void graphTop_data()
    {
        QTest::addColumn<std::vector<std::int32_t>>("values");
        QTest::addColumn<double>("top");
        QTest::newRow("no values") << std::vector<std::int32_t>{} << 0.0;
        QTest::newRow("largest not last") << std::vector<std::int32_t>{3, 17, 5} << 19.0;
        QTest::newRow("all negative") << std::vector<std::int32_t>{-7, -3} << 0.0;
        QTest::newRow("minus one") << std::vector<std::int32_t>{-1} << 1.0;
        QTest::newRow("int max") << std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max()}
                                 << 2147483649.0;
    }
    void graphTop()
    {
        QFETCH(std::vector<std::int32_t>, values);
        QFETCH(double, top);
        QCOMPARE(orvel::graphTop(values), top);
    }
};

QTEST_APPLESS_MAIN(AxisTest)
#include "test_axis.moc"
