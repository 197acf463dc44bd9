// The transform rules: power table and power series, matrix elements, the
// forward and inverse transforms with their fixed order of summation, and
// the number of elements in use.
#include "core/arith.h"
#include "core/labstate.h"
#include "core/runerror.h"
#include "core/transform.h"
#include "exactoracle.h"
#include "labarray.h"

#include <QList>
#include <QRandomGenerator>
#include <QTest>

#include <cstdint>
#include <vector>

namespace {

using labtest::head;

orvel::LabState labWith(std::int32_t a, std::int32_t n, std::int32_t m)
{
    orvel::LabState lab;
    lab.ElemA = a;
    lab.DimN = n;
    lab.ModM = m;
    return lab;
}

orvel::LabArray arrayOf(const QList<qint32> &values)
{
    orvel::LabArray out{};
    for (int i = 0; i < values.size(); ++i)
        out[static_cast<std::size_t>(i)] = values[i];
    return out;
}

} // namespace

class TransformTest : public QObject {
    Q_OBJECT

private slots:
    void powerTable_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<QList<qint32>>("powers"); // PowA[0..N]
        QTest::newRow("a=2 N=4 M=5") << 2 << 4 << 5 << QList<qint32>{1, 2, 4, 3, 1};
        QTest::newRow("a=4 N=4 M=17") << 4 << 4 << 17 << QList<qint32>{1, 4, 16, 13, 1};
        QTest::newRow("negative a stays negative") << -2 << 4 << 5 << QList<qint32>{1, -2, 4, -3, 1};
        QTest::newRow("a above M") << 7 << 4 << 5 << QList<qint32>{1, 2, 4, 3, 1};
        QTest::newRow("M=15") << 2 << 4 << 15 << QList<qint32>{1, 2, 4, 8, 1};
        QTest::newRow("M=1") << 2 << 4 << 1 << QList<qint32>{1, 0, 0, 0, 0};
        QTest::newRow("negative M") << 2 << 4 << -5 << QList<qint32>{1, 2, 4, 3, 1};
        QTest::newRow("M=-1, a=min") << (-2147483647 - 1) << 2 << -1 << QList<qint32>{1, 0, 0};
        QTest::newRow("N=16 M=257") << 2 << 16 << 257
                                    << QList<qint32>{1, 2, 4, 8, 16, 32, 64, 128, 256, 255, 253, 249, 241, 225, 193,
                                                     129, 1};
        // 65536 = -1 modulo 65537: its square leaves 1 (a 32-bit product
        // would have wrapped to 0).
        QTest::newRow("square beyond 32 bits") << 65536 << 2 << 65537 << QList<qint32>{1, 65536, 1};
        QTest::newRow("a=4 N=16 M=65537")
            << 4 << 16 << 65537
            << QList<qint32>{1,     4,     16,    64,    256,   1024,  4096,  16384, 65536,
                             65533, 65521, 65473, 65281, 64513, 61441, 49153, 1};
        QTest::newRow("M=2^31-1, a=M-1") << 2147483646 << 2 << 2147483647 << QList<qint32>{1, 2147483646, 1};
    }
    void powerTable()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, n);
        QFETCH(qint32, m);
        QFETCH(QList<qint32>, powers);
        orvel::LabState lab = labWith(a, n, m);
        orvel::fillPowerTable(lab);
        QCOMPARE(head(lab.PowA, n + 1), powers);
        QCOMPARE(lab.ElemA, a); // a is never reduced in place
        // The power series window lists the same powers.
        const std::vector<std::int32_t> series = orvel::powerSeries(a, m);
        QCOMPARE(QList<qint32>(series.begin(), series.begin() + n + 1), powers);
    }

    // Exponents 0..999, each power reduced once from the one before: the
    // window's series repeats with the order of a, also for negative a and
    // for products beyond 32 bits.
    void powerSeries_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<int>("period"); // 0: no return to 1
        QTest::addColumn<qint32>("last"); // exponent 999
        QTest::newRow("a=2 M=5") << 2 << 5 << 4 << 3;
        QTest::newRow("a=2 M=257") << 2 << 257 << 16 << 128;
        QTest::newRow("a=-2 M=5") << -2 << 5 << 4 << -3;
        QTest::newRow("a=-1 as 65536 mod 65537") << 65536 << 65537 << 2 << 65536;
        QTest::newRow("a=4 M=65537") << 4 << 65537 << 16 << 16384;
        QTest::newRow("a=16807 M=2^31-1, no return") << 16807 << 2147483647 << 0 << -1;
        QTest::newRow("M=1: all but the first are 0") << 3 << 1 << 0 << 0;
    }
    void powerSeries()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, m);
        QFETCH(int, period);
        QFETCH(qint32, last); // -1: as the model says
        const std::vector<std::int32_t> series = orvel::powerSeries(a, m);
        QCOMPARE(series.size(), std::size_t{orvel::kPowerSeriesLength});
        QCOMPARE(series.front(), 1);
        const std::vector<std::int32_t> exact = oracle::powers(a, orvel::kPowerSeriesLength - 1, m);
        QCOMPARE(series.back(), last >= 0 ? last : exact.back());
        for (std::size_t k = 1; k < series.size(); ++k) {
            QCOMPARE(series[k], exact[k]);
            if (period > 0)
                QCOMPARE(series[k], series[k % static_cast<std::size_t>(period)]);
        }
    }

    void powerSeriesWithModulusZero()
    {
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::powerSeries(2, 0));
    }

    // N itself inside 0..16; whatever else the state holds never reaches past
    // the arrays.
    void elementsInUse_data()
    {
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("used");
        QTest::newRow("smallest negative") << qint32(INT32_MIN) << 0;
        QTest::newRow("negative") << -222 << 0;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("worked example") << 4 << 4;
        QTest::newRow("largest N") << 16 << 16;
        QTest::newRow("one past the largest") << 17 << 16;
        QTest::newRow("largest int") << qint32(INT32_MAX) << 16;
    }
    void elementsInUse()
    {
        QFETCH(qint32, n);
        QFETCH(qint32, used);
        orvel::LabState lab;
        lab.DimN = n;
        QCOMPARE(orvel::elementsInUse(lab), used);
    }

    void powerTableLeavesHigherEntries()
    {
        orvel::LabState lab = labWith(2, 4, 5);
        lab.PowA.fill(99);
        orvel::fillPowerTable(lab);
        QCOMPARE(lab.PowA[5], 99);
        QCOMPARE(lab.PowA[16], 99);
    }

    void powerTableWithModulusZero()
    {
        // N >= 1: the first step divides by zero; PowA[0] is already 1.
        orvel::LabState lab = labWith(2, 4, 0);
        lab.PowA.fill(7);
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::fillPowerTable(lab));
        QCOMPARE(lab.PowA[0], 1);
        QCOMPARE(lab.PowA[1], 7);

        // N = 0: the loop is empty and nothing divides.
        orvel::LabState empty = labWith(2, 0, 0);
        orvel::fillPowerTable(empty);
        QCOMPARE(empty.PowA[0], 1);
    }

    void matrixElements()
    {
        orvel::LabState lab = labWith(2, 4, 5);
        orvel::fillPowerTable(lab);
        const QList<QList<qint32>> forward{{1, 1, 1, 1}, {1, 2, 4, 3}, {1, 4, 1, 4}, {1, 3, 4, 2}};
        const QList<QList<qint32>> inverse{{1, 1, 1, 1}, {1, 3, 4, 2}, {1, 4, 1, 4}, {1, 2, 4, 3}};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                QCOMPARE(orvel::forwardElement(lab, r, c), forward[r][c]);
                QCOMPARE(orvel::inverseElement(lab, r, c), inverse[r][c]);
            }
        }
        // Where r * c is a multiple of N the inverse element is PowA[N].
        lab.PowA[4] = 42;
        QCOMPARE(orvel::inverseElement(lab, 2, 2), 42);
        QCOMPARE(orvel::inverseElement(lab, 0, 3), 42);
    }

    void indexOutsideTableThrows()
    {
        const orvel::LabState lab = labWith(2, 4, 5);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, orvel::powAt(lab, -1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, orvel::powAt(lab, 17));
        QCOMPARE(orvel::powAt(lab, 16), 0);
    }

    void transforms_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<QList<qint32>>("x");
        QTest::addColumn<QList<qint32>>("spectrum");
        QTest::addColumn<QList<qint32>>("inverseOfSpectrum");
        // The running sum is reduced after each term: X[0] runs 4, 3, -1, -1.
        // The inverse values were worked out by hand the same way.
        QTest::newRow("negative values") << 2 << 4 << 5 << QList<qint32>{4, 4, -4, 0} << QList<qint32>{-1, -4, -4, 0}
                                         << QList<qint32>{-4, -4, -1, 0};
        QTest::newRow("unit impulse") << 2 << 4 << 5 << QList<qint32>{1, 0, 0, 0} << QList<qint32>{1, 1, 1, 1}
                                      << QList<qint32>{4, 0, 0, 0};
        QTest::newRow("shifted impulse") << 4 << 4 << 17 << QList<qint32>{0, 1, 0, 0} << QList<qint32>{1, 4, 16, 13}
                                         << QList<qint32>{0, 4, 0, 0};
        QTest::newRow("N=1") << 4 << 1 << 3 << QList<qint32>{5} << QList<qint32>{2} << QList<qint32>{2};
    }
    void transforms()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, n);
        QFETCH(qint32, m);
        QFETCH(QList<qint32>, x);
        QFETCH(QList<qint32>, spectrum);
        QFETCH(QList<qint32>, inverseOfSpectrum);
        orvel::LabState lab = labWith(a, n, m);
        orvel::fillPowerTable(lab);
        const orvel::LabArray X = orvel::forwardTransform(lab, arrayOf(x));
        QCOMPARE(head(X, n), spectrum);
        const orvel::LabArray y = orvel::inverseTransform(lab, X);
        QCOMPARE(head(y, n), inverseOfSpectrum);
        // Entries beyond N stay 0.
        QCOMPARE(X[static_cast<std::size_t>(n)], 0);
    }

    // The order of the sum is part of the rule: the same terms summed from
    // the last to the first end on another representative of the residue.
    void summationOrderMatters()
    {
        orvel::LabState lab = labWith(2, 4, 5);
        orvel::fillPowerTable(lab);
        const orvel::LabArray x = arrayOf({4, 4, -4, 0});
        std::int32_t reversed = 0;
        for (int i = 3; i >= 0; --i)
            reversed = (orvel::forwardElement(lab, 0, i) * x[i] + reversed) % 5;
        QCOMPARE(reversed, 4);
        QCOMPARE(orvel::forwardTransform(lab, x)[0], -1);
    }

    // Forward then inverse, scaled by InvN, gives back the input modulo M.
    void roundTrip()
    {
        orvel::LabState lab = labWith(2, 16, 257);
        orvel::fillPowerTable(lab);
        const std::int32_t invN = 241; // 16 * 241 = 3856 = 15 * 257 + 1
        orvel::LabArray x{};
        for (int i = 0; i < 16; ++i)
            x[static_cast<std::size_t>(i)] = (i * 37) % 300 - 150;
        orvel::LabArray X = orvel::forwardTransform(lab, x);
        for (int k = 0; k < 16; ++k)
            X[static_cast<std::size_t>(k)] = X[static_cast<std::size_t>(k)] * invN % 257;
        const orvel::LabArray y = orvel::inverseTransform(lab, X);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(((y[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i)]) % 257 + 257) % 257, 0);
    }

    // A product outside 32 bits is reduced from its exact value.
    void productBeyond32Bits()
    {
        orvel::LabState lab = labWith(100000, 2, 1000003);
        orvel::fillPowerTable(lab); // PowA = 1, 100000, 10^10 mod M
        QCOMPARE(lab.PowA[1], 100000);
        QCOMPARE(lab.PowA[2], static_cast<std::int32_t>(10000000000LL % 1000003));
        const orvel::LabArray X = orvel::forwardTransform(lab, arrayOf({0, 100000}));
        QCOMPARE(X[1], static_cast<std::int32_t>(10000000000LL % 1000003));
    }

    // Both transforms of every set in the table, with values from the ends
    // of the 32-bit range and random ones, against the exact model: the same
    // representatives, summed in the same order.
    void transformsAgainstExactModel_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("m");
        for (const oracle::Set &set : oracle::labSets())
            QTest::newRow(set.name) << set.a << set.n << set.m;
    }
    void transformsAgainstExactModel()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, n);
        QFETCH(qint32, m);
        orvel::LabState lab = labWith(a, n, m);
        orvel::fillPowerTable(lab);
        const std::vector<std::int32_t> p = oracle::powers(a, n, m);
        QRandomGenerator rng(static_cast<quint32>(a) ^ static_cast<quint32>(m) ^ static_cast<quint32>(n));
        for (int round = 0; round < 20; ++round) {
            std::vector<std::int32_t> x;
            for (int i = 0; i < n; ++i) {
                const qint32 extremes[] = {INT32_MIN, INT32_MAX, -1, m - 1};
                x.push_back(round == 0 ? extremes[i % 4] : static_cast<qint32>(rng.generate()));
            }
            const orvel::LabArray input = arrayOf(QList<qint32>(x.begin(), x.end()));
            const std::vector<std::int32_t> forward = oracle::transform(p, x, m, false);
            const std::vector<std::int32_t> inverse = oracle::transform(p, x, m, true);
            QCOMPARE(head(orvel::forwardTransform(lab, input), n), QList<qint32>(forward.begin(), forward.end()));
            QCOMPARE(head(orvel::inverseTransform(lab, input), n), QList<qint32>(inverse.begin(), inverse.end()));
        }
    }
};

QTEST_APPLESS_MAIN(TransformTest)
#include "test_transform.moc"
