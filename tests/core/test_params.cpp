// The parameter check: conversions and what they leave stored, the cap on N,
// the inverse search, the power table, the decision and its lines.
#include "core/convert.h"
#include "core/params.h"
#include "paramlines.h"
#include "core/runerror.h"
#include "exactoracle.h"
#include "paramcheck.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace labtest::paramlines;

QStringList toQt(const orvel::Lines &lines)
{
    QStringList out;
    for (const std::string &line : lines)
        out << QString::fromStdString(line);
    return out;
}

// A state left by some earlier press, so that what a press overwrites and
// what it keeps can be told apart.
orvel::LabState dirtyLab()
{
    orvel::LabState lab;
    lab.ElemA = -111;
    lab.DimN = -222;
    lab.ModM = -333;
    lab.InvN = -444;
    lab.PowA.fill(-555);
    return lab;
}

} // namespace

class ParamsTest : public QObject {
    Q_OBJECT

private slots:
    // The examples of the page: lines in report order, the stored N and
    // InvN, and PowA[0..N].
    void decisions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint32>("dimN");
        QTest::addColumn<qint32>("invN");
        QTest::addColumn<QList<qint32>>("powers");

        QTest::newRow("a=2 N=4 M=5") << "2" << "4" << "5" << true << QStringList{} << 4 << 4
                                     << QList<qint32>{1, 2, 4, 3, 1};
        QTest::newRow("a=4 N=4 M=17") << "4" << "4" << "17" << true << QStringList{} << 4 << 13
                                      << QList<qint32>{1, 4, 16, 13, 1};
        QTest::newRow("a=-2") << "-2" << "4" << "5" << true << QStringList{} << 4 << 4
                              << QList<qint32>{1, -2, 4, -3, 1};
        QTest::newRow("a=7 above M") << "7" << "4" << "5" << true << QStringList{} << 4 << 4
                                     << QList<qint32>{1, 2, 4, 3, 1};
        QTest::newRow("M=15") << "2" << "4" << "15" << true << QStringList{} << 4 << 4
                              << QList<qint32>{1, 2, 4, 8, 1};
        QTest::newRow("N=16 M=257") << "2" << "16" << "257" << true << QStringList{} << 16 << 241
                                    << QList<qint32>{1, 2, 4, 8, 16, 32, 64, 128, 256, 255, 253, 249, 241, 225, 193,
                                                     129, 1};
        QTest::newRow("N=17 lowered, accepted") << "2" << "17" << "257" << true << QStringList{tooLarge, lowered}
                                                << 16 << 241
                                                << QList<qint32>{1, 2, 4, 8, 16, 32, 64, 128, 256, 255, 253, 249,
                                                                 241, 225, 193, 129, 1};
        QTest::newRow("a=4 N=1 M=3") << "4" << "1" << "3" << true << QStringList{} << 1 << 1 << QList<qint32>{1, 1};
        QTest::newRow("N=2") << "4" << "2" << "5" << true << QStringList{} << 2 << 3 << QList<qint32>{1, 4, 1};
        QTest::newRow("hex and spaces") << " $2" << "+4" << "0x5" << true << QStringList{} << 4 << 4
                                        << QList<qint32>{1, 2, 4, 3, 1};

        QTest::newRow("M=17 not the order") << "2" << "4" << "17" << false << QStringList{notTheOrder} << 4 << 13
                                            << QList<qint32>{1, 2, 4, 8, 16};
        QTest::newRow("a=4 M=5 wrong order") << "4" << "4" << "5" << false << QStringList{wrongOrder} << 4 << 4
                                             << QList<qint32>{1, 4, 1, 4, 1};
        QTest::newRow("M=6 shares a factor") << "2" << "4" << "6" << false << QStringList{noInverse, notTheOrder}
                                             << 4 << 0 << QList<qint32>{1, 2, 4, 2, 4};
        QTest::newRow("M=1") << "2" << "4" << "1" << false << QStringList{noInverse, notTheOrder} << 4 << 0
                             << QList<qint32>{1, 0, 0, 0, 0};
        QTest::newRow("M=-5 no search") << "2" << "4" << "-5" << false << QStringList{noInverse} << 4 << 0
                                        << QList<qint32>{1, 2, 4, 3, 1};
        QTest::newRow("N=0") << "2" << "0" << "5" << false << QStringList{noInverse} << 0 << 0 << QList<qint32>{1};
        QTest::newRow("N=0 M=0 divides nothing") << "2" << "0" << "0" << false << QStringList{noInverse} << 0 << 0
                                                 << QList<qint32>{1};
        QTest::newRow("N=100 M=17") << "2" << "100" << "17" << false
                                    << QStringList{tooLarge, lowered, wrongOrder} << 16 << 16
                                    << QList<qint32>{1, 2, 4, 8, 16, 15, 13, 9, 1, 2, 4, 8, 16, 15, 13, 9, 1};
        // a = 8 has order 2 modulo 9, and 3 shares the factor 3 with 9.
        QTest::newRow("all three reasons") << "8" << "3" << "9" << false
                                           << QStringList{wrongOrder, noInverse, notTheOrder} << 3 << 0
                                           << QList<qint32>{1, 8, 1, 8};
        QTest::newRow("M=-1 a=min, no trap") << "-2147483648" << "2" << "-1" << false
                                             << QStringList{noInverse, notTheOrder} << 2 << 0
                                             << QList<qint32>{1, 0, 0};
    }
    void decisions()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(bool, accepted);
        QFETCH(QStringList, lines);
        QFETCH(qint32, dimN);
        QFETCH(qint32, invN);
        QFETCH(QList<qint32>, powers);

        orvel::LabState lab = dirtyLab();
        const orvel::ParamResult result = orvel::checkParameters(lab, a.toStdString(), n.toStdString(), m.toStdString());
        QCOMPARE(result.accepted, accepted);
        QCOMPARE(toQt(result.lines), lines);
        QCOMPARE(lab.ElemA, orvel::strToInt(a.toStdString()));
        QCOMPARE(lab.DimN, dimN);
        QCOMPARE(lab.ModM, orvel::strToInt(m.toStdString()));
        QCOMPARE(lab.InvN, invN);
        QCOMPARE(QList<qint32>(lab.PowA.begin(), lab.PowA.begin() + powers.size()), powers);
        // Entries above N are not written.
        if (powers.size() < orvel::kLabArraySize)
            QCOMPARE(lab.PowA[static_cast<std::size_t>(powers.size())], -555);
    }

    // A failed conversion ends the check; the values converted before it
    // stay, InvN and PowA keep what they held.
    void conversionFailureKeepsEarlierValues_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint32>("elemA");
        QTest::addColumn<qint32>("dimN");
        QTest::newRow("bad a") << "2a" << "x" << "" << "'2a' is not a valid integer value" << -111 << -222;
        QTest::newRow("bad N") << "2" << "4 " << "" << "'4 ' is not a valid integer value" << 2 << -222;
        QTest::newRow("empty M, page as first shown") << "2" << "4" << "" << "'' is not a valid integer value" << 2
                                                      << 4;
        QTest::newRow("M too large") << "2" << "17" << "2147483648" << "'2147483648' is not a valid integer value"
                                     << 2 << 17;
    }
    void conversionFailureKeepsEarlierValues()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(QString, message);
        QFETCH(qint32, elemA);
        QFETCH(qint32, dimN);
        orvel::LabState lab = dirtyLab();
        bool lowered = false;
        try {
            orvel::checkParameters(lab, a.toStdString(), n.toStdString(), m.toStdString(),
                                   [&](const orvel::Lines &) { lowered = true; });
            QFAIL("no conversion error");
        } catch (const orvel::ConvertError &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        QCOMPARE(lab.ElemA, elemA);
        QCOMPARE(lab.DimN, dimN); // not lowered: the check ended before
        QCOMPARE(lab.ModM, -333);
        QCOMPARE(lab.InvN, -444);
        QCOMPARE(lab.PowA[0], -555);
        QVERIFY(!lowered);
    }

    // M = 0 with N >= 1 divides by zero at the first power, after a, N, M,
    // InvN = 0 and PowA[0] = 1 were stored and after the lowering lines were
    // handed out.
    void modulusZero_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<qint32>("dimN");
        QTest::addColumn<QStringList>("lowering");
        QTest::newRow("N=4") << "4" << 4 << QStringList{};
        QTest::newRow("N=1") << "1" << 1 << QStringList{};
        QTest::newRow("N=40 lowered first") << "40" << 16 << QStringList{tooLarge, lowered};
    }
    void modulusZero()
    {
        QFETCH(QString, n);
        QFETCH(qint32, dimN);
        QFETCH(QStringList, lowering);
        orvel::LabState lab = dirtyLab();
        QStringList handedOut;
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero,
                                 orvel::checkParameters(lab, "3", n.toStdString(), "0",
                                                        [&](const orvel::Lines &l) { handedOut = toQt(l); }));
        QCOMPARE(handedOut, lowering);
        QCOMPARE(lab.ElemA, 3);
        QCOMPARE(lab.DimN, dimN);
        QCOMPARE(lab.ModM, 0);
        QCOMPARE(lab.InvN, 0);
        QCOMPARE(lab.PowA[0], 1);
        QCOMPARE(lab.PowA[1], -555);
    }

    // The two steps on their own: the lowering lines come from the first,
    // before any division is tried.
    void stepsSeparately()
    {
        orvel::LabState lab = dirtyLab();
        const orvel::Lines first = orvel::enterParameters(lab, "2", "17", "0", orvel::Language::Russian);
        QCOMPARE(toQt(first), (QStringList{tooLarge, lowered}));
        QCOMPARE(lab.DimN, 16);
        QCOMPARE(lab.InvN, 0);
        QCOMPARE(lab.PowA[0], 1);
        QCOMPARE(lab.PowA[1], -555);
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::decideParameters(lab, orvel::Language::Russian));

        QVERIFY(orvel::enterParameters(lab, "2", "16", "257", orvel::Language::Russian).empty());
        QVERIFY(orvel::decideParameters(lab, orvel::Language::Russian).accepted);
    }

    // A negative N is rejected without reading outside PowA: it is "not the
    // order", and "no inverse", since no exact product of a negative N and a
    // positive i leaves the remainder 1, however large M is.
    void negativeN_data()
    {
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<qint32>("invN");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("N=-1") << -1 << 5 << 0 << QStringList{noInverse, notTheOrder};
        QTest::newRow("N=-3") << -3 << 7 << 0 << QStringList{noInverse, notTheOrder};
        QTest::newRow("N=min") << (-2147483647 - 1) << 3 << 0 << QStringList{noInverse, notTheOrder};
        QTest::newRow("N=-3 M=0") << -3 << 0 << 0 << QStringList{noInverse, notTheOrder};
        QTest::newRow("N=-3 M=2^31-1") << -3 << 2147483647 << 0 << QStringList{noInverse, notTheOrder};
    }
    void negativeN()
    {
        QFETCH(qint32, n);
        QFETCH(qint32, m);
        QFETCH(qint32, invN);
        QFETCH(QStringList, lines);
        orvel::LabState lab = dirtyLab();
        const orvel::ParamResult result =
            orvel::checkParameters(lab, "2", std::to_string(n), std::to_string(m));
        QVERIFY(!result.accepted);
        QCOMPARE(toQt(result.lines), lines);
        QCOMPARE(lab.DimN, n);
        QCOMPARE(lab.InvN, invN);
        QCOMPARE(lab.PowA[0], 1);
        QCOMPARE(lab.PowA[1], -555); // no power is computed
    }

    // The search agrees with the literal one for every small N and M.
    void inverseSearchExhaustive()
    {
        int mismatches = 0;
        for (std::int32_t n = -20; n <= 16; ++n) {
            for (std::int32_t m = -5; m <= 5000; ++m) {
                const std::int32_t expected = oracle::literalSearch(n, m);
                const std::int32_t got = orvel::inverseSearch(n, m);
                if (got != expected && ++mismatches <= 10)
                    qWarning("N=%d M=%d: %d, literal %d", n, m, got, expected);
            }
        }
        QCOMPARE(mismatches, 0);
    }

    // Large moduli, where one try per i would take seconds: against the
    // oracle, which finds i from N * i = k * M + 1. The wrapped products
    // of 32 bits found none for the primes below (2 * 1073741824 is 2^31).
    void inverseSearchLargeModuli_data()
    {
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<qint32>("expected"); // -1: as the oracle says
        QTest::newRow("N=2 M=2^31-1") << 2 << 2147483647 << 1073741824;
        QTest::newRow("N=16 M=2^31-1") << 16 << 2147483647 << 134217728;
        QTest::newRow("N=16 M=65537") << 16 << 65537 << 61441;
        QTest::newRow("N=4 M=2^30-1") << 4 << 1073741823 << 268435456;
        QTest::newRow("N=3 M=2^31-2, shared factor") << 3 << 2147483646 << 0;
        QTest::newRow("N=16 M=2^30, shared factor") << 16 << 1073741824 << 0;
        QTest::newRow("N=-1 M=2^31-1") << -1 << 2147483647 << 0;
        for (const qint32 m : {2147483647, 2147483646, 2147483629, 1000000007, 998244353, 134217727, 134217729,
                               715827883, 429496729, 65537, 46349}) {
            for (qint32 n = 1; n <= 16; ++n)
                QTest::addRow("N=%d M=%d", n, m) << n << m << -1;
        }
    }
    void inverseSearchLargeModuli()
    {
        QFETCH(qint32, n);
        QFETCH(qint32, m);
        QFETCH(qint32, expected);
        if (expected < 0)
            expected = oracle::inverse(n, m);
        QCOMPARE(orvel::inverseSearch(n, m), expected);
    }

    // The largest modulus: a = M - 1 has order 2 and 2 has the inverse
    // 2^30, so the set is accepted (32-bit products gave (M-1)^2 = 4 and no
    // inverse, and refused it).
    void largestModulusAccepted()
    {
        orvel::LabState lab;
        const orvel::ParamResult result = orvel::checkParameters(lab, "2147483646", "2", "2147483647");
        QVERIFY(result.accepted);
        QVERIFY(result.lines.empty());
        QCOMPARE(lab.InvN, 1073741824);
        QCOMPARE(lab.PowA[1], 2147483646);
        QCOMPARE(lab.PowA[2], 1);
    }

    // Every set of the table against the exact model: the power table, the
    // inverse and the decision. The table says what the decision must be, so
    // that a model and a check that both go wrong cannot agree unnoticed.
    void setsAgainstExactModel_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<bool>("accepted");
        for (const oracle::Set &set : oracle::labSets())
            QTest::newRow(set.name) << set.a << set.n << set.m << set.accepted;
    }
    void setsAgainstExactModel()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, n);
        QFETCH(qint32, m);
        QFETCH(bool, accepted);
        QCOMPARE(oracle::accepted(a, n, m), accepted);
        orvel::LabState lab = dirtyLab();
        const orvel::ParamResult result =
            orvel::checkParameters(lab, std::to_string(a), std::to_string(n), std::to_string(m));
        QCOMPARE(result.accepted, accepted);
        QCOMPARE(lab.InvN, oracle::inverse(n, m));
        const std::vector<std::int32_t> powers = oracle::powers(a, n, m);
        QCOMPARE(QList<qint32>(lab.PowA.begin(), lab.PowA.begin() + n + 1),
                 QList<qint32>(powers.begin(), powers.end()));
    }

    // What keeps an accepted set from being a transform: the first a^k - 1
    // (0 < k < N) that shares a factor with M, and that factor.
    void transformObstacle_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<qint32>("k"); // 0: none
        QTest::addColumn<qint64>("gcd");
        QTest::newRow("a=2 N=4 M=15: 2^2 - 1 = 3") << 2 << 4 << 15 << 2 << qint64{3};
        QTest::newRow("a=4 N=4 M=51: 4 - 1 = 3") << 4 << 4 << 51 << 1 << qint64{3};
        QTest::newRow("a=2 N=16 M=771: 2^2 - 1 = 3") << 2 << 16 << 771 << 2 << qint64{3};
        // -4 is 1 modulo 5: the order check sees -4, not 1.
        QTest::newRow("a=-4 N=2 M=5, prime") << -4 << 2 << 5 << 1 << qint64{5};
        QTest::newRow("a=4 N=16 M=65537") << 4 << 16 << 65537 << 0 << qint64{0};
        QTest::newRow("a=-4 N=16 M=65537") << -4 << 16 << 65537 << 0 << qint64{0};
        QTest::newRow("a=2^31-2 N=2 M=2^31-1") << 2147483646 << 2 << 2147483647 << 0 << qint64{0};
        QTest::newRow("composite, a true transform") << 16777476 << 16 << 16843009 << 0 << qint64{0};
        QTest::newRow("N=1") << 2 << 1 << 15 << 0 << qint64{0};
        QTest::newRow("M=1") << 2 << 4 << 1 << 0 << qint64{0};
        QTest::newRow("M negative") << 2 << 4 << -15 << 0 << qint64{0};
    }
    void transformObstacle()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, n);
        QFETCH(qint32, m);
        QFETCH(qint32, k);
        QFETCH(qint64, gcd);
        const std::optional<orvel::TransformObstacle> obstacle = orvel::transformObstacle(a, n, m);
        QCOMPARE(obstacle.has_value(), k != 0);
        if (obstacle) {
            QCOMPARE(obstacle->k, k);
            QCOMPARE(obstacle->gcd, gcd);
        }
    }

    // Over the table: an obstacle exactly where an accepted set is no
    // transform.
    void obstacleOnlyWhereNoTransform()
    {
        for (const oracle::Set &set : oracle::labSets()) {
            if (set.accepted)
                QVERIFY2(orvel::transformObstacle(set.a, set.n, set.m).has_value() != set.transform, set.name);
        }
    }
};

QTEST_APPLESS_MAIN(ParamsTest)
#include "test_params.moc"
