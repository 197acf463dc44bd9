// The convolution rules: spectra, product sequence and the convolution by the
// inverse transform, on the worked example a = 4, N = 4, M = 17, on values
// whose products leave the 32-bit range (formed exactly), and against the
// definition of the cyclic convolution for accepted parameters, large primes
// included. Then the page's three checks of
// typed values and their messages, word for word.
#include "core/convolution.h"
#include "core/params.h"
#include "core/runerror.h"
#include "exactoracle.h"
#include "labarray.h"
#include "paramcheck.h"

#include <QTest>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(std::vector<std::int32_t>)
Q_DECLARE_METATYPE(orvel::Lines)

namespace {

using labtest::head;

using Values = std::vector<std::int32_t>;
using Texts = std::vector<std::string>; // typed cells, as the page reads them
constexpr std::int32_t kMin = INT32_MIN;
constexpr std::int32_t kMax = INT32_MAX;

// a = 4, N = 4, M = 17: PowA 1, 4, 16, 13, 1 and InvN 13.
orvel::LabState workedExample()
{
    orvel::LabState lab;
    lab.ElemA = 4;
    lab.DimN = 4;
    lab.ModM = 17;
    lab.InvN = 13;
    lab.PowA = {1, 4, 16, 13, 1};
    lab.CheckIdx = 2;
    return lab;
}

void load(orvel::LabArray &array, const Values &values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        array[i] = values[i];
}

// Marks elements from..16 so that writes past the sequence show up.
void mark(orvel::LabArray &array, std::int32_t from)
{
    for (std::size_t i = static_cast<std::size_t>(from); i < array.size(); ++i)
        array[i] = 77;
}

bool markedFrom(const orvel::LabArray &array, std::int32_t from)
{
    for (std::size_t i = static_cast<std::size_t>(from); i < array.size(); ++i) {
        if (array[i] != 77)
            return false;
    }
    return true;
}

} // namespace

class ConvolutionRulesTest : public QObject {
    Q_OBJECT

private slots:
    void spectrum_data()
    {
        QTest::addColumn<Values>("seq");
        QTest::addColumn<Values>("spectrum");
        QTest::newRow("worked example") << Values{1, 2, 3, 4} << Values{10, 7, 15, 6};
        QTest::newRow("h of the worked example") << Values{1, 1, 0, 0} << Values{2, 5, 0, 14};
        // Remainders keep the sign of the dividend and are never moved up.
        QTest::newRow("minus one") << Values{-1, 0, 0, 0} << Values{-1, -1, -1, -1};
        // Typed values above M are reduced by the rule itself.
        QTest::newRow("value above M") << Values{18, 2, 3, 4} << Values{10, 7, 15, 6};
        // Products and sums formed exactly before each remainder.
        QTest::newRow("32-bit extremes") << Values{kMin, kMax, -1, 1} << Values{16, 3, 15, -2};
    }
    void spectrum()
    {
        QFETCH(Values, seq);
        QFETCH(Values, spectrum);

        orvel::LabState automatic = workedExample();
        load(automatic.SeqS, seq);
        mark(automatic.SpecH, 0);
        orvel::computeSpectra(automatic, orvel::ConvMode::Automatic);
        QCOMPARE(head<Values>(automatic.SpecS, 4), spectrum);
        QVERIFY(markedFrom(automatic.SpecH, 0)); // automatic mode leaves SpecH alone

        orvel::LabState two = workedExample();
        load(two.SeqS, Values{1, 2, 3, 4});
        load(two.SeqH, seq);
        orvel::computeSpectra(two, orvel::ConvMode::TwoSequences);
        QCOMPARE(head<Values>(two.SpecS, 4), (Values{10, 7, 15, 6}));
        QCOMPARE(head<Values>(two.SpecH, 4), spectrum);
    }

    void workedExampleBothModes_data()
    {
        QTest::addColumn<bool>("twoSequences");
        QTest::addColumn<Values>("product");
        QTest::addColumn<Values>("convolution");
        QTest::newRow("automatic") << false << Values{8, 8, 1, 9} << Values{9, 11, 9, 3};
        QTest::newRow("two sequences") << true << Values{5, 13, 0, 4} << Values{5, 3, 5, 7};
    }
    void workedExampleBothModes()
    {
        QFETCH(bool, twoSequences);
        QFETCH(Values, product);
        QFETCH(Values, convolution);
        const auto mode = twoSequences ? orvel::ConvMode::TwoSequences : orvel::ConvMode::Automatic;

        orvel::LabState lab = workedExample();
        load(lab.SeqS, Values{1, 2, 3, 4});
        load(lab.SeqH, Values{1, 1, 0, 0});
        mark(lab.SpecS, 4);
        mark(lab.SpecH, 4);
        mark(lab.ConvY, 4);
        orvel::computeSpectra(lab, mode);
        const orvel::LabArray specP = orvel::productSequence(lab, mode);
        QCOMPARE(head<Values>(specP, 4), product);
        QCOMPARE(Values(specP.begin() + 4, specP.end()), Values(13, 0));
        orvel::computeConvolution(lab, specP);
        QCOMPARE(head<Values>(lab.ConvY, 4), convolution);

        // Elements beyond the sequence are never touched.
        QVERIFY(markedFrom(lab.SpecS, 4));
        QVERIFY(markedFrom(lab.SpecH, 4));
        QVERIFY(markedFrom(lab.ConvY, 4));
    }

    void automaticProductIgnoresSpecH()
    {
        orvel::LabState lab = workedExample();
        load(lab.SpecS, Values{10, 7, 15, 6});
        load(lab.SpecH, Values{2, 5, 0, 14});
        QCOMPARE(head<Values>(orvel::productSequence(lab, orvel::ConvMode::Automatic), 4), (Values{8, 8, 1, 9}));
        // Two-sequence mode with no h ever transformed multiplies by zeros.
        lab.SpecH = {};
        QCOMPARE(head<Values>(orvel::productSequence(lab, orvel::ConvMode::TwoSequences), 4), (Values{0, 0, 0, 0}));
    }

    // Both products formed exactly, before the single remainder.
    void productIsExact_data()
    {
        QTest::addColumn<std::int32_t>("specS");
        QTest::addColumn<std::int32_t>("specH");
        QTest::addColumn<std::int32_t>("invN");
        QTest::addColumn<std::int32_t>("modulus");
        QTest::addColumn<std::int32_t>("expected");
        // 65536 = -1 mod 65537: the square is 1 (32 bits kept none of 2^32).
        QTest::newRow("square beyond 32 bits") << 65536 << 65536 << 1 << 65537 << 1;
        // The square fits, the product with InvN does not.
        QTest::newRow("second product beyond 32 bits") << 40000 << 40000 << 40000 << 65537 << 4337;
        QTest::newRow("square above M = 2^31-1") << 46341 << 46341 << 1 << kMax << 4634;
        QTest::newRow("min squared, times -1, mod -1") << kMin << kMin << -1 << -1 << 0;
        QTest::newRow("max cubed") << kMax << kMax << kMax << kMax << 0;
        // -2^31 * 3 * -1 = 3 * 2^31, and 2^31 = 1 mod 2^31 - 1.
        QTest::newRow("min times 3 times -1") << kMin << 3 << -1 << kMax << 3;
        QTest::newRow("negative product keeps its sign") << -65536 << 65536 << 61441 << 65537 << -61441;
    }
    void productIsExact()
    {
        QFETCH(std::int32_t, specS);
        QFETCH(std::int32_t, specH);
        QFETCH(std::int32_t, invN);
        QFETCH(std::int32_t, modulus);
        QFETCH(std::int32_t, expected);
        orvel::LabState lab;
        lab.DimN = 1;
        lab.ModM = modulus;
        lab.InvN = invN;
        lab.PowA = {1, 1};
        lab.SpecS[0] = specS;
        lab.SpecH[0] = specH;
        QCOMPARE(orvel::productSequence(lab, orvel::ConvMode::TwoSequences)[0], expected);
        if (specS == specH)
            QCOMPARE(orvel::productSequence(lab, orvel::ConvMode::Automatic)[0], expected);
    }

    // a = 65536 has order 2 modulo 65537. S = 65536, 0 has the spectrum
    // 65536, 65536, whose squares are 1: the convolution is 1, 0, as by the
    // definition (32-bit squares made all of it 0).
    void spectrumElementSquaredBeyond32Bits()
    {
        orvel::LabState lab;
        lab.ElemA = 65536;
        lab.DimN = 2;
        lab.ModM = 65537;
        lab.InvN = 32769;
        lab.PowA = {1, 65536, 1};
        load(lab.SeqS, Values{65536, 0});
        orvel::computeSpectra(lab, orvel::ConvMode::Automatic);
        QCOMPARE(head<Values>(lab.SpecS, 2), (Values{65536, 65536}));
        const orvel::LabArray specP = orvel::productSequence(lab, orvel::ConvMode::Automatic);
        QCOMPARE(head<Values>(specP, 2), (Values{32769, 32769}));
        orvel::computeConvolution(lab, specP);
        QCOMPARE(head<Values>(lab.ConvY, 2), (Values{1, 0}));
    }

    // a = 4, N = 16, M = 65537 and S = 1..16 through the whole page: the
    // parameters are accepted, the true spectrum and product pass the
    // page's checks, and the self-convolution is the cyclic one.
    void fermatPrimeWorkedThrough()
    {
        orvel::LabState lab;
        QVERIFY(orvel::checkParameters(lab, "4", "16", "65537").accepted);
        QCOMPARE(lab.InvN, 61441);
        load(lab.SeqS, Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        orvel::computeSpectra(lab, orvel::ConvMode::Automatic);
        QCOMPARE(head<Values>(lab.SpecS, 16), (Values{136, 21851, 30585, 26007, 63481, 22166, 34681, 26202, 65529,
                                                      39319, 30840, 43355, 2040, 39514, 34936, 43670}));
        const orvel::LabArray specP = orvel::productSequence(lab, orvel::ConvMode::Automatic);
        const Values product{1156, 50975, 2039, 62829, 2048, 20522, 63737, 31468,
                             4,    18351, 2041, 64870, 63489, 49322, 63225, 29156};
        QCOMPARE(head<Values>(specP, 16), product);
        Texts typed;
        for (const std::int32_t v : product)
            typed.push_back(std::to_string(v));
        QVERIFY(orvel::checkProductSequence(specP, typed, orvel::Language::Russian).empty());
        orvel::computeConvolution(lab, specP);
        QCOMPARE(head<Values>(lab.ConvY, 16), (Values{936, 1040, 1128, 1200, 1256, 1296, 1320, 1328, 1320, 1296,
                                                      1256, 1200, 1128, 1040, 936, 816}));
        QVERIFY(orvel::matchesDefinition(lab.ConvY, lab.SeqS, lab.SeqS, 16, 65537));
    }

    void extremesThroughAllRules()
    {
        orvel::LabState lab = workedExample();
        load(lab.SeqS, Values{kMin, kMax, -1, 1});
        orvel::computeSpectra(lab, orvel::ConvMode::Automatic);
        const orvel::LabArray specP = orvel::productSequence(lab, orvel::ConvMode::Automatic);
        QCOMPARE(head<Values>(specP, 4), (Values{13, 15, 1, 1}));
        orvel::computeConvolution(lab, specP);
        // The true self-convolution modulo 17.
        QCOMPARE(head<Values>(lab.ConvY, 4), (Values{13, 7, 15, 0}));
    }

    // For every set of the table that the page accepts and that is a true
    // transform (all the primes, and one composite M), the transform route
    // gives the cyclic convolution by its definition, sum of
    // S(i) * h((j - i) mod N) mod M, for residues and for any 32-bit values:
    // the same residues as the exact sum, and the core's definition agrees.
    void matchesTheDefinition_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("m");
        QTest::newRow("a=16 N=2 M=17") << 16 << 2 << 17;
        QTest::newRow("a=2 N=8 M=17") << 2 << 8 << 17;
        QTest::newRow("a=9 N=3 M=13") << 9 << 3 << 13;
        QTest::newRow("a=4 N=8 M=257") << 4 << 8 << 257;
        QTest::newRow("a=1 N=1 M=1289") << 1 << 1 << 1289;
        for (const oracle::Set &set : oracle::labSets()) {
            if (set.transform)
                QTest::newRow(set.name) << set.a << set.n << set.m;
        }
    }
    void matchesTheDefinition()
    {
        QFETCH(int, a);
        QFETCH(int, n);
        QFETCH(int, m);
        orvel::LabState lab;
        const orvel::ParamResult check =
            orvel::checkParameters(lab, std::to_string(a), std::to_string(n), std::to_string(m));
        QVERIFY2(check.accepted, "the parameter set must be one the page accepts");

        std::mt19937 gen(static_cast<std::uint32_t>(a) * 100003u + static_cast<std::uint32_t>(n) * 1009u
                         + static_cast<std::uint32_t>(m));
        std::uniform_int_distribution<std::int32_t> residue(0, m - 1);
        std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
        for (int round = 0; round < 50; ++round) {
            for (int i = 0; i < n; ++i) {
                const bool wide = round % 2 == 1;
                lab.SeqS[static_cast<std::size_t>(i)] = wide ? any(gen) : residue(gen);
                lab.SeqH[static_cast<std::size_t>(i)] = wide ? any(gen) : residue(gen);
            }
            for (const bool two : {false, true}) {
                const auto mode = two ? orvel::ConvMode::TwoSequences : orvel::ConvMode::Automatic;
                const orvel::LabArray &h = two ? lab.SeqH : lab.SeqS;
                orvel::computeSpectra(lab, mode);
                orvel::computeConvolution(lab, orvel::productSequence(lab, mode));
                const std::vector<oracle::Wide> exact = oracle::cyclicConvolution(
                    Values(lab.SeqS.begin(), lab.SeqS.begin() + n), Values(h.begin(), h.begin() + n));
                const orvel::LabArray byDefinition = orvel::convolutionByDefinition(lab.SeqS, h, n, m);
                for (int j = 0; j < n; ++j) {
                    const auto k = static_cast<std::size_t>(j);
                    QVERIFY(oracle::congruent(exact[k], lab.ConvY[k], m));
                    QVERIFY(oracle::congruent(exact[k], byDefinition[k], m));
                    // Residues typed in 0..M-1 with a positive a keep every
                    // remainder in 0..M-1: the very values.
                    if (round % 2 == 0 && a > 0)
                        QCOMPARE(lab.ConvY[k], oracle::rem(exact[k], m));
                }
                QVERIFY(orvel::matchesDefinition(lab.ConvY, lab.SeqS, h, n, m));
            }
        }
    }

    // The definition with the program's arithmetic: the sum reduced after
    // every multiply-add in the order i = 0, 1, ... (negative data keep a
    // negative remainder), products and sums formed exactly.
    void definitionWithTheProgramsArithmetic_data()
    {
        QTest::addColumn<Values>("s");
        QTest::addColumn<Values>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<Values>("y");
        QTest::newRow("impulse response is the sequence") << Values{1, 2, 3, 4} << Values{1, 0, 0, 0} << 17
                                                          << Values{1, 2, 3, 4};
        QTest::newRow("shift by one") << Values{1, 2, 3, 4} << Values{0, 1, 0, 0} << 17 << Values{4, 1, 2, 3};
        // 4, then 8 -> 3, then 3 - 4 = -1, then -1: not 4.
        QTest::newRow("reduced after each term, sign of the dividend")
            << Values{4, 4, -4, 0} << Values{1, 1, 1, 1} << 5 << Values{-1, -1, -1, -1};
        // 65536 = 2 mod 7 (32 bits made the product 0).
        QTest::newRow("product beyond 32 bits") << Values{65536} << Values{65536} << 7 << Values{4};
        // (M - 1) + (M - 1) leaves 32 bits; the exact sum leaves M - 2.
        QTest::newRow("sum beyond 32 bits")
            << Values{kMax - 1, kMax - 1} << Values{1, 1} << kMax << Values{kMax - 2, kMax - 2};
        // -1 times -1, four times (32 bits made every product 0).
        QTest::newRow("65536 is -1 mod 65537") << Values{65536, 65536, 65536, 65536}
                                               << Values{65536, 65536, 65536, 65536} << 65537 << Values{4, 4, 4, 4};
        QTest::newRow("modulus -1 and INT32_MIN data") << Values{kMin, kMin} << Values{-1, 1} << -1 << Values{0, 0};
    }
    void definitionWithTheProgramsArithmetic()
    {
        QFETCH(Values, s);
        QFETCH(Values, h);
        QFETCH(int, m);
        QFETCH(Values, y);
        orvel::LabArray sa{}, ha{};
        load(sa, s);
        load(ha, h);
        const auto n = static_cast<std::int32_t>(s.size());
        const orvel::LabArray got = orvel::convolutionByDefinition(sa, ha, n, m);
        QCOMPARE(head<Values>(got, n), y);
        for (std::size_t k = s.size(); k < got.size(); ++k)
            QCOMPARE(got[k], 0);
    }

    // Residues compared as classes: the program's negative remainders stand
    // for the same residue as their positive partners.
    void sameResidue_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<bool>("same");
        QTest::newRow("-2 and 15 mod 17") << -2 << 15 << 17 << true;
        QTest::newRow("18 and 1 mod 17") << 18 << 1 << 17 << true;
        QTest::newRow("0 and 17 mod 17") << 0 << 17 << 17 << true;
        QTest::newRow("1 and 2 mod 17") << 1 << 2 << 17 << false;
        QTest::newRow("negative modulus") << 3 << -2 << -5 << true;
        QTest::newRow("extremes mod INT32_MIN") << kMin << 0 << kMin << true;
        QTest::newRow("extremes mod INT32_MAX") << kMin << -1 << kMax << true;
        QTest::newRow("no modulus: exact") << 5 << 5 << 0 << true;
        QTest::newRow("no modulus: -5 is not 5") << -5 << 5 << 0 << false;
    }
    void sameResidue()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(bool, same);
        QCOMPARE(orvel::sameResidue(x, y, m), same);
        QCOMPARE(orvel::sameResidue(y, x, m), same);
    }

    // a = 2, N = 4, M = 15 passes the parameter page (2 has order 4 and 4 an
    // inverse), but 15 is composite: the transform route is no convolution.
    void compositeModulusIsNoConvolution()
    {
        orvel::LabState lab;
        QVERIFY(orvel::checkParameters(lab, "2", "4", "15").accepted);
        load(lab.SeqS, Values{1, 0, 0, 0});
        orvel::computeSpectra(lab, orvel::ConvMode::Automatic);
        orvel::computeConvolution(lab, orvel::productSequence(lab, orvel::ConvMode::Automatic));
        QCOMPARE(head<Values>(lab.ConvY, 4), (Values{1, 0, 10, 0}));
        QCOMPARE(head<Values>(orvel::convolutionByDefinition(lab.SeqS, lab.SeqS, 4, 15), 4), (Values{1, 0, 0, 0}));
        QVERIFY(!orvel::matchesDefinition(lab.ConvY, lab.SeqS, lab.SeqS, 4, 15));
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::convolutionByDefinition(lab.SeqS, lab.SeqS, 4, 0));
    }

    void zeroModulusThrows()
    {
        orvel::LabState lab = workedExample();
        lab.ModM = 0;
        QVERIFY_THROWS_EXCEPTION(orvel::DivisionByZero, orvel::productSequence(lab, orvel::ConvMode::Automatic));
    }

    // The typed sequences are converted S(0), h(0), S(1), h(1), ...: a bad
    // text leaves exactly the values before it stored. Automatic mode never
    // reads h, not even a bad h text.
    void enterSequences_data()
    {
        QTest::addColumn<bool>("two");
        QTest::addColumn<Texts>("sTexts");
        QTest::addColumn<Texts>("hTexts");
        QTest::addColumn<Values>("seqS"); // first four entries afterwards
        QTest::addColumn<Values>("seqH");
        QTest::addColumn<bool>("throws");
        const Texts s{"1", "2", "3", "4"};
        const Texts h{"5", "6", "7", "8"};
        QTest::newRow("two, all good") << true << s << h << Values{1, 2, 3, 4} << Values{5, 6, 7, 8} << false;
        QTest::newRow("automatic, all good") << false << s << h << Values{1, 2, 3, 4} << Values{77, 77, 77, 77}
                                             << false;
        QTest::newRow("automatic ignores a bad h") << false << s << Texts{"x", "", "", ""}
                                                   << Values{1, 2, 3, 4} << Values{77, 77, 77, 77} << false;
        QTest::newRow("automatic reads no h at all") << false << s << Texts{} << Values{1, 2, 3, 4}
                                                     << Values{77, 77, 77, 77} << false;
        QTest::newRow("bad h(1) after S(1)") << true << s << Texts{"5", "x", "7", "8"} << Values{1, 2, 77, 77}
                                             << Values{5, 77, 77, 77} << true;
        QTest::newRow("bad S(2) after h(1)") << true << Texts{"1", "2", "", "4"} << h
                                             << Values{1, 2, 77, 77} << Values{5, 6, 77, 77} << true;
        QTest::newRow("bad S(0)") << false << Texts{"0x", "2", "3", "4"} << h << Values{77, 77, 77, 77}
                                  << Values{77, 77, 77, 77} << true;
        QTest::newRow("hexadecimal and signs") << true << Texts{"$10", "-1", "+2", "0x7FFFFFFF"} << h
                                               << Values{16, -1, 2, kMax} << Values{5, 6, 7, 8} << false;
    }
    void enterSequences()
    {
        QFETCH(bool, two);
        QFETCH(Texts, sTexts);
        QFETCH(Texts, hTexts);
        QFETCH(Values, seqS);
        QFETCH(Values, seqH);
        QFETCH(bool, throws);
        orvel::LabState lab = workedExample();
        mark(lab.SeqS, 0);
        mark(lab.SeqH, 0);
        const auto mode = two ? orvel::ConvMode::TwoSequences : orvel::ConvMode::Automatic;
        bool thrown = false;
        try {
            orvel::enterSequences(lab, mode, sTexts, hTexts);
        } catch (const orvel::ConvertError &) {
            thrown = true;
        }
        QCOMPARE(thrown, throws);
        QCOMPARE(head<Values>(lab.SeqS, 4), seqS);
        QCOMPARE(head<Values>(lab.SeqH, 4), seqH);
        QVERIFY(markedFrom(lab.SeqS, 4) && markedFrom(lab.SeqH, 4));
    }

    // The typed spectrum element against SpecS[CheckIdx]: equal values pass,
    // anything else (a congruent value too) gives the one line naming the index.
    void spectrumElementCheck_data()
    {
        QTest::addColumn<Values>("specS");
        QTest::addColumn<int>("checkIdx");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<orvel::Lines>("lines");
        const Values worked{10, 7, 15, 6};
        const orvel::Lines wrong2{"Неверно указан 2-й элемент спектральной последовательности"};
        QTest::newRow("right") << worked << 2 << "15" << orvel::Lines{};
        QTest::newRow("wrong") << worked << 2 << "14" << wrong2;
        QTest::newRow("congruent is still wrong") << worked << 2 << "32" << wrong2;
        QTest::newRow("typed in hexadecimal") << worked << 2 << "$F" << orvel::Lines{};
        QTest::newRow("leading spaces") << worked << 2 << "  15" << orvel::Lines{};
        QTest::newRow("last element") << worked << 3 << "7"
                                      << orvel::Lines{"Неверно указан 3-й элемент спектральной последовательности"};
        QTest::newRow("negative residue") << Values{-1, -1, -1, -1} << 2 << "-1" << orvel::Lines{};
        // For N = 1 and 2 the index is raised to 2, beyond the sequence,
        // where the spectrum stays 0.
        QTest::newRow("index beyond N") << Values{3, 3} << 2 << "0" << orvel::Lines{};
        QTest::newRow("two-digit index") << Values{} << 16 << "1"
                                         << orvel::Lines{"Неверно указан 16-й элемент спектральной последовательности"};
    }
    void spectrumElementCheck()
    {
        QFETCH(Values, specS);
        QFETCH(int, checkIdx);
        QFETCH(QString, typed);
        QFETCH(orvel::Lines, lines);
        orvel::LabState lab = workedExample();
        load(lab.SpecS, specS);
        lab.CheckIdx = checkIdx;
        QCOMPARE(orvel::checkSpectrumElement(lab, typed.toStdString(), orvel::Language::Russian), lines);
    }

    // A text that is no integer throws, and it is converted before the index
    // is looked at; an index outside the array throws instead of reading it.
    void spectrumElementCheckThrows()
    {
        orvel::LabState lab = workedExample();
        lab.CheckIdx = 17;
        QVERIFY_THROWS_EXCEPTION(orvel::ConvertError, orvel::checkSpectrumElement(lab, "15 ", orvel::Language::Russian));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, orvel::checkSpectrumElement(lab, "15", orvel::Language::Russian));
        lab.CheckIdx = -1;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, orvel::checkSpectrumElement(lab, "15", orvel::Language::Russian));
    }

    void inverseCheck_data()
    {
        QTest::addColumn<int>("invN");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<orvel::Lines>("lines");
        const orvel::Lines wrong{"Неверное обратное число для а"};
        QTest::newRow("right") << 13 << "13" << orvel::Lines{};
        QTest::newRow("with a plus sign") << 13 << "+13" << orvel::Lines{};
        QTest::newRow("wrong") << 13 << "4" << wrong;
        QTest::newRow("congruent is still wrong") << 13 << "30" << wrong;
        QTest::newRow("negative") << 13 << "-4" << wrong;
        QTest::newRow("largest inverse") << 2147483646 << "2147483646" << orvel::Lines{};
    }
    void inverseCheck()
    {
        QFETCH(int, invN);
        QFETCH(QString, typed);
        QFETCH(orvel::Lines, lines);
        orvel::LabState lab = workedExample();
        lab.InvN = invN;
        QCOMPARE(orvel::checkInverseN(lab, typed.toStdString(), orvel::Language::Russian), lines);
    }

    void inverseCheckThrowsOnText()
    {
        const orvel::LabState lab = workedExample();
        for (const char *text : {"", "13 ", "thirteen", "2147483648"})
            QVERIFY_THROWS_EXCEPTION(orvel::ConvertError, orvel::checkInverseN(lab, text, orvel::Language::Russian));
    }

    // One line for the whole sequence, however many elements are wrong; only
    // the typed elements are compared.
    void productCheck_data()
    {
        QTest::addColumn<Values>("specP");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<orvel::Lines>("lines");
        const Values given{15, 13, 12, 2};
        const orvel::Lines wrong{"Неверно указана последовательность"};
        QTest::newRow("right") << given << Texts{"15", "13", "12", "2"} << orvel::Lines{};
        QTest::newRow("first wrong") << given << Texts{"14", "13", "12", "2"} << wrong;
        QTest::newRow("last wrong") << given << Texts{"15", "13", "12", "19"} << wrong;
        QTest::newRow("all wrong, one line") << given << Texts{"0", "0", "0", "0"} << wrong;
        QTest::newRow("elements past the typed ones ignored") << Values{1, 2, 3} << Texts{"1", "2"}
                                                              << orvel::Lines{};
        QTest::newRow("nothing typed") << given << Texts{} << orvel::Lines{};
        QTest::newRow("sixteen elements") << Values(16, -5) << Texts(16, "-5") << orvel::Lines{};
    }
    void productCheck()
    {
        QFETCH(Values, specP);
        QFETCH(Texts, typed);
        QFETCH(orvel::Lines, lines);
        orvel::LabArray p{};
        load(p, specP);
        QCOMPARE(orvel::checkProductSequence(p, typed, orvel::Language::Russian), lines);
    }

    // Every text is converted, also after a mismatch: a bad text anywhere
    // throws, and no line comes back.
    void productCheckConvertsEveryText()
    {
        const orvel::LabArray p{15, 13, 12, 2};
        for (const std::vector<std::string> &typed : std::vector<std::vector<std::string>>{
                 {"x", "13", "12", "2"}, {"0", "13", "12", ""}, {"15", "13", "1 2", "2"}})
            QVERIFY_THROWS_EXCEPTION(orvel::ConvertError, orvel::checkProductSequence(p, typed, orvel::Language::Russian));
    }
};

QTEST_APPLESS_MAIN(ConvolutionRulesTest)
#include "test_convolution.moc"
