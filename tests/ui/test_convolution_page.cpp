// The convolution page: the three checked steps in both modes, what each
// reveals or hides, the mode check box, conversion errors, and the graph
// window fed by the last step.
#include "uitest.h"

#include "core/arith.h"
#include "core/convolution.h"
#include "core/labstate.h"
#include "textfit.h"

#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QTest>
#include <QValueAxis>

#include "widgets/stringgrid.h"

#include <cstdint>
#include <vector>

// Lets addColumn and QFETCH carry a vector of integers between a _data function and its test.
// Values is only an alias of this type, so one declaration serves both spellings.
Q_DECLARE_METATYPE(std::vector<std::int32_t>)

namespace {

using uitest::grid;
using uitest::edit;
using uitest::readRow;
using uitest::texts;
using uitest::typeRow;
using labtest::head;

using Values = std::vector<std::int32_t>;

// Same words as the memo text at start, which modeCheckBox compares separately because that text
// holds line breaks. This one, set when the box is ticked again, is a single line.
const QString kAutoMemo = QStringLiteral("Последовательность после возведения в квадрат и умножения на обратное число для N");
const QString kTwoMemo = QStringLiteral("Последовательность после умножения 2-х спектров и обратного число для N");
// The message names element 2, so it fits only tests that keep CheckIdx at 2, the default of Page.
const QString kWrongSpectrum = uitest::wrongSpectrumElement(2);
using uitest::kWrongInverse;
using uitest::kWrongSequence;

// The page's controls in layout order.
const QStringList kPageControls{
    "Label4", "CheckBox1", "Label12", "StringGrid4", "StringGrid10", "LabeledEdit2Label", "LabeledEdit2",
    "Button4", "Label7", "Label8", "StringGrid5", "StringGrid11", "Memo4", "LabeledEdit1Label", "LabeledEdit1",
    "Button5", "Label10", "StringGrid6", "StringGrid7", "Button6", "Button10", "Button7"};

// What is visible in automatic mode before a first successful press of Button4. It stays in the
// expected set in each later state too, since no step hides these controls.
const QStringList kAtStart{"Label4", "CheckBox1", "StringGrid4", "LabeledEdit2Label", "LabeledEdit2", "Button4"};
// Revealed when the typed spectrum element matches. A failed check does not reveal them, but does
// not hide them again after an earlier pass either.
const QStringList kStep1{"Label7", "StringGrid5", "LabeledEdit1Label", "LabeledEdit1", "Button5"};
// The spectrum of h and its caption, revealed by a passed step 1 in two-sequence mode. Switching
// back to automatic leaves them visible.
const QStringList kStep1TwoSequences{"Label8", "StringGrid11"};
// Follows the check box directly: shown while it is clear and hidden when it is ticked, whatever
// step has been reached.
const QStringList kTwoSequenceInput{"Label12", "StringGrid10"};
// Revealed by a correct inverse. A later wrong inverse takes away StringGrid6 but not the other
// two, which is why wrongInverse spells out its own group.
const QStringList kStep2{"StringGrid6", "Memo4", "Button6"};
const QStringList kStep3{"StringGrid7", "Label10", "Button10", "Button7"};

// Brace-initialised in this field order. powA holds N + 1 entries, the powers of a from exponent 0
// to N reduced by M, so for a = 4, N = 4, M = 17 it is 1, 4, 16, 13, 1 (256 = 15 * 17 + 1).
struct Params {
    std::int32_t a, n, m, invN;
    std::vector<std::int32_t> powA;
};

} // namespace

// The macro specialises a Qt template and so has to stand at global scope. That is why the unnamed
// namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Params)

namespace {

// a = 4, N = 4, M = 17.
const Params kWorked{4, 4, 17, 13, {1, 4, 16, 13, 1}};

// Ticked means automatic mode, where S is convolved with itself. Clear means two sequences, S and
// h.
QCheckBox *autoBox()
{
    return uitest::control<QCheckBox>(Form1, "CheckBox1");
}

// Hard line breaks come back as newline characters while soft wrapping does not, so comparisons do
// not depend on the width of the memo.
QString memo4()
{
    return uitest::control<QPlainTextEdit>(Form1, "Memo4")->toPlainText();
}

// Names of the visible controls of the page, in layout order.
QStringList shown()
{
    // isVisible also needs the ancestors to be shown, so a control counts only while its page is
    // the current one. The result of findChild is used unchecked: each name in kPageControls must
    // belong to a widget of Form1.
    QStringList names;
    for (const QString &name : kPageControls) {
        if (Form1->findChild<QWidget *>(name)->isVisible())
            names << name;
    }
    return names;
}

// The expected visible controls: the union of the groups, in layout order.
QStringList visibleSet(std::initializer_list<QStringList> groups)
{
    // Building the list from kPageControls gives it the same order as shown(), so the two can be
    // compared directly. A name missing from kPageControls would be dropped silently, and a new
    // control must therefore be added there as well as to its group.
    QStringList names;
    for (const QString &name : kPageControls) {
        for (const QStringList &group : groups) {
            if (group.contains(name)) {
                names << name;
                // A name that occurs in several groups is listed once. Empty groups add nothing,
                // which lets tests pass an empty list for a part that does not apply to the mode.
                break;
            }
        }
    }
    return names;
}

using uitest::axisMaximum;
using uitest::barHeights;
using uitest::linePoints;

QList<QPointF> points(const Values &y)
{
    // The index in the sequence is x and the value is y, so 9, 11 becomes (0, 9), (1, 11), the
    // form in which the line series is read back.
    QList<QPointF> pts;
    for (std::size_t k = 0; k < y.size(); ++k)
        pts << QPointF(double(k), y[k]);
    return pts;
}

// The program on the convolution page, in the state that acceptance of the
// parameters and leaving the matrix page put it in.
class Page {
public:
    // The member program is constructed before this body runs, so the session and Form1 used here
    // belong to the test that owns this Page. Tests that check another element pass its index as
    // checkIdx.
    explicit Page(const Params &p = kWorked, std::int32_t checkIdx = 2)
    {
        orvel::LabState &lab = uitest::session().lab;
        lab.ElemA = p.a;
        lab.DimN = p.n;
        lab.ModM = p.m;
        lab.InvN = p.invN;
        // Copies N + 1 powers, the last one being a to the power N.
        for (std::size_t k = 0; k < p.powA.size(); ++k)
            lab.PowA[k] = p.powA[k];
        lab.CheckIdx = checkIdx;
        // The column count has to be N before cells are filled, by this constructor or by the
        // test.
        for (const char *name : {"StringGrid4", "StringGrid5", "StringGrid6", "StringGrid7", "StringGrid10",
                                 "StringGrid11"})
            grid(name)->setColCount(p.n);
        // StringGrid7 gets its columns but not its index row here, so the indices workedExample
        // reads from it after step 3 were not put there by this fixture. setCells takes the column
        // first, then the row.
        for (const char *name : {"StringGrid4", "StringGrid5", "StringGrid6", "StringGrid10", "StringGrid11"}) {
            for (int k = 0; k < p.n; ++k)
                grid(name)->setCells(k, 0, QString::number(k));
        }
        // The caption only tells the student which element to type. The check itself goes by
        // lab.CheckIdx, set above from the same number.
        uitest::control<QLabel>(Form1, "LabeledEdit2Label")
            ->setText(QString::number(checkIdx) + QStringLiteral("-й элемент ТЧП преобразования для {S(n)}"));
        // Comes last, so the page appears with its parameters, grids and caption already in place.
        uitest::showPage(QStringLiteral("TabSheet4"));
    }

    // Public because tests read the recorded message boxes and questions from it and set the
    // answer to the question through stay.
    uitest::Program program;
};

// Parameters with N = 16 and the powers of a computed as the program does.
Params sixteen(std::int32_t a, std::int32_t m, std::int32_t invN)
{
    // Starts from power 0, and the loop appends 16 more, giving 17 entries. Each power is reduced
    // before the next multiplication, so 4 with M = 65537 runs 1, 4, 16, 64 and so on without
    // growing past M.
    Params p{a, 16, m, invN, {1}};
    for (int k = 1; k <= 16; ++k)
        p.powA.push_back(orvel::mulMod(p.powA.back(), a, m));
    return p;
}

// Sets the mode as the student does, by clicking the box when needed.
void setTwoSequences(bool on)
{
    // The box is ticked for automatic mode, the opposite of the argument, so equality means the
    // mode is the wrong one. For on = true with a ticked box one click is sent; if the mode
    // already fits, none is, and the click handler does not run.
    if (autoBox()->isChecked() == on)
        uitest::click("CheckBox1");
}

// Fills the sequence rows and the answer first and presses Button4 last, because the handler reads
// them at the press. s and h go into row 1, below the indices. Tests in automatic mode leave h
// empty.
void step1(const Values &s, std::int32_t typed, const Values &h = {})
{
    typeRow(grid("StringGrid4"), 1, 0, texts(s));
    typeRow(grid("StringGrid10"), 1, 0, texts(h));
    edit("LabeledEdit2")->setText(QString::number(typed));
    uitest::click("Button4");
}

// Takes text rather than a number so that tests can also enter something that is not an integer,
// such as a 13 followed by a space.
void step2(const QString &typed)
{
    edit("LabeledEdit1")->setText(typed);
    uitest::click("Button5");
}

// Enters the product of the spectra times the inverse of N, not the convolution. Button6 compares
// it with its own result and derives the convolution. It works on a hidden StringGrid6 too, which
// wrongInverse relies on.
void step3(const Values &product)
{
    typeRow(grid("StringGrid6"), 1, 0, texts(product));
    uitest::click("Button6");
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name. A test builds its own Page first, so it starts from fresh program state, then drives
// the page through step1, step2 and step3 and compares the grids, the lab arrays and the set of
// visible controls.
class ConvolutionPageTest : public QObject {
    Q_OBJECT

private slots:
    void pageAtStart()
    {
        Page page;
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet4"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet4"));
        QCOMPARE(shown(), kAtStart);
        QVERIFY(autoBox()->isChecked());
    }

    // a = 4, N = 4, M = 17, S = 1, 2, 3, 4 (and h = 1, 1, 0, 0) through all
    // three steps, asking for SpecS[2] = 15 or SpecS[3] = 6.
    void workedExample_data()
    {
        // The values streamed into a row must follow the order and the exact types of these
        // columns, hence 13.0 and not 13 for the double.
        QTest::addColumn<bool>("twoSequences");
        QTest::addColumn<int>("checkIdx");
        QTest::addColumn<int>("typed");
        QTest::addColumn<Values>("specH");
        QTest::addColumn<Values>("product");
        QTest::addColumn<Values>("convolution");
        // In these rows the axis ends two above the largest value: 11 gives 13 and 7 gives 9.
        QTest::addColumn<double>("axisMax");
        QTest::newRow("automatic, element 2")
            << false << 2 << 15 << Values{} << Values{8, 8, 1, 9} << Values{9, 11, 9, 3} << 13.0;
        QTest::newRow("automatic, element 3")
            << false << 3 << 6 << Values{} << Values{8, 8, 1, 9} << Values{9, 11, 9, 3} << 13.0;
        QTest::newRow("two sequences, element 2")
            << true << 2 << 15 << Values{2, 5, 0, 14} << Values{5, 13, 0, 4} << Values{5, 3, 5, 7} << 9.0;
    }
    void workedExample()
    {
        QFETCH(bool, twoSequences);
        QFETCH(int, checkIdx);
        QFETCH(int, typed);
        QFETCH(Values, specH);
        QFETCH(Values, product);
        QFETCH(Values, convolution);
        QFETCH(double, axisMax);

        Page page(kWorked, checkIdx);
        // Puts a line in the error list so that the emptiness check after step 1 proves the
        // handler cleared it.
        ErrorForm->AddLine("left over");
        setTwoSequences(twoSequences);
        const QStringList input = twoSequences ? kTwoSequenceInput : QStringList{};
        const QStringList step1Extra = twoSequences ? kStep1TwoSequences : QStringList{};

        step1({1, 2, 3, 4}, typed, twoSequences ? Values{1, 1, 0, 0} : Values{});
        QVERIFY(ErrorForm->Lines().isEmpty()); // cleared even though the check passed
        QCOMPARE(head<Values>(uitest::session().lab.SeqS, 4), (Values{1, 2, 3, 4}));
        // Element k is the sum of S[n] * a^(n*k) modulo 17. For k = 1 that is 1 + 2*4 + 3*16 +
        // 4*13 = 109 = 6*17 + 7, hence 7.
        QCOMPARE(head<Values>(uitest::session().lab.SpecS, 4), (Values{10, 7, 15, 6}));
        QCOMPARE(readRow(grid("StringGrid5"), 1, 0, 4), texts({10, 7, 15, 6}));
        if (twoSequences) {
            QCOMPARE(head<Values>(uitest::session().lab.SeqH, 4), (Values{1, 1, 0, 0}));
            QCOMPARE(head<Values>(uitest::session().lab.SpecH, 4), specH);
            QCOMPARE(readRow(grid("StringGrid11"), 1, 0, 4), texts(specH));
        } else {
            // Automatic mode does not compute a spectrum for h: the array keeps its initial zeros
            // and the grid row stays blank.
            QCOMPARE(head<Values>(uitest::session().lab.SpecH, 4), (Values{0, 0, 0, 0}));
            QCOMPARE(readRow(grid("StringGrid11"), 1, 0, 4), (QStringList{"", "", "", ""}));
        }
        QCOMPARE(shown(), visibleSet({kAtStart, input, kStep1, step1Extra}));

        step2("13");
        QCOMPARE(shown(), visibleSet({kAtStart, input, kStep1, step1Extra, kStep2}));

        // In automatic mode the first product is 10 * 10 * 13 = 1300, which leaves 8 modulo 17.
        // With two sequences it is 10 * 2 * 13 = 260, which leaves 5.
        step3(product);
        QCOMPARE(shown(), visibleSet({kAtStart, input, kStep1, step1Extra, kStep2, kStep3}));
        // Cyclic convolution modulo 17. In automatic mode y[0] = 1*1 + 2*4 + 3*3 + 4*2 = 26, which
        // leaves 9; with h = 1, 1, 0, 0 it is 1 + 4 = 5.
        QCOMPARE(head<Values>(uitest::session().lab.ConvY, 4), convolution);
        QCOMPARE(readRow(grid("StringGrid7"), 0, 0, 4), (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(readRow(grid("StringGrid7"), 1, 0, 4), texts(convolution));
        QCOMPARE(linePoints(), points(convolution));
        QCOMPARE(barHeights(), QList<qreal>(convolution.begin(), convolution.end()));
        QCOMPARE(axisMaximum(), axisMax);

        QVERIFY(!ErrorForm->isVisible());
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(page.program.boxes.isEmpty());

        // Step 3 has already filled the series while the window is hidden. Button10 shows the
        // window, and the points are the same afterwards.
        QVERIFY(!GraphForm->isVisible());
        uitest::click("Button10");
        QVERIFY(GraphForm->isVisible());
        QCOMPARE(linePoints(), points(convolution));
    }

    // a = 4, N = 16, M = 65537 with S = 1..16: the true spectrum element,
    // inverse and product pass, and the page shows and plots the cyclic
    // self-convolution, products beyond 32 bits formed exactly.
    void fermatPrimeTrueResidues()
    {
        Page page(sixteen(4, 65537, 61441), 2);
        step1({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 30585);
        step2("61441");
        // The first value can be checked by hand: SpecS[0] is 1 + 2 + ... + 16 = 136, and 136 *
        // 136 / 16 = 1156.
        step3({1156, 50975, 2039, 62829, 2048, 20522, 63737, 31468, 4, 18351, 2041, 64870, 63489, 49322, 63225,
               29156});
        QVERIFY(ErrorForm->Lines().isEmpty());
        QCOMPARE(shown(), visibleSet({kAtStart, kStep1, kStep2, kStep3}));
        // These sums stay below M, so reduction does not change them. The last is 1*16 + 2*15 +
        // ... + 16*1 = 816.
        const Values convolution{936, 1040, 1128, 1200, 1256, 1296, 1320, 1328,
                                 1320, 1296, 1256, 1200, 1128, 1040, 936, 816};
        QCOMPARE(readRow(grid("StringGrid7"), 1, 0, 16), texts(convolution));
        QCOMPARE(barHeights(), QList<qreal>(convolution.begin(), convolution.end()));
        QVERIFY(page.program.boxes.isEmpty());
    }

    // The typed element is compared with SpecS[CheckIdx] by plain equality.
    void spectrumElementCheck_data()
    {
        QTest::addColumn<Values>("s");
        QTest::addColumn<int>("typed");
        QTest::addColumn<Values>("spectrum");
        QTest::addColumn<bool>("passes");
        // Residues keep the sign of the value, so -1 stays -1 throughout the spectrum. 16 is
        // congruent to it modulo 17 and is still refused in the next row.
        QTest::newRow("minus one passes") << Values{-1, 0, 0, 0} << -1 << Values{-1, -1, -1, -1} << true;
        QTest::newRow("congruent 16 fails") << Values{-1, 0, 0, 0} << 16 << Values{-1, -1, -1, -1} << false;
        // 18 leaves 1 modulo 17, so the spectrum is the same as for 1, 2, 3, 4.
        QTest::newRow("value above M reduced") << Values{18, 2, 3, 4} << 15 << Values{10, 7, 15, 6} << true;
        QTest::newRow("wrong element") << Values{1, 2, 3, 4} << 6 << Values{10, 7, 15, 6} << false;
    }
    void spectrumElementCheck()
    {
        QFETCH(Values, s);
        QFETCH(int, typed);
        QFETCH(Values, spectrum);
        QFETCH(bool, passes);
        Page page;
        step1(s, typed);
        QCOMPARE(head<Values>(uitest::session().lab.SpecS, 4), spectrum);
        // The spectrum is written also when the check fails.
        QCOMPARE(readRow(grid("StringGrid5"), 1, 0, 4), texts(spectrum));
        // A pass reveals the step 1 controls but does not open the error window. A failure opens
        // it with one message and reveals nothing.
        if (passes) {
            QCOMPARE(shown(), visibleSet({kAtStart, kStep1}));
            QVERIFY(!ErrorForm->isVisible());
        } else {
            QCOMPARE(shown(), kAtStart);
            QVERIFY(ErrorForm->isVisible());
            QCOMPARE(ErrorForm->Lines(), QStringList{kWrongSpectrum});
        }
        QVERIFY(page.program.boxes.isEmpty());
    }

    // With N = 2 the element asked for is SpecS[2], beyond the spectrum and
    // never written, so only 0 passes.
    void lengthTwoAsksBeyondTheSpectrum()
    {
        // Modulo 5 with a = 4 the spectrum of 1, 2 is 1 + 2 = 3 and 1 + 2*4 = 9, which leaves 4.
        // The inverse of 2 is 3, since 2 * 3 = 6.
        Page page(Params{4, 2, 5, 3, {1, 4, 1}}, 2);
        // Gives the element being compared a known value, because a transform of length 2 fills
        // only SpecS[0] and SpecS[1].
        uitest::session().lab.SpecS[2] = 0;
        step1({1, 2}, 3); // SpecS[0]
        QCOMPARE(head<Values>(uitest::session().lab.SpecS, 3), (Values{3, 4, 0}));
        QCOMPARE(ErrorForm->Lines(), QStringList{kWrongSpectrum});
        step1({1, 2}, 4); // SpecS[1]
        QCOMPARE(ErrorForm->Lines(), QStringList{kWrongSpectrum});
        QCOMPARE(shown(), kAtStart);
        step1({1, 2}, 0);
        QVERIFY(ErrorForm->Lines().isEmpty());
        QCOMPARE(shown(), visibleSet({kAtStart, kStep1}));
    }

    void repeatedStepOneRewritesTheSpectra()
    {
        Page page;
        setTwoSequences(true);
        step1({1, 2, 3, 4}, 15, {1, 1, 0, 0});
        QCOMPARE(shown(), visibleSet({kAtStart, kTwoSequenceInput, kStep1, kStep1TwoSequences}));
        // The typed 15 was right for the first S and is wrong for this one, where each element is
        // -1. An h of 0, 1, 0, 0 has the powers of a as its spectrum, so the second grid visibly
        // changes as well.
        step1({-1, 0, 0, 0}, 15, {0, 1, 0, 0});
        QCOMPARE(ErrorForm->Lines(), QStringList{kWrongSpectrum});
        QCOMPARE(readRow(grid("StringGrid5"), 1, 0, 4), texts({-1, -1, -1, -1}));
        QCOMPARE(readRow(grid("StringGrid11"), 1, 0, 4), texts({1, 4, 16, 13}));
        // Controls revealed by the earlier pass stay, although this check failed.
        QCOMPARE(shown(), visibleSet({kAtStart, kTwoSequenceInput, kStep1, kStep1TwoSequences}));
    }

    void wrongInverse()
    {
        Page page;
        step1({1, 2, 3, 4}, 15);
        // Congruent to 13, but not equal.
        step2("30");
        QCOMPARE(ErrorForm->Lines(), QStringList{kWrongInverse});
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(shown(), visibleSet({kAtStart, kStep1}));

        // After a passed step 2 a wrong inverse hides StringGrid6 only, and
        // Button6 still checks the cells of the hidden grid.
        step2("13");
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(ErrorForm->isVisible()); // a passed check leaves the window as it was
        step2("4");
        QCOMPARE(ErrorForm->Lines(), QStringList{kWrongInverse});
        QCOMPARE(shown(), visibleSet({kAtStart, kStep1, {"Memo4", "Button6"}}));
        step3({8, 8, 1, 9});
        QVERIFY(ErrorForm->Lines().isEmpty());
        QCOMPARE(head<Values>(uitest::session().lab.ConvY, 4), (Values{9, 11, 9, 3}));
        QCOMPARE(shown(), visibleSet({kAtStart, kStep1, {"Memo4", "Button6"}, kStep3}));
    }

    void failedStepThreeAfterAPassedOne()
    {
        Page page;
        step1({1, 2, 3, 4}, 15);
        step2("13");
        step3({8, 8, 1, 9});
        // The axis maximum is noted before the failed press so that the same value afterwards
        // shows it was not reset.
        QCOMPARE(axisMaximum(), 13.0);
        // Opens the graph window so that the failed press can be seen to empty it without closing
        // it.
        uitest::click("Button10");

        // 25 is congruent to 8 but not equal.
        step3({25, 8, 1, 9});
        QCOMPARE(ErrorForm->Lines(), QStringList{kWrongSequence});
        QVERIFY(ErrorForm->isVisible());
        QVERIFY(linePoints().isEmpty());
        QVERIFY(barHeights().isEmpty());
        QCOMPARE(axisMaximum(), 13.0);
        QVERIFY(GraphForm->isVisible());
        // The failed press empties only the graph. The convolution of the earlier pass remains in
        // the lab state and in StringGrid7.
        QCOMPARE(head<Values>(uitest::session().lab.ConvY, 4), (Values{9, 11, 9, 3}));
        QCOMPARE(readRow(grid("StringGrid7"), 1, 0, 4), texts({9, 11, 9, 3}));
        QCOMPARE(shown(), visibleSet({kAtStart, kStep1, kStep2, kStep3}));

        // A passed press redraws the graph.
        step3({8, 8, 1, 9});
        QCOMPARE(linePoints(), points({9, 11, 9, 3}));
    }

    // Button6 reads the mode at its own press and multiplies by SpecH as the
    // last two-sequence press of Button4 left it (zeros before any).
    void productUsesTheModeOfThePress()
    {
        Page page;
        step1({1, 2, 3, 4}, 15);
        step2("13");
        setTwoSequences(true);
        // No h has been transformed yet, so SpecH is zero and so is each product. The mode was
        // switched after step 1, which shows that Button6 does not use the mode of that earlier
        // press.
        step3({0, 0, 0, 0});
        QVERIFY(ErrorForm->Lines().isEmpty());
        QCOMPARE(head<Values>(uitest::session().lab.ConvY, 4), (Values{0, 0, 0, 0}));

        step1({1, 2, 3, 4}, 15, {1, 1, 0, 0});
        setTwoSequences(false);
        step1({-1, 0, 0, 0}, -1); // SpecH stays 2, 5, 0, 14
        QCOMPARE(head<Values>(uitest::session().lab.SpecH, 4), (Values{2, 5, 0, 14}));
        setTwoSequences(true);
        // Each element is -1 * SpecH[k] * 13 modulo 17 with the sign kept: -26 leaves -9, -65
        // leaves -14, 0 stays 0 and -182 leaves -12.
        step3({-9, -14, 0, -12});
        QVERIFY(ErrorForm->Lines().isEmpty());
        // S = -1, 0, 0, 0 negates h, so the result is -1, -1, 0, 0. Its largest value is 0, which
        // puts the end of the axis at 2.
        QCOMPARE(head<Values>(uitest::session().lab.ConvY, 4), (Values{-1, -1, 0, 0}));
        QCOMPARE(axisMaximum(), 2.0);
    }

    void modeCheckBox()
    {
        Page page;
        // The text at start has its own line breaks, unlike kAutoMemo, which appears only after
        // the box has been switched.
        QCOMPARE(memo4(), QString("Последовательность после возведения в \nквадрат и умножения на обратное число \nдля N"));
        uitest::click("CheckBox1");
        QVERIFY(!autoBox()->isChecked());
        QCOMPARE(shown(), visibleSet({kAtStart, kTwoSequenceInput}));
        QCOMPARE(memo4(), kTwoMemo);

        step1({1, 2, 3, 4}, 15, {1, 1, 0, 0});
        step2("13");
        uitest::click("CheckBox1");
        QVERIFY(autoBox()->isChecked());
        QCOMPARE(memo4(), kAutoMemo);
        // StringGrid11 and its caption stay once revealed.
        QCOMPARE(shown(), visibleSet({kAtStart, kStep1, kStep1TwoSequences, kStep2}));
        // Changing the mode does not clear the spectrum of h, so a later two-sequence press of
        // Button6 can still use it.
        QCOMPARE(head<Values>(uitest::session().lab.SpecH, 4), (Values{2, 5, 0, 14}));
        QVERIFY(page.program.boxes.isEmpty());
    }

    // A text that is not an integer ends the handler at that conversion with
    // the error box; what was done before stays.
    void stepOneConversionErrors_data()
    {
        QTest::addColumn<bool>("twoSequences");
        QTest::addColumn<QStringList>("s");
        QTest::addColumn<QStringList>("h");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<Values>("seqS");
        QTest::addColumn<Values>("seqH");
        QTest::addColumn<bool>("spectraWritten");
        // The entry that failed, selected once the box is closed: a grid and
        // its column, or an edit box (column -1).
        QTest::addColumn<QString>("failed");
        QTest::addColumn<int>("failedColumn");
        QTest::newRow("empty S(0)") << false << QStringList{"", "2", "3", "4"} << QStringList{} << "15"
                                    << "'' is not a valid integer value." << Values{7, 7, 7, 7}
                                    << Values{7, 7, 7, 7} << false << "StringGrid4" << 0;
        // S and h are read in pairs, index by index: S(2) = 3 is stored, then h(2) fails, so S(3)
        // is never reached and keeps its 7.
        QTest::newRow("bad h(2)") << true << QStringList{"1", "2", "3", "4"} << QStringList{"1", "1", "x", "0"}
                                  << "15"
                                  << "'x' is not a valid integer value." << Values{1, 2, 3, 7}
                                  << Values{1, 1, 7, 7} << false << "StringGrid10" << 2;
        QTest::newRow("trailing space in S(3)") << false << QStringList{"1", "2", "3", "4 "} << QStringList{}
                                                << "15"
                                                << "'4 ' is not a valid integer value." << Values{1, 2, 3, 7}
                                                << Values{7, 7, 7, 7} << false << "StringGrid4" << 3;
        // The leading space in S(3) is accepted, unlike the trailing space in the row above. The
        // answer is converted after the spectra are computed and displayed, so both are already
        // there when it fails.
        QTest::newRow("empty LabeledEdit2") << true << QStringList{"1", "2", "3", " 4"}
                                            << QStringList{"1", "1", "0", "0"} << ""
                                            << "'' is not a valid integer value." << Values{1, 2, 3, 4}
                                            << Values{1, 1, 0, 0} << true << "LabeledEdit2" << -1;
    }
    void stepOneConversionErrors()
    {
        QFETCH(bool, twoSequences);
        QFETCH(QStringList, s);
        QFETCH(QStringList, h);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(Values, seqS);
        QFETCH(Values, seqH);
        QFETCH(bool, spectraWritten);
        QFETCH(QString, failed);
        QFETCH(int, failedColumn);

        Page page;
        setTwoSequences(twoSequences);
        // 7 differs from the values typed at these positions, so an entry that still holds it was
        // not written before the error.
        for (std::size_t k = 0; k < 4; ++k) {
            uitest::session().lab.SeqS[k] = 7;
            uitest::session().lab.SeqH[k] = 7;
        }
        ErrorForm->AddLine("left over");
        typeRow(grid("StringGrid4"), 1, 0, s);
        typeRow(grid("StringGrid10"), 1, 0, h);
        edit("LabeledEdit2")->setText(typed);
        uitest::click("Button4");

        QCOMPARE(page.program.boxes, QStringList{box});
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(!ErrorForm->isVisible());
        QCOMPARE(head<Values>(uitest::session().lab.SeqS, 4), seqS);
        QCOMPARE(head<Values>(uitest::session().lab.SeqH, 4), seqH);
        if (spectraWritten) {
            QCOMPARE(head<Values>(uitest::session().lab.SpecS, 4), (Values{10, 7, 15, 6}));
            QCOMPARE(readRow(grid("StringGrid5"), 1, 0, 4), texts({10, 7, 15, 6}));
            QCOMPARE(readRow(grid("StringGrid11"), 1, 0, 4), texts({2, 5, 0, 14}));
        } else {
            QCOMPARE(head<Values>(uitest::session().lab.SpecS, 4), (Values{0, 0, 0, 0}));
            QCOMPARE(readRow(grid("StringGrid5"), 1, 0, 4), (QStringList{"", "", "", ""}));
        }
        // The handler ended before the comparison, so nothing of step 1 is revealed, even in the
        // row where the spectra were written.
        QCOMPARE(shown(), visibleSet({kAtStart, twoSequences ? kTwoSequenceInput : QStringList{}}));
        // The entry that failed is selected and has the keyboard.
        QWidget *failedEntry = uitest::widget(qPrintable(failed));
        // Form1->focusWidget() gives the child that last took the focus within the form, so the
        // check does not depend on the window being active.
        QCOMPARE(Form1->focusWidget(), failedEntry);
        if (failedColumn >= 0) {
            QCOMPARE(grid(qPrintable(failed))->currentRow(), 1);
            QCOMPARE(grid(qPrintable(failed))->currentColumn(), failedColumn);
        }
    }

    // Every number of the page is readable whole after all three steps, in
    // both modes, with N = 16: typed values up to the ends of the 32-bit
    // range and spectra, products and convolutions that are residues of
    // M = 65537 or of M = 2^31 - 1, negative ones included. Columns keep
    // the designed width where their texts fit it.
    void everyNumberWhole_data()
    {
        QTest::addColumn<Params>("params");
        QTest::addColumn<bool>("twoSequences");
        QTest::addColumn<Values>("s");
        // Mixes both ends of the 32-bit range with short and negative numbers, so that wide and
        // narrow columns occur side by side.
        const Values wide{INT32_MIN, INT32_MAX, -65536, 65536, -2147483647, 1, 0, -1,
                          2147483646, -99999, 123456789, -123456789, 7, 65535, -65535, 100000};
        const Values small{5, 3, 5, 7, 1, 2, 3, 4, 0, 0, 1, 1, 2, 2, 3, 3};
        // 16 * 61441 = 15 * 65537 + 1.
        QTest::newRow("a=4 M=65537, automatic") << sixteen(4, 65537, 61441) << false << wide;
        QTest::newRow("a=4 M=65537, two sequences") << sixteen(4, 65537, 61441) << true << wide;
        QTest::newRow("a=4 M=65537, small values") << sixteen(4, 65537, 61441) << true << small;
        // The inverse of N only has to match what is typed.
        QTest::newRow("M=2^31-1, automatic") << sixteen(16807, 2147483647, 134217728) << false << wide;
        // 16 * 134217728 = 2^31, which is 1 modulo 2^31 - 1. The negative a makes the powers
        // alternate in sign, which brings long negative residues into the grids.
        QTest::newRow("M=2^31-1, two sequences") << sixteen(-16807, 2147483647, 134217728) << true << wide;
    }
    void everyNumberWhole()
    {
        QFETCH(Params, params);
        QFETCH(bool, twoSequences);
        QFETCH(Values, s);
        // Asks for element 15, the last one of a spectrum of length 16.
        Page page(params, 15);
        setTwoSequences(twoSequences);
        // h is S reversed, so it has the same widths in other columns.
        Values h(s.rbegin(), s.rend());

        // A first press shows the spectrum; the second types its element 15.
        step1(s, 0, twoSequences ? h : Values{});
        // The argument is evaluated before step1 runs, so it is the element left by the first
        // press. S and h are unchanged, so the second press computes the same value and passes.
        step1(s, uitest::session().lab.SpecS[15], twoSequences ? h : Values{});
        step2(QString::number(params.invN));
        // The expected product comes from the program's own function, so this test covers how
        // numbers are displayed, not the arithmetic. The mode has to match the check box,
        // otherwise step 3 would refuse the product.
        const orvel::LabArray product = orvel::productSequence(
            uitest::session().lab, twoSequences ? orvel::ConvMode::TwoSequences : orvel::ConvMode::Automatic);
        step3(head<Values>(product, 16));
        QCOMPARE(shown(), visibleSet({kAtStart, twoSequences ? kTwoSequenceInput : QStringList{}, kStep1,
                                      twoSequences ? kStep1TwoSequences : QStringList{}, kStep2, kStep3}));
        QVERIFY(page.program.boxes.isEmpty());

        for (const char *name : {"StringGrid4", "StringGrid10", "StringGrid5", "StringGrid11", "StringGrid6",
                                 "StringGrid7"}) {
            // Comparing with an empty list, not just a count, lets a failure print what the helper
            // returned.
            QCOMPARE(uitest::cutCells(grid(name)), QStringList{});
            QCOMPARE(uitest::needlesslyWidened(grid(name)), QStringList{});
        }
    }

    // A number the student types through the cell editor widens its column
    // when it is committed, and a shorter one brings the designed width back.
    void typedNumberWidensItsColumn()
    {
        Page page(sixteen(4, 65537, 61441), 2);
        StringGrid *s = grid("StringGrid4");
        // The window has to be on screen before the cell editor is opened, since the test finds
        // the editor through the keyboard focus.
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // QVERIFY returns without a value when it fails, so this lambda must return void.
        const auto type = [s](const QString &text) {
            s->setCurrentCell(1, 3);
            s->edit(s->model()->index(1, 3));
            // While a cell is being edited the focus is in the editor, a child of the grid. If the
            // grid itself came back, no editor had opened.
            QWidget *editor = s->focusWidget();
            QVERIFY(editor && editor != s);
            // Selects the old content so that typing replaces it. Without this the second call
            // would append 7 to -2147483648.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the delegate commits queued
        };
        type("-2147483648");
        // Cells takes the column first and the model index the row first, so (3, 1) here is the
        // cell edited as (1, 3).
        QCOMPARE(s->Cells(3, 1), QString("-2147483648"));
        QVERIFY(s->columnWidth(3) > s->designedColWidth(3));
        QCOMPARE(uitest::cutCells(s), QStringList{});
        type("7");
        QCOMPARE(s->Cells(3, 1), QString("7"));
        QVERIFY(s->columnWidth(3) <= s->designedColWidth(3));
        QCOMPARE(uitest::cutCells(s), QStringList{});
    }

    // "Далее" before the two-sequence convolution was done asks once, with
    // staying as the default: stayed, the page stays, and the next press goes
    // on without asking. After a two-sequence convolution nothing is asked.
    void leavingAsksOnceWithoutTwoSequences_data()
    {
        QTest::addColumn<bool>("twoSequencesDone");
        QTest::addColumn<bool>("stay");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("pageAfterFirstPress");
        const QStringList question{QStringLiteral("Свёртка двух последовательностей ещё не выполнена. Перейти дальше?")};
        // With stay the first press asks and the page remains; the second press goes on. In the
        // next row the same question is asked, but the answer leads on at once.
        QTest::newRow("only the self-convolution, stay") << false << true << question << "TabSheet4";
        QTest::newRow("only the self-convolution, go on") << false << false << question << "TabSheet6";
        QTest::newRow("two sequences done") << true << true << QStringList{} << "TabSheet6";
    }
    void leavingAsksOnceWithoutTwoSequences()
    {
        QFETCH(bool, twoSequencesDone);
        QFETCH(bool, stay);
        QFETCH(QStringList, asked);
        QFETCH(QString, pageAfterFirstPress);
        Page page;
        page.program.stay = stay;
        step1({1, 2, 3, 4}, 15);
        step2("13");
        step3({8, 8, 1, 9});
        if (twoSequencesDone) {
            // Step 2 is not repeated: the new step 1 leaves its controls visible, and Button6
            // takes the mode at its own press.
            setTwoSequences(true);
            step1({1, 2, 3, 4}, 15, {1, 1, 0, 0});
            step3({5, 13, 0, 4});
        }
        QCOMPARE(shown(), visibleSet({kAtStart, twoSequencesDone ? kTwoSequenceInput : QStringList{}, kStep1,
                                      twoSequencesDone ? kStep1TwoSequences : QStringList{}, kStep2, kStep3}));
        uitest::click("Button7");
        QCOMPARE(page.program.questions, asked);
        QCOMPARE(uitest::currentPage(), pageAfterFirstPress);
        if (pageAfterFirstPress == "TabSheet4") {
            uitest::click("Button7");
            // The list still holds a single question, so the second press moved on without asking
            // again.
            QCOMPARE(page.program.questions, asked);
            QCOMPARE(uitest::currentPage(), QString("TabSheet6"));
        }
    }

    void stepTwoConversionError()
    {
        Page page;
        step1({1, 2, 3, 4}, 15);
        // The trailing space makes the conversion fail although the number itself is the right
        // inverse, so the step 2 controls stay hidden.
        step2("13 ");
        QCOMPARE(page.program.boxes, QStringList{"'13 ' is not a valid integer value."});
        QCOMPARE(shown(), visibleSet({kAtStart, kStep1}));
    }

    // Every cell is converted even after a mismatch, so a bad last cell
    // still ends the press; the graph is emptied before that.
    void stepThreeConversionError()
    {
        Page page;
        step1({1, 2, 3, 4}, 15);
        step2("13");
        step3({8, 8, 1, 9});
        // The first cell is already wrong, 0 instead of 8, and the last cannot be converted. The
        // conversion error ends the press before the mismatch is reported, so the error list stays
        // empty.
        typeRow(grid("StringGrid6"), 1, 0, {"0", "8", "1", "9?"});
        uitest::click("Button6");
        QCOMPARE(page.program.boxes, QStringList{"'9?' is not a valid integer value."});
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(linePoints().isEmpty());
        QCOMPARE(axisMaximum(), 13.0);
        // The convolution is not replaced until a press succeeds, so the values from the passed
        // press remain.
        QCOMPARE(head<Values>(uitest::session().lab.ConvY, 4), (Values{9, 11, 9, 3}));
    }
};

// Creates the application object that the widgets need and runs the private slots. The class with
// Q_OBJECT is defined in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(ConvolutionPageTest)
#include "test_convolution_page.moc"
