// The fast self-convolution walkthrough step by step, without a page.
#include "core/runerror.h"
#include "core/walkthrough.h"
#include "faststeplog.h"
#include "workedwalk.h"
#include "exactoracle.h"

#include <QTest>

#include <array>
#include <string>
#include <vector>

using orvel::FastNodeText;
using orvel::FastRow;
using orvel::FastStepLog;
using orvel::LabArray;

Q_DECLARE_METATYPE(FastRow)

namespace {

using Vec4 = std::array<qint32, 4>;
using Rows = std::array<Vec4, 8>; // row 0 is the input; rows 1..7 are what steps 1..7 expect

FastRow textsOf(const Vec4 &v)
{
    FastRow row;
    for (std::size_t i = 0; i < 4; ++i)
        row[i] = std::to_string(v[i]);
    return row;
}

Vec4 head(const LabArray &a)
{
    return {a[0], a[1], a[2], a[3]};
}

// The working vector as the convolution page might leave it, with marks in
// the entries the walkthrough must not touch.
LabArray leftover()
{
    LabArray a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<qint32>(100 + i);
    return a;
}

} // namespace

Q_DECLARE_METATYPE(Rows)

class WalkthroughTest : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::newRow("1 2 3 4") << Rows{{{1, 2, 3, 4},
                                          {1, 3, 2, 4},
                                          {4, 15, 6, 15},
                                          {10, 7, 15, 6},
                                          {8, 9, 1, 8},
                                          {8, 1, 9, 8},
                                          {9, 7, 0, 1},
                                          {9, 11, 9, 3}}};
        QTest::newRow("5 0 0 0") << Rows{{{5, 0, 0, 0},
                                          {5, 0, 0, 0},
                                          {5, 5, 0, 0},
                                          {5, 5, 5, 5},
                                          {2, 2, 2, 2},
                                          {2, 2, 2, 2},
                                          {4, 0, 4, 0},
                                          {8, 0, 0, 0}}};
    }

    // The whole walk: the vector each step expects, in which node and what
    // it writes, the caption, the redraw at step 4 and the end after step 7.
    void workedExamples()
    {
        QFETCH(Rows, rows);
        const std::array<int, 8> columns = {0, 1, 2, 3, 0, 1, 2, 3};
        const std::array<std::vector<std::string>, 8> labels = {{
            {"S(0)=", "S(1)=", "S(2)=", "S(3)="},
            {"S(0)=", "S(2)=", "S(1)=", "S(3)="},
            {"", "", "", ""},
            {"a(0)=", "a(1)=", "a(2)=", "a(3)="},
            {"", "", "", ""},
            {"", "", "", ""},
            {"", "", "", ""},
            {"S*(0)=", "S*(1)=", "S*(2)=", "S*(3)="},
        }};
        const std::string first = "Последовательность после первой итерации";
        const std::string second = "Последовательность после второй итерации";
        const std::array<std::vector<std::string>, 8> captions = {{
            {"Последовательность {S(n)} после двоично-инверсной перестановки"},
            {first},
            {second},
            {"Последовательность после возведения в квадрат, умножения на число обратное N",
             "и изменения знака степени"},
            {"Последовательность после двоично-инверсной перестановки"},
            {first},
            {second},
            {},
        }};

        qint32 counter = 0;
        LabArray seq = leftover();
        const LabArray before = seq;
        for (int step = 0; step < 8; ++step) {
            const auto s = static_cast<std::size_t>(step);
            if (step > 0)
                QCOMPARE(head(seq), rows[s]);
            FastStepLog log;
            orvel::fastWalkStep(counter, seq, textsOf(rows[s]), log, orvel::Language::Russian);
            QVERIFY(log.accepted());
            QCOMPARE(counter, step + 1);
            QVERIFY(log.wrongColumns.empty());
            QCOMPARE(log.errorsShown, 0);
            QCOMPARE(log.redrawn, step == 4);
            QCOMPARE(log.ended, step == 7);
            QVERIFY(log.caption.has_value());
            QCOMPARE(*log.caption, captions[s]);
            std::vector<FastNodeText> nodes;
            for (std::size_t i = 0; i < 4; ++i)
                nodes.push_back({columns[s], static_cast<int>(i), labels[s][i], std::to_string(rows[s][i])});
            QCOMPARE(log.nodes, nodes);
        }
        for (std::size_t i = 4; i < seq.size(); ++i)
            QCOMPARE(seq[i], before[i]);

        // The walk is over: further clicks report nothing and change nothing.
        const LabArray after = seq;
        FastStepLog log;
        orvel::fastWalkStep(counter, seq, textsOf(rows[7]), log, orvel::Language::Russian);
        QCOMPARE(counter, 8);
        QCOMPARE(seq, after);
        QVERIFY(!log.accepted() && log.nodes.empty() && log.errorLines.empty() && !log.caption && !log.ended);
    }

    // Wrong columns are all listed, in column order, and the window is shown
    // once; nothing else happens. A value congruent to the right one is wrong.
    void wrongColumnsChangeNothing()
    {
        qint32 counter = 2;
        LabArray seq = leftover();
        seq[0] = 4, seq[1] = 15, seq[2] = 6, seq[3] = 15;
        const LabArray before = seq;
        FastStepLog log;
        orvel::fastWalkStep(counter, seq, {"4", "-2", "6", "32"}, log, orvel::Language::Russian);
        QCOMPARE(counter, 2);
        QCOMPARE(seq, before);
        QCOMPARE(log.wrongColumns, (std::vector<int>{1, 3}));
        QCOMPARE(log.errorLines,
                 (std::vector<std::string>{"Неверно задан 1-й элемент", "Неверно задан 3-й элемент"}));
        QCOMPARE(log.errorsShown, 1);
        QVERIFY(!log.accepted() && log.nodes.empty() && !log.caption && !log.redrawn && !log.ended);
    }

    // A bad cell after the input step ends the click: the lines of earlier
    // wrong columns stay, the window is not shown, nothing else changes.
    void badCellAtCheckedStep()
    {
        qint32 counter = 4;
        LabArray seq = leftover();
        seq[0] = 8, seq[1] = 9, seq[2] = 1, seq[3] = 8;
        const LabArray before = seq;
        FastStepLog log;
        QVERIFY_THROWS_EXCEPTION(orvel::ConvertError, orvel::fastWalkStep(counter, seq, {"7", "9", "1 ", "0"}, log, orvel::Language::Russian));
        QCOMPARE(counter, 4);
        QCOMPARE(seq, before);
        QCOMPARE(log.errorLines, std::vector<std::string>{"Неверно задан 0-й элемент"});
        QCOMPARE(log.errorsShown, 0);
        QVERIFY(!log.accepted() && log.nodes.empty() && !log.caption && !log.redrawn);
    }

    // A bad cell at the input step changes nothing, as at the checked steps:
    // the counter stays 0, the working vector keeps what the convolution page
    // left, nothing is drawn, the caption and the typed row stay. Once the
    // cell is corrected the walk goes through to the right self-convolution.
    void badCellAtInputStep_data()
    {
        QTest::addColumn<FastRow>("row");
        QTest::addColumn<int>("bad");
        const FastRow right{"1", "2", "3", "4"};
        for (int i = 0; i < 4; ++i) {
            for (const char *text : {"", "x", "4 ", "1.0"}) {
                FastRow row = right;
                row[static_cast<std::size_t>(i)] = text;
                QTest::addRow("cell %d \"%s\"", i, text) << row << i;
            }
        }
        // With two bad cells the error names the first.
        QTest::newRow("cells 1 and 3 bad") << FastRow{"1", "", "3", "y"} << 1;
    }
    void badCellAtInputStep()
    {
        QFETCH(FastRow, row);
        QFETCH(int, bad);
        qint32 counter = 0;
        LabArray seq = leftover();
        const LabArray before = seq;
        FastStepLog log;
        try {
            orvel::fastWalkStep(counter, seq, row, log, orvel::Language::Russian);
            QFAIL("no conversion error");
        } catch (const orvel::ConvertError &e) {
            QCOMPARE(e.text(), row[static_cast<std::size_t>(bad)]);
        }
        QCOMPARE(counter, 0);
        QCOMPARE(seq, before);
        QVERIFY(log.nodes.empty());
        QVERIFY(!log.caption && !log.accepted() && log.errorLines.empty() && log.errorsShown == 0 && !log.redrawn);

        // The student corrects the row and walks on; every later step takes
        // what the worked example expects.
        const auto &rows = labtest::selfConvolutionWalkRows();
        for (int step = 0; step < 8; ++step) {
            FastStepLog next;
            orvel::fastWalkStep(counter, seq, rows[static_cast<std::size_t>(step)], next, orvel::Language::Russian);
            QVERIFY2(next.accepted(), qPrintable(QStringLiteral("step %1").arg(step)));
            QCOMPARE(counter, step + 1);
        }
        for (std::size_t i = 4; i < seq.size(); ++i)
            QCOMPARE(seq[i], before[i]);
    }

    // Values are taken unchecked and drawn as typed; the first stage reduces
    // them, and a negative entry 0 is not lifted.
    void typedValuesAsTheyAre()
    {
        qint32 counter = 0;
        LabArray seq{};
        FastStepLog log;
        orvel::fastWalkStep(counter, seq, {"-20", "01", "2", "+3"}, log, orvel::Language::Russian);
        QCOMPARE(log.nodes[1].text(), std::string("S(1)=01"));
        QCOMPARE(log.nodes[3].text(), std::string("S(3)=+3"));
        QCOMPARE(head(seq), (Vec4{-20, 2, 1, 3}));

        FastStepLog step1;
        orvel::fastWalkStep(counter, seq, {"-20", "02", "1", "3"}, step1, orvel::Language::Russian);
        QVERIFY(step1.accepted());
        QCOMPARE(step1.nodes[1].text(), std::string("S(2)=02"));
        QCOMPARE(head(seq), (Vec4{-1, 12, 4, 15}));
    }

    // Sums of the largest typed values are formed exactly; the walk ends on
    // the true self-convolution modulo 17 of what was typed.
    void hugeValuesExact()
    {
        qint32 counter = 0;
        LabArray seq{};
        FastStepLog log;
        const Vec4 typed{2147483647, 1, 2147483647, qint32(-2147483647 - 1)};
        orvel::fastWalkStep(counter, seq, textsOf(typed), log, orvel::Language::Russian);
        QCOMPARE(head(seq), (Vec4{2147483647, 2147483647, 1, qint32(-2147483647 - 1)}));
        Vec4 selfConvolution{};
        for (int step = 1; step < 8; ++step) {
            if (step == 7)
                selfConvolution = head(seq); // the row step 7 expects
            FastStepLog next;
            orvel::fastWalkStep(counter, seq, textsOf(head(seq)), next, orvel::Language::Russian);
            QVERIFY(next.accepted());
            // (2^32 - 2 mod 17, 0, 1 - 2^31 mod 17 + 17, 1 + 2^31 mod 17);
            // 32-bit sums gave -2, 0, 9, 9.
            if (step == 1)
                QCOMPARE(head(seq), (Vec4{16, 0, 9, 10}));
        }
        QCOMPARE(counter, 8);
        for (std::size_t n = 0; n < 4; ++n) {
            oracle::Wide exact = 0;
            for (std::size_t i = 0; i < 4; ++i)
                exact += oracle::Wide{typed[i]} * typed[(n + 4 - i) % 4];
            QVERIFY((exact - selfConvolution[n]) % 17 == 0);
        }
    }

    void normalizeLiftsOnlyEntriesOneToThree()
    {
        LabArray v = leftover();
        v[0] = -3, v[1] = -1, v[2] = 0, v[3] = -16;
        orvel::normalizeResidues(v);
        QCOMPARE(head(v), (Vec4{-3, 16, 0, 1}));
        QCOMPARE(v[4], 104);
    }
};

QTEST_APPLESS_MAIN(WalkthroughTest)
#include "test_walkthrough.moc"
