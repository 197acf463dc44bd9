// The matrix page as data: the row to type, the expected rows, the full
// matrix and its negative residues, the texts, the check of the typed rows
// and the draw of CheckIdx.
#include "core/convolution.h"
#include "core/matrices.h"
#include "core/params.h"
#include "core/runerror.h"
#include "paramcheck.h"

#include <QList>
#include <QMap>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

using Texts = std::vector<std::string>; // typed cells, or reported lines
// Lets Qt Test store this type in a data column and hand it back through QFETCH, as the rowCheck
// tables do. It has to stand at global scope, before the first addColumn that uses Texts.
Q_DECLARE_METATYPE(Texts)

namespace {

// Builds the lab state a test starts from by sending typed texts through checkParameters, so DimN,
// ModM and PowA are filled by the real check and not by hand. A refused set ends the whole program
// through qFatal: QVERIFY leaves a function with a plain return, which cannot be used where a
// value must be returned.
orvel::LabState accepted(const char *a, const char *n, const char *m)
{
    orvel::LabState lab;
    const orvel::ParamResult result = orvel::checkParameters(lab, a, n, m);
    if (!result.accepted)
        qFatal("parameters a=%s N=%s M=%s not accepted", a, n, m);
    return lab;
}

// The expected values are kept as QList columns, so rows are converted before QCOMPARE; order and
// length are kept.
QList<qint32> toQt(const orvel::IntRow &row)
{
    return QList<qint32>(row.begin(), row.end());
}

QList<QList<qint32>> toQt(const orvel::IntMatrix &matrix)
{
    QList<QList<qint32>> out;
    for (const orvel::IntRow &row : matrix)
        out << toQt(row);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name and the
// ending _data where there is one. The tests share no members: each builds its own state, so their
// order does not matter.
class MatricesTest : public QObject {
    Q_OBJECT

private slots:
    // The expected row is N / 2 + 1 in whole numbers: 7 gives 3 + 1 = 4 and 16 gives 9. Rows are
    // numbered from 0, so N = 1 and N = 2 ask for a row the matrix does not have.
    void promptRow_data()
    {
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("k");
        QTest::newRow("N=1, beyond the rows") << 1 << 1;
        QTest::newRow("N=2, beyond the rows") << 2 << 2;
        QTest::newRow("N=3") << 3 << 2;
        QTest::newRow("N=4") << 4 << 3;
        QTest::newRow("N=5") << 5 << 3;
        QTest::newRow("N=7") << 7 << 4;
        QTest::newRow("N=16") << 16 << 9;
    }
    void promptRow()
    {
        QFETCH(qint32, n);
        QFETCH(qint32, k);
        QCOMPARE(orvel::promptRow(n), k);
    }

    // With K = promptRow(N), forward element c is a^(K·c) mod M and the inverse one uses the
    // exponent -K·c. For a = 2, N = 4, M = 5, K is 3: 2^3 = 8 gives 3, 2^6 = 64 gives 4, 2^9 = 512
    // gives 2. The inverse row carries no factor 1/N.
    void expectedRows_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QList<qint32>>("forward"); // all N, or the first ones
        QTest::addColumn<QList<qint32>>("inverse");
        QTest::newRow("a=2 N=4 M=5") << "2" << "4" << "5" << QList<qint32>{1, 3, 4, 2} << QList<qint32>{1, 2, 4, 3};
        QTest::newRow("a=4 N=4 M=17") << "4" << "4" << "17" << QList<qint32>{1, 13, 16, 4}
                                      << QList<qint32>{1, 4, 16, 13};
        QTest::newRow("a=2 N=5 M=31") << "2" << "5" << "31" << QList<qint32>{1, 8, 2, 16, 4}
                                      << QList<qint32>{1, 4, 16, 2, 8};
        QTest::newRow("a=2 N=16 M=257") << "2" << "16" << "257" << QList<qint32>{1, 255, 4, 249}
                                        << QList<qint32>{1, 128, 193, 32};
        // K = 2 is a multiple of N here, so each exponent wraps to 0 and both rows are all ones,
        // although row 2 does not exist.
        QTest::newRow("N=2, K beyond the rows") << "4" << "2" << "5" << QList<qint32>{1, 1} << QList<qint32>{1, 1};
        QTest::newRow("N=1") << "4" << "1" << "3" << QList<qint32>{1} << QList<qint32>{1};
    }
    void expectedRows()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(QList<qint32>, forward);
        QFETCH(QList<qint32>, inverse);
        // The byte arrays made by toUtf8 live until the end of this statement, so their pointers
        // stay valid during the call.
        const orvel::LabState lab = accepted(a.toUtf8().constData(), n.toUtf8().constData(), m.toUtf8().constData());
        const QList<qint32> fwd = toQt(orvel::expectedForwardRow(lab));
        const QList<qint32> inv = toQt(orvel::expectedInverseRow(lab));
        // The length is compared on its own, because the tables may list just the first elements
        // and the prefix comparison below would not notice a row too long.
        QCOMPARE(fwd.size(), lab.DimN);
        QCOMPARE(inv.size(), lab.DimN);
        QCOMPARE(fwd.mid(0, forward.size()), forward);
        QCOMPARE(inv.mid(0, inverse.size()), inverse);
    }

    // Element (r, c) of the full matrix is a^(r·c mod 4). The negative form keeps 1 and any
    // element equal to a as typed, and takes M from the rest: for a = 4, M = 17, 16 becomes -1 and
    // 13 becomes -4, while 4 stays.
    void fullMatrices_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QList<QList<qint32>>>("full");
        QTest::addColumn<QList<QList<qint32>>>("negative");
        QTest::newRow("a=2 M=5") << "2" << "5"
                                 << QList<QList<qint32>>{{1, 1, 1, 1}, {1, 2, 4, 3}, {1, 4, 1, 4}, {1, 3, 4, 2}}
                                 << QList<QList<qint32>>{{1, 1, 1, 1}, {1, 2, -1, -2}, {1, -1, 1, -1}, {1, -2, -1, 2}};
        QTest::newRow("a=4 M=17") << "4" << "17"
                                  << QList<QList<qint32>>{{1, 1, 1, 1}, {1, 4, 16, 13}, {1, 16, 1, 16}, {1, 13, 16, 4}}
                                  << QList<QList<qint32>>{{1, 1, 1, 1}, {1, 4, -1, -4}, {1, -1, 1, -1}, {1, -4, -1, 4}};
        // a typed above M: no element equals 7, so 2 is shown as -3.
        QTest::newRow("a=7 M=5") << "7" << "5"
                                 << QList<QList<qint32>>{{1, 1, 1, 1}, {1, 2, 4, 3}, {1, 4, 1, 4}, {1, 3, 4, 2}}
                                 << QList<QList<qint32>>{{1, 1, 1, 1}, {1, -3, -1, -2}, {1, -1, 1, -1}, {1, -2, -1, -3}};
        // Negative residues already: each is moved down once more.
        QTest::newRow("a=-2 M=5") << "-2" << "5"
                                  << QList<QList<qint32>>{{1, 1, 1, 1}, {1, -2, 4, -3}, {1, 4, 1, 4}, {1, -3, 4, -2}}
                                  << QList<QList<qint32>>{{1, 1, 1, 1}, {1, -2, -1, -8}, {1, -1, 1, -1}, {1, -8, -1, -2}};
    }
    void fullMatrices()
    {
        QFETCH(QString, a);
        QFETCH(QString, m);
        QFETCH(QList<QList<qint32>>, full);
        QFETCH(QList<QList<qint32>>, negative);
        const orvel::LabState lab = accepted(a.toUtf8().constData(), "4", m.toUtf8().constData());
        QCOMPARE(toQt(orvel::forwardMatrix(lab)), full);
        QCOMPARE(toQt(orvel::negativeResidueMatrix(lab)), negative);
    }

    // v - M is formed exactly. Where it leaves 32 bits (only a negative v,
    // with M near 2^31) v is shown: already a negative representative.
    void negativeResidueBeyond32Bits()
    {
        QCOMPARE(orvel::negativeResidue(65536, 4, 65537), -1);
        QCOMPARE(orvel::negativeResidue(2147483646, 2, 2147483647), -1);
        // -1 - (2^31 - 1) is the lowest 32-bit value and still fits. It is written as a difference
        // because 2147483648 is itself too large for a 32-bit int.
        QCOMPARE(orvel::negativeResidue(-1, 2, 2147483647), qint32(-2147483647 - 1));
        // -5 - M would be -2^31 - 4, one of the values that do not fit, so -5 comes back
        // unchanged.
        QCOMPARE(orvel::negativeResidue(-5, 2, 2147483647), -5);
        QCOMPARE(orvel::negativeResidue(1, 2, 2147483647), 1);
        QCOMPARE(orvel::negativeResidue(2, 2, 2147483647), 2);

        // a = -634005911 has order 6 modulo 2^31 - 1: its odd powers are
        // negative, and a^3 = -1 lands on -2^31 exactly.
        const orvel::LabState lab = accepted("-634005911", "6", "2147483647");
        // Row 1 meets each case: a^2 = 1513477735 goes down to -634005912, a^3 = -1 to -2^31, and
        // a^5 = -1513477735 cannot go down by M and is kept.
        const orvel::IntMatrix negative = orvel::negativeResidueMatrix(lab);
        QCOMPARE(toQt(negative[1]),
                 (QList<qint32>{1, -634005911, -634005912, qint32(-2147483647 - 1), -1513477736, -1513477735}));
        // Whichever form was chosen for an element, it must still be congruent to the element of
        // the full matrix modulo M.
        const orvel::IntMatrix full = orvel::forwardMatrix(lab);
        for (std::size_t r = 0; r < 6; ++r) {
            for (std::size_t c = 0; c < 6; ++c)
                QVERIFY(orvel::sameResidue(negative[r][c], full[r][c], lab.ModM));
        }
    }

    void matricesOfSixteen()
    {
        const orvel::LabState lab = accepted("2", "16", "257");
        const orvel::IntMatrix full = orvel::forwardMatrix(lab);
        QCOMPARE(full.size(), std::size_t{16});
        for (int r = 0; r < 16; ++r) {
            QCOMPARE(full[r].size(), std::size_t{16});
            // Exponents repeat after 16 because a has order 16, so the 256 elements all come from
            // the 16 stored powers: r = 9, c = 3 uses 27 mod 16 = 11, and 2^11 mod 257 = 249.
            for (int c = 0; c < 16; ++c)
                QCOMPARE(full[r][c], lab.PowA[static_cast<std::size_t>(r * c % 16)]);
        }
        QCOMPARE(toQt(full[9]).mid(0, 4), (QList<qint32>{1, 255, 4, 249}));
    }

    void texts()
    {
        QCOMPARE(QString::fromStdString(orvel::forwardPrompt(3, orvel::Language::Russian)), QString("Введите 3-ую строку матрицы ТЧП"));
        QCOMPARE(QString::fromStdString(orvel::inversePrompt(9, orvel::Language::Russian)),
                 QString("Введите 9-ую строку матрицы обратного ТЧП"));
        QCOMPARE(QString::fromStdString(orvel::wrongForwardLine(3, orvel::Language::Russian)),
                 QString("Неверно задан 3-й элемент матрицы прямого ТЧП"));
        // Element numbers are printed as they are indexed, from 0, with the same ending for each
        // number.
        QCOMPARE(QString::fromStdString(orvel::wrongInverseLine(0, orvel::Language::Russian)),
                 QString("Неверно задан 0-й элемент матрицы обратного ТЧП"));
        QCOMPARE(QString::fromStdString(orvel::checkIdxCaption(2, orvel::Language::Russian)),
                 QString("2-й элемент ТЧП преобразования для {S(n)}"));
    }

    // The typed rows for a = 2, N = 4, M = 5 (forward 1 3 4 2, inverse
    // 1 2 4 3): every wrong element gives its line, forward row first, each
    // as it is found; a text that is no integer ends the check there.
    void rowCheck_data()
    {
        QTest::addColumn<Texts>("forward");
        QTest::addColumn<Texts>("inverse");
        QTest::addColumn<Texts>("lines");
        QTest::addColumn<QString>("outcome"); // right, wrong or throws
        const Texts fwd{"1", "3", "4", "2"};
        const Texts inv{"1", "2", "4", "3"};
        const std::string wrongF1 = "Неверно задан 1-й элемент матрицы прямого ТЧП";
        const std::string wrongI0 = "Неверно задан 0-й элемент матрицы обратного ТЧП";
        const std::string wrongI3 = "Неверно задан 3-й элемент матрицы обратного ТЧП";
        QTest::newRow("both right") << fwd << inv << Texts{} << "right";
        // A plus sign, a leading space and the hexadecimal prefixes $ and 0x are all read as
        // integers; the check compares values, not texts.
        QTest::newRow("typed with signs and in hexadecimal")
            << Texts{"+1", "$3", "0x4", " 2"} << inv << Texts{} << "right";
        // Both wrong cells are congruent to the right 3 modulo 5: 8 - 5 = 3 and -2 + 5 = 3. Just
        // the residue in the expected row itself is taken.
        QTest::newRow("one wrong in each, forward first")
            << Texts{"1", "8", "4", "2"} << Texts{"1", "2", "4", "-2"} << Texts{wrongF1, wrongI3} << "wrong";
        QTest::newRow("congruent is still wrong") << fwd << Texts{"6", "2", "4", "3"} << Texts{wrongI0} << "wrong";
        // The two rows agree at elements 0 and 2, so a swap gives two lines per row and not four.
        QTest::newRow("rows swapped") << inv << fwd
                                      << Texts{wrongF1, "Неверно задан 3-й элемент матрицы прямого ТЧП",
                                               "Неверно задан 1-й элемент матрицы обратного ТЧП", wrongI3}
                                      << "wrong";
        // The empty first cell stops the check before the 9 after it or the inverse row is
        // compared, so nothing is reported.
        QTest::newRow("bad forward cell first")
            << Texts{"", "9", "4", "2"} << Texts{"0", "0", "0", "0"} << Texts{} << "throws";
        // Lines given before the failure stand. The last 0 is wrong too, but it comes after the x
        // and gets no line.
        QTest::newRow("bad inverse cell after wrong ones")
            << Texts{"1", "8", "4", "2"} << Texts{"0", "2", "x", "0"} << Texts{wrongF1, wrongI0} << "throws";
    }
    void rowCheck()
    {
        QFETCH(Texts, forward);
        QFETCH(Texts, inverse);
        QFETCH(Texts, lines);
        QFETCH(QString, outcome);
        const orvel::LabState lab = accepted("2", "4", "5");
        Texts reported;
        // Collecting through the callback, not from a return value, is what keeps the lines found
        // before an exception.
        const auto onWrong = [&reported](const std::string &line) { reported.push_back(line); };
        QString result;
        try {
            result = orvel::checkMatrixRows(lab, forward, inverse, onWrong, orvel::Language::Russian) ? "right" : "wrong";
        } catch (const orvel::ConvertError &) {
            // Just a conversion error counts as this outcome; an exception of another type leaves
            // the slot and fails the test.
            result = "throws";
        }
        QCOMPARE(result, outcome);
        QCOMPARE(reported, lines);
    }

    // Lengths are checked before any element. As an inverse row, short3 has 3 where 2 is expected,
    // so comparing first would have reported a line and the count would not be 0.
    void rowCheckNeedsEveryElement()
    {
        const orvel::LabState lab = accepted("2", "4", "5");
        const std::vector<std::string> full{"1", "3", "4", "2"};
        const std::vector<std::string> short3{"1", "3", "4"};
        int reported = 0;
        const auto onWrong = [&reported](const std::string &) { ++reported; };
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, orvel::checkMatrixRows(lab, full, short3, onWrong, orvel::Language::Russian));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, orvel::checkMatrixRows(lab, short3, full, onWrong, orvel::Language::Russian));
        QCOMPARE(reported, 0);
    }

    // CheckIdx is uniform in 0..N-1 raised to 2: for N = 4 it is 2 or 3
    // (2 three times as often), for N = 1 and 2 always 2.
    void checkIdxDraw_data()
    {
        QTest::addColumn<qint32>("n");
        QTest::addColumn<QList<qint32>>("values");
        QTest::newRow("N=1") << 1 << QList<qint32>{2};
        QTest::newRow("N=2") << 2 << QList<qint32>{2};
        QTest::newRow("N=4") << 4 << QList<qint32>{2, 3};
        QTest::newRow("N=16") << 16 << QList<qint32>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    }
    void checkIdxDraw()
    {
        QFETCH(qint32, n);
        QFETCH(QList<qint32>, values);
        // The source given to the generator returns a constant, not a number that varies between
        // runs.
        orvel::Random rng([] { return 12345u; });
        QMap<qint32, int> seen;
        const int draws = 4000;
        // With N = 16 the rarest values have a chance of 1/16, about 250 of 4000 draws, so a value
        // missing from the map means it cannot be drawn and not bad luck.
        for (int i = 0; i < draws; ++i)
            ++seen[orvel::drawCheckIdx(rng, n)];
        // QMap gives its keys in ascending order, so the expected lists must be sorted. This comes
        // before seen[2] is read, since reading a missing key through [] would insert it.
        QCOMPARE(seen.keys(), values);
        // The bounds are 2666 and 3333 around the expected 3000. The spread of such a count is
        // about 27, so they leave wide room yet rule out an even split between 2 and 3.
        if (n == 4) {
            // 0, 1 and 2 all end as 2: about three quarters of the draws.
            QVERIFY(seen[2] > draws * 2 / 3 && seen[2] < draws * 5 / 6);
        }
    }
};

// Makes a main without an application object, which these tests do not need. The moc output is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(MatricesTest)
#include "test_matrices.moc"
