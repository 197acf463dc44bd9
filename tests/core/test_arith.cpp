// The 32-bit arithmetic: wrapping sums and products, the remainder with the
// sign of the dividend, the truncating quotient, and the divisions that must
// neither trap nor read as undefined behaviour.
#include "core/arith.h"
#include "core/runerror.h"

#include <QTest>

#include <cstdint>
#include <limits>

namespace {
constexpr qint32 kMin = std::numeric_limits<std::int32_t>::min();
constexpr qint32 kMax = std::numeric_limits<std::int32_t>::max();
} // namespace

class ArithTest : public QObject {
    Q_OBJECT

private slots:
    void wrapping_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("b");
        QTest::addColumn<qint32>("sum");
        QTest::addColumn<qint32>("difference");
        QTest::addColumn<qint32>("product");
        QTest::newRow("small") << 7 << -3 << 4 << 10 << -21;
        QTest::newRow("max plus one") << kMax << 1 << kMin << (kMax - 1) << kMax;
        QTest::newRow("min minus one") << kMin << -1 << kMax << (kMin + 1) << kMin;
        QTest::newRow("2^16 squared") << 65536 << 65536 << 131072 << 0 << 0;
        QTest::newRow("10^5 squared") << 100000 << 100000 << 200000 << 0 << 1410065408;
        QTest::newRow("max times two") << kMax << 2 << (kMin + 1) << (kMax - 2) << -2;
        QTest::newRow("min times min") << kMin << kMin << 0 << 0 << 0;
    }
    void wrapping()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, b);
        QFETCH(qint32, sum);
        QFETCH(qint32, difference);
        QFETCH(qint32, product);
        QCOMPARE(orvel::wrapAdd(a, b), sum);
        QCOMPARE(orvel::wrapSub(a, b), difference);
        QCOMPARE(orvel::wrapMul(a, b), product);
        QCOMPARE(orvel::wrapMul(b, a), product);
    }

    void negationOfMinimumWraps()
    {
        QCOMPARE(orvel::wrapNeg(kMin), kMin);
        QCOMPARE(orvel::wrapNeg(kMax), kMin + 1);
        QCOMPARE(orvel::wrapNeg(-5), 5);
    }

    // The remainder is 0 or has the sign of the dividend, whatever the sign
    // of the divisor, and is never moved into 0..M-1.
    void remainderAndQuotient_data()
    {
        QTest::addColumn<qint32>("x");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<qint32>("remainder");
        QTest::addColumn<qint32>("quotient");
        QTest::newRow("7 by 5") << 7 << 5 << 2 << 1;
        QTest::newRow("-7 by 5") << -7 << 5 << -2 << -1;
        QTest::newRow("7 by -5") << 7 << -5 << 2 << -1;
        QTest::newRow("-7 by -5") << -7 << -5 << -2 << 1;
        QTest::newRow("multiple, negative") << -10 << 5 << 0 << -2;
        QTest::newRow("below the divisor") << 3 << 17 << 3 << 0;
        QTest::newRow("-1 by 5") << -1 << 5 << -1 << 0;
        QTest::newRow("max by min") << kMax << kMin << kMax << 0;
        QTest::newRow("min by min") << kMin << kMin << 0 << 1;
        QTest::newRow("min by max") << kMin << kMax << -1 << -1;
        QTest::newRow("min by 1") << kMin << 1 << 0 << kMin;
        QTest::newRow("min by 3") << kMin << 3 << -2 << -715827882;
        // The one quotient that does not fit: it wraps, and the remainder
        // is 0, instead of the hardware trap.
        QTest::newRow("min by -1") << kMin << -1 << 0 << kMin;
    }
    void remainderAndQuotient()
    {
        QFETCH(qint32, x);
        QFETCH(qint32, m);
        QFETCH(qint32, remainder);
        QFETCH(qint32, quotient);
        QCOMPARE(orvel::mod(x, m), remainder);
        QCOMPARE(orvel::quot(x, m), quotient);
    }

    // x mod -1 is 0 for every x, and x div -1 is the wrapped negation.
    void divisorMinusOne_data()
    {
        QTest::addColumn<qint32>("x");
        for (qint32 x : {kMin, kMin + 1, -65536, -2, -1, 0, 1, 2, 65536, kMax - 1, kMax})
            QTest::addRow("%d", x) << x;
    }
    void divisorMinusOne()
    {
        QFETCH(qint32, x);
        QCOMPARE(orvel::mod(x, -1), 0);
        QCOMPARE(orvel::quot(x, -1), orvel::wrapNeg(x));
    }

    void divisionByZeroThrows_data()
    {
        QTest::addColumn<qint32>("x");
        QTest::newRow("zero") << 0;
        QTest::newRow("positive") << 5;
        QTest::newRow("min") << kMin;
    }
    void divisionByZeroThrows()
    {
        QFETCH(qint32, x);
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::mod(x, 0));
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::quot(x, 0));
        try {
            orvel::mod(x, 0);
        } catch (const orvel::DivisionByZero &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("Division by zero"));
        }
    }
};

QTEST_APPLESS_MAIN(ArithTest)
#include "test_arith.moc"
