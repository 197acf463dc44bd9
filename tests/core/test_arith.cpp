// The lab's arithmetic: products and sums formed exactly before the
// remainder with the sign of the dividend, the truncating quotient, the
// inverse modulo M, the divisions that must neither trap nor read as
// undefined behaviour, and the 32-bit helpers for what is not a residue.
#include "core/arith.h"
#include "core/runerror.h"
#include "exactoracle.h"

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
        QTest::newRow("small") << 7 << -3 << 4 << 10;
        QTest::newRow("max plus one") << kMax << 1 << kMin << (kMax - 1);
        QTest::newRow("min minus one") << kMin << -1 << kMax << (kMin + 1);
        QTest::newRow("min and min") << kMin << kMin << 0 << 0;
    }
    void wrapping()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, b);
        QFETCH(qint32, sum);
        QFETCH(qint32, difference);
        QCOMPARE(orvel::wrapAdd(a, b), sum);
        QCOMPARE(orvel::wrapSub(a, b), difference);
    }

    // Every product and multiply-add of values from the ends and the middle
    // of the 32-bit range, against the same expression in 128 bits with the
    // language's truncating remainder.
    void exactAgainstWideArithmetic()
    {
        const qint32 values[] = {kMin, kMin + 1, -65537, -65536, -46341, -17, -2, -1, 0,
                                 1, 2, 13, 46341, 65536, 65537, 1073741824, kMax - 1, kMax};
        const qint32 moduli[] = {kMin, -65537, -17, -2, -1, 1, 2, 5, 17, 65537, 1000003, 2147483646, kMax};
        int mismatches = 0;
        const auto expect = [&](qint32 got, oracle::Wide exact, qint32 m, const char *what, qint32 a, qint32 b, qint32 c) {
            const auto want = static_cast<qint32>(exact % m);
            if (got != want && ++mismatches <= 10)
                qWarning("%s(%d, %d, %d) mod %d: %d, expected %d", what, a, b, c, m, got, want);
        };
        for (const qint32 m : moduli) {
            for (const qint32 a : values) {
                for (const qint32 b : values) {
                    expect(orvel::mulMod(a, b, m), oracle::Wide{a} * b, m, "mul", a, b, 0);
                    for (const qint32 c : values) {
                        expect(orvel::mulAddMod(a, b, c, m), oracle::Wide{a} * b + c, m, "muladd", a, b, c);
                        expect(orvel::mulMulMod(a, b, c, m), oracle::Wide{a} * b * c, m, "mulmul", a, b, c);
                    }
                }
            }
        }
        QCOMPARE(mismatches, 0);
    }

    // The cases the lab meets, with the values a 32-bit product would have
    // given instead.
    void exactWhereWrappingWasWrong_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("b");
        QTest::addColumn<qint32>("c");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<qint32>("product"); // (a * b) mod m
        QTest::addColumn<qint32>("triple");  // (a * b * c) mod m
        // 65536 is -1 modulo 65537: its square is 1, not the wrapped 0.
        QTest::newRow("65536 squared") << 65536 << 65536 << 1 << 65537 << 1 << 1;
        // (M - 1)^2 = 1 modulo 2^31 - 1; 32 bits gave 4.
        QTest::newRow("(M-1) squared, M = 2^31-1") << 2147483646 << 2147483646 << 1073741824 << kMax << 1
                                                   << 1073741824;
        QTest::newRow("2 times its inverse, M = 2^31-1") << 2 << 1073741824 << 1 << kMax << 1 << 1;
        QTest::newRow("negative dividend keeps its sign") << -65536 << 65536 << 3 << 65537 << -1 << -3;
        QTest::newRow("spectrum squared times inverse of 16") << 21851 << 21851 << 61441 << 65537 << 29156 << 50975;
    }
    void exactWhereWrappingWasWrong()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, b);
        QFETCH(qint32, c);
        QFETCH(qint32, m);
        QFETCH(qint32, product);
        QFETCH(qint32, triple);
        QCOMPARE(orvel::mulMod(a, b, m), product);
        QCOMPARE(orvel::mulMulMod(a, b, c, m), triple);
    }

    // The inverse against a search over every i for small moduli, and by its
    // defining property where M is large.
    void modularInverse()
    {
        int mismatches = 0;
        for (qint32 m = -3; m <= 300; ++m) {
            for (qint32 n = -310; n <= 310; ++n) {
                qint32 expected = 0; // also for M < 2, where the loop is empty
                for (qint32 i = 1; i < m; ++i) {
                    if (((qint64{n} * i) % m + m) % m == 1)
                        expected = i;
                }
                const qint32 got = orvel::modularInverse(n, m);
                if (got != expected && ++mismatches <= 10)
                    qWarning("inverse of %d mod %d: %d, expected %d", n, m, got, expected);
            }
        }
        QCOMPARE(mismatches, 0);

        for (const qint32 m : {65537, 998244353, 2147483646, kMax}) {
            for (const qint32 n : {kMin, -16, -1, 1, 2, 3, 7, 16, 65536, kMax - 1}) {
                const qint32 inv = orvel::modularInverse(n, m);
                if (orvel::gcd(n, m) != 1) {
                    QCOMPARE(inv, 0);
                    continue;
                }
                QVERIFY(inv >= 1 && inv < m);
                QCOMPARE(((oracle::Wide{n} * inv) % m + m) % m, oracle::Wide{1});
            }
        }
        QCOMPARE(orvel::modularInverse(2, kMax), 1073741824);
        QCOMPARE(orvel::modularInverse(16, 65537), 61441);
        QCOMPARE(orvel::gcd(kMin, 0), qint64{2147483648});
        QCOMPARE(orvel::gcd(-12, 18), qint64{6});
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
        QCOMPARE(orvel::mod64(x, m), remainder);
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
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::mulMod(x, x, 0));
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::mulAddMod(x, x, x, 0));
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::mulMulMod(x, x, x, 0));
        try {
            orvel::mod(x, 0);
        } catch (const orvel::DivisionByZero &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("Division by zero"));
        }
    }
};

QTEST_APPLESS_MAIN(ArithTest)
#include "test_arith.moc"
