// Hostile text in every field that a handler converts: each press ends
// in the error box with the exact text, or in the lines that the
// converted value calls for, and never crashes. The same table of texts is
// fed to every field.
#include "uitest.h"

#include "core/params.h"
#include "paramlines.h"
#include "widgets/stringgrid.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

#include <climits>

namespace {

using uitest::widget;
using uitest::grid;
using uitest::edit;
using uitest::combo;
using uitest::readRow;
using uitest::typeRow;
using labtest::head;

struct Hostile {
    const char *name;
    QString text;
    bool converts; // the strict conversion accepts it, giving `value`
    qint32 value;
};

// A long string of letters, digits, signs, punctuation, combining marks and
// characters outside the basic plane, the same on every run.
QString longRandomString()
{
    static const QString pool = QStringLiteral("azAZ09+-$xX .,;'\"\\/%#@!~`^&*()[]{}<>?=_|"
                                               "абвгдеёжзийклмнопрстуфхцчшщъыьэюяЖЩЯ"
                                               "٣١２３漢字中文\u0301\u0308\u200b\u200e\u202e\u00a0");
    QRandomGenerator generator(20240601);
    QString s = QStringLiteral("Z");
    while (s.size() < 20000) {
        if (generator.bounded(50) == 0)
            s += QString::fromUcs4(U"\U0001F600"); // a surrogate pair
        else
            s += pool.at(generator.bounded(static_cast<int>(pool.size())));
    }
    return s;
}

QList<Hostile> hostileTexts()
{
    return {
        {"empty", QString(), false, 0},
        {"spaces", QStringLiteral("   "), false, 0},
        {"lone sign", QStringLiteral("-"), false, 0},
        {"digit then space", QStringLiteral("5 "), false, 0},
        {"space then digit", QStringLiteral(" 5"), true, 5},
        {"ten thousand digits", QString(10000, QLatin1Char('9')), false, 0},
        {"$FFFFFFFF", QStringLiteral("$FFFFFFFF"), true, -1},
        {"$100000000", QStringLiteral("$100000000"), false, 0},
        {"-2147483648", QStringLiteral("-2147483648"), true, INT_MIN},
        {"2147483647", QStringLiteral("2147483647"), true, INT_MAX},
        {"2147483648", QStringLiteral("2147483648"), false, 0},
        {"Arabic-Indic digit", QStringLiteral("٣"), false, 0},
        {"fullwidth digit", QStringLiteral("１"), false, 0},
        {"Cyrillic letters", QStringLiteral("пять"), false, 0},
        {"Cyrillic O after a digit", QStringLiteral("1О"), false, 0},
        {"long random string", longRandomString(), false, 0},
        {"embedded NUL", QStringLiteral("1") + QChar(0) + QStringLiteral("2"), false, 0},
        {"tab", QStringLiteral("\t5"), false, 0},
        {"line break", QStringLiteral("5\r\n"), false, 0},
        {"escape sequence", QStringLiteral("\x1b[2J7"), false, 0},
    };
}

void addHostileColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<qint32>("value");
}

void addHostileRows(const QString &prefix = QString())
{
    for (const Hostile &h : hostileTexts())
        QTest::newRow(qPrintable(prefix + QLatin1String(h.name))) << h.text << h.converts << h.value;
}

// The designed box text; characters that show nothing or turn the text's
// direction (controls but tab and line breaks, bidirectional marks and
// embeddings, zero-width characters) are quoted as \uXXXX.
QString invalid(const QString &text)
{
    QString quoted;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hidden = (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || (u >= 0x7F && u <= 0x9F) ||
                            u == 0xAD || u == 0x061C || u == 0x180E || (u >= 0x200B && u <= 0x200F) ||
                            (u >= 0x202A && u <= 0x202E) || (u >= 0x2060 && u <= 0x206F) || u == 0xFEFF ||
                            (u >= 0xFFF9 && u <= 0xFFFB);
        quoted += hidden ? QStringLiteral("\\u") + QStringLiteral("%1").arg(int(u), 4, 16, QLatin1Char('0')).toUpper()
                         : QString(c);
    }
    return QStringLiteral("'") + quoted + QStringLiteral("' is not a valid integer value.");
}

// One press. How long presses take is measured by bench_handlers, not
// here: a wall-clock bound fails on a loaded machine or under sanitizers,
// and a press that hangs is caught by the test's time-out.
#define CLICK_FAST(button) uitest::click(button)

// The remainder with the sign of the dividend of an exact value, written
// independently of the program's own arithmetic.
qint32 rem(qint64 x, qint32 m)
{
    return static_cast<qint32>(x % m);
}

// Spectrum for a = 4, N = 4, M = 17, reduced after each term.
QList<qint32> spectrum(const QList<qint32> &x)
{
    static const qint32 powA[] = {1, 4, 16, 13, 1};
    QList<qint32> result;
    for (int k = 0; k < 4; ++k) {
        qint32 acc = 0;
        for (int n = 0; n < 4; ++n)
            acc = rem(static_cast<qint64>(powA[(k * n) % 4]) * x[n] + acc, 17);
        result << acc;
    }
    return result;
}

const QList<qint32> kSpectrum{10, 7, 15, 6}; // of S = 1, 2, 3, 4

// Page set-ups, driving the real handlers. Each returns false when the
// program did not reach the expected state.
using uitest::openParameterPage;

bool toMatrixPage()
{
    openParameterPage();
    uitest::pressParameters(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("17"));
    return uitest::currentPage() == QLatin1String("TabSheet3");
}

bool toConvolutionPage()
{
    if (!toMatrixPage())
        return false;
    typeRow(grid("StringGrid2"), 1, 1, {"1", "13", "16", "4"});
    typeRow(grid("StringGrid3"), 1, 1, {"1", "4", "16", "13"});
    uitest::click("Button3");
    uitest::click("Button8");
    return uitest::currentPage() == QLatin1String("TabSheet4") && ErrorForm->Lines().isEmpty();
}

// Passes the spectrum step with S = 1, 2, 3, 4.
bool passSpectrumStep()
{
    typeRow(grid("StringGrid4"), 1, 0, {"1", "2", "3", "4"});
    edit("LabeledEdit2")->setText(QString::number(kSpectrum[uitest::session().lab.CheckIdx]));
    uitest::click("Button4");
    return widget("Button5")->isVisible();
}

bool passInverseStep()
{
    edit("LabeledEdit1")->setText(QStringLiteral("13"));
    uitest::click("Button5");
    return widget("Button6")->isVisible();
}

QString memo2()
{
    return uitest::control<QPlainTextEdit>(Form1, "Memo2")->toPlainText();
}

using uitest::kAfterStep0;
using uitest::kWalkStart;

int barCount()
{
    int count = 0;
    for (QAbstractSeries *s : uitest::control<QChartView>(GraphForm, "Chart1")->chart()->series()) {
        if (auto *bars = qobject_cast<QBarSeries *>(s))
            count += static_cast<int>(bars->barSets().front()->count());
    }
    return count;
}

using namespace labtest::paramlines;

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    // Button2Click: a, N and M. A text that is no integer names itself in the
    // box; integers at the edges of the range end in the lines their values
    // call for.
    void parameterPage_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<int>("badField"); // 1 a, 2 N, 3 M: the box names that field's text
        QTest::addColumn<QString>("box");  // any other box
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("accepted");

        for (const Hostile &h : hostileTexts()) {
            if (h.converts)
                continue;
            const QString name = QLatin1String(h.name);
            const QStringList none;
            QTest::newRow(qPrintable("a: " + name)) << h.text << "4" << "17" << 1 << QString() << none << false;
            QTest::newRow(qPrintable("N: " + name)) << "2" << h.text << "17" << 2 << QString() << none << false;
            QTest::newRow(qPrintable("M: " + name)) << "2" << "4" << h.text << 3 << QString() << none << false;
        }

        const QString division = QStringLiteral("Division by zero.");
        auto row = [](const char *name, const char *a, const char *n, const char *m, const QString &box,
                      const QStringList &lines, bool accepted = false) {
            QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(n) << QString::fromUtf8(m) << 0 << box
                                << lines << accepted;
        };
        row("a: space then digit", " 5", "4", "17", {}, {notTheOrder});
        row("a: $FFFFFFFF", "$FFFFFFFF", "4", "17", {}, {wrongOrder});
        row("a: -2147483648", "-2147483648", "4", "17", {}, {notTheOrder});
        row("a: 2147483647", "2147483647", "4", "17", {}, {notTheOrder});
        row("N: space then digit", "2", " 5", "17", {}, {notTheOrder});
        row("N: $FFFFFFFF", "2", "$FFFFFFFF", "17", {}, {noInverse, notTheOrder});
        row("N: -2147483648", "2", "-2147483648", "17", {}, {noInverse, notTheOrder});
        row("N: 2147483647", "2", "2147483647", "17", {}, {tooLarge, lowered, wrongOrder});
        row("N: 2147483647, M: 0", "2", "2147483647", "0", division, {tooLarge, lowered});
        row("M: space then digit", "2", "4", " 5", {}, {}, true);
        row("M: $FFFFFFFF", "2", "4", "$FFFFFFFF", {}, {noInverse, notTheOrder});
        row("M: -2147483648", "2", "4", "-2147483648", {}, {noInverse, notTheOrder});
        // 4 has the inverse 2^29 modulo 2^31 - 1; 2 has order 31.
        row("M: 2147483647", "2", "4", "2147483647", {}, {notTheOrder});
        row("M: 0", "2", "4", "0", division, {});
        row("M: -1", "2", "4", "-1", {}, {noInverse, notTheOrder});
        row("a: -2147483648, M: -1", "-2147483648", "4", "-1", {}, {noInverse, notTheOrder});
        row("N: -2147483648, M: -1", "2", "-2147483648", "-1", {}, {noInverse, notTheOrder});
        row("N: -2147483648, M: 0", "2", "-2147483648", "0", {}, {noInverse, notTheOrder});
    }
    void parameterPage()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(int, badField);
        QFETCH(QString, box);
        QFETCH(QStringList, lines);
        QFETCH(bool, accepted);
        uitest::Program program;
        openParameterPage();
        combo("ComboBox2")->setCurrentText(a);
        combo("ComboBox1")->setCurrentText(n);
        edit("Edit1")->setText(m);
        const QStringList typed{combo("ComboBox2")->currentText(), combo("ComboBox1")->currentText(),
                                edit("Edit1")->text()};
        QCOMPARE(typed, (QStringList{a, n, m})); // the controls hold the text as given

        CLICK_FAST("Button2");

        if (badField != 0)
            box = invalid(typed[badField - 1]);
        QCOMPARE(program.boxes, box.isEmpty() ? QStringList{} : QStringList{box});
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), !lines.isEmpty());
        QCOMPARE(uitest::visibleTabs(), QStringList{accepted ? "TabSheet3" : "TabSheet2"});
        QCOMPARE(uitest::currentPage(), QString(accepted ? "TabSheet3" : "TabSheet2"));
        QCOMPARE(TableForm->isVisible(), accepted);
        // The values read before a bad one are stored.
        if (badField == 1)
            QCOMPARE(uitest::session().lab.ElemA, 0);
        if (badField >= 2)
            QCOMPARE(uitest::session().lab.ElemA, 2);
        if (badField == 3)
            QCOMPARE(uitest::session().lab.DimN, 4);
    }

    // Button3Click: a cell of the forward row, or of the inverse row after a
    // wrong forward cell whose line must stay listed.
    void matrixRows_data()
    {
        addHostileColumns();
        QTest::addColumn<bool>("inverseRow");
        for (const Hostile &h : hostileTexts()) {
            QTest::newRow(qPrintable(QStringLiteral("forward: ") + QLatin1String(h.name)))
                << h.text << h.converts << h.value << false;
            QTest::newRow(qPrintable(QStringLiteral("inverse: ") + QLatin1String(h.name)))
                << h.text << h.converts << h.value << true;
        }
    }
    void matrixRows()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(qint32, value);
        QFETCH(bool, inverseRow);
        uitest::Program program;
        QVERIFY(toMatrixPage());

        QStringList forward{"1", "13", "16", "4"};
        QStringList inverse{"1", "4", "16", "13"};
        QStringList lines;
        if (inverseRow) {
            forward[2] = QStringLiteral("15");
            lines << QStringLiteral("Неверно задан 2-й элемент матрицы прямого ТЧП");
            inverse[3] = text; // expected 13
            if (converts && value != 13)
                lines << QStringLiteral("Неверно задан 3-й элемент матрицы обратного ТЧП");
        } else {
            forward[1] = text; // expected 13
            if (converts && value != 13)
                lines << QStringLiteral("Неверно задан 1-й элемент матрицы прямого ТЧП");
        }
        typeRow(grid("StringGrid2"), 1, 1, forward);
        typeRow(grid("StringGrid3"), 1, 1, inverse);
        QCOMPARE(readRow(grid("StringGrid2"), 1, 1, 4), forward);
        QCOMPARE(readRow(grid("StringGrid3"), 1, 1, 4), inverse);

        CLICK_FAST("Button3");

        QCOMPARE(program.boxes, converts ? QStringList{} : QStringList{invalid(text)});
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), !lines.isEmpty());
        for (const char *hidden : {"Button8", "StringGrid1", "StringGrid9", "Label9", "Label11"})
            QVERIFY2(!widget(hidden)->isVisible(), hidden);
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet3"});
    }

    // Button4Click: S(2) in automatic mode, or h(1) in two-sequence mode.
    // An integer is transformed with exact products and sums; the typed
    // element is then the right one, so the step passes.
    void sequenceCells_data()
    {
        addHostileColumns();
        QTest::addColumn<bool>("twoSequences");
        for (const Hostile &h : hostileTexts()) {
            QTest::newRow(qPrintable(QStringLiteral("S(2): ") + QLatin1String(h.name)))
                << h.text << h.converts << h.value << false;
            QTest::newRow(qPrintable(QStringLiteral("h(1): ") + QLatin1String(h.name)))
                << h.text << h.converts << h.value << true;
        }
    }
    void sequenceCells()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(qint32, value);
        QFETCH(bool, twoSequences);
        uitest::Program program;
        QVERIFY(toConvolutionPage());
        const int idx = uitest::session().lab.CheckIdx;

        QList<qint32> s{1, 2, 3, 4};
        QList<qint32> h{1, 1, 0, 0};
        QStringList sCells = uitest::texts(s);
        QStringList hCells = uitest::texts(h);
        if (twoSequences) {
            uitest::click("CheckBox1");
            hCells[1] = text;
            h[1] = value;
        } else {
            sCells[2] = text;
            s[2] = value;
        }
        typeRow(grid("StringGrid4"), 1, 0, sCells);
        typeRow(grid("StringGrid10"), 1, 0, hCells);
        QCOMPARE(readRow(grid("StringGrid4"), 1, 0, 4), sCells);
        QCOMPARE(readRow(grid("StringGrid10"), 1, 0, 4), hCells);
        edit("LabeledEdit2")->setText(QString::number(spectrum(s)[idx]));

        CLICK_FAST("Button4");

        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QVERIFY(!ErrorForm->isVisible());
        if (converts) {
            QCOMPARE(program.boxes, QStringList{});
            QCOMPARE(readRow(grid("StringGrid5"), 1, 0, 4), uitest::texts(spectrum(s)));
            if (twoSequences)
                QCOMPARE(readRow(grid("StringGrid11"), 1, 0, 4), uitest::texts(spectrum(h)));
            for (const char *shown : {"Label7", "StringGrid5", "LabeledEdit1", "Button5"})
                QVERIFY2(widget(shown)->isVisible(), shown);
            QCOMPARE(widget("StringGrid11")->isVisible(), twoSequences);
        } else {
            QCOMPARE(program.boxes, QStringList{invalid(text)});
            // Stored up to the bad cell, in the order S(0), h(0), S(1), h(1), ...
            QCOMPARE(head(uitest::session().lab.SeqS, 4), (QList<qint32>{1, 2, 0, 0}));
            QCOMPARE(head(uitest::session().lab.SeqH, 4), (twoSequences ? QList<qint32>{1, 0, 0, 0} : QList<qint32>{0, 0, 0, 0}));
            QCOMPARE(readRow(grid("StringGrid5"), 1, 0, 4), (QStringList{"", "", "", ""}));
            for (const char *hidden : {"Label7", "StringGrid5", "StringGrid11", "LabeledEdit1", "Button5"})
                QVERIFY2(!widget(hidden)->isVisible(), hidden);
        }
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet4"});
    }

    // Button4Click: the spectrum element typed into LabeledEdit2. The spectra
    // are written before it is read.
    void spectrumElement_data()
    {
        addHostileColumns();
        addHostileRows();
    }
    void spectrumElement()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(qint32, value);
        uitest::Program program;
        QVERIFY(toConvolutionPage());
        const int idx = uitest::session().lab.CheckIdx;
        typeRow(grid("StringGrid4"), 1, 0, {"1", "2", "3", "4"});
        edit("LabeledEdit2")->setText(text);
        QCOMPARE(edit("LabeledEdit2")->text(), text);

        CLICK_FAST("Button4");

        const bool right = converts && value == kSpectrum[idx];
        QCOMPARE(program.boxes, converts ? QStringList{} : QStringList{invalid(text)});
        QStringList lines;
        if (converts && !right)
            lines << uitest::wrongSpectrumElement(idx);
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), !lines.isEmpty());
        QCOMPARE(readRow(grid("StringGrid5"), 1, 0, 4), uitest::texts(kSpectrum));
        QCOMPARE(widget("StringGrid5")->isVisible(), right);
        QCOMPARE(widget("Button5")->isVisible(), right);
    }

    // Button5Click: the inverse of N typed into LabeledEdit1.
    void inverseOfN_data()
    {
        addHostileColumns();
        addHostileRows();
    }
    void inverseOfN()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(qint32, value);
        uitest::Program program;
        QVERIFY(toConvolutionPage());
        QVERIFY(passSpectrumStep());
        edit("LabeledEdit1")->setText(text);
        QCOMPARE(edit("LabeledEdit1")->text(), text);

        CLICK_FAST("Button5");

        const bool right = converts && value == 13;
        QCOMPARE(program.boxes, converts ? QStringList{} : QStringList{invalid(text)});
        QStringList lines;
        if (converts && !right)
            lines << uitest::kWrongInverse;
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), !lines.isEmpty());
        for (const char *name : {"StringGrid6", "Memo4", "Button6"})
            QCOMPARE(widget(name)->isVisible(), right);
    }

    // Button6Click: the last cell of the product sequence, the others right.
    void productSequence_data()
    {
        addHostileColumns();
        addHostileRows();
    }
    void productSequence()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(qint32, value);
        uitest::Program program;
        QVERIFY(toConvolutionPage());
        QVERIFY(passSpectrumStep());
        QVERIFY(passInverseStep());
        const QStringList cells{"8", "8", "1", text}; // expected 8, 8, 1, 9
        typeRow(grid("StringGrid6"), 1, 0, cells);
        QCOMPARE(readRow(grid("StringGrid6"), 1, 0, 4), cells);

        CLICK_FAST("Button6");

        const bool right = converts && value == 9;
        QCOMPARE(program.boxes, converts ? QStringList{} : QStringList{invalid(text)});
        QStringList lines;
        if (converts && !right)
            lines << uitest::kWrongSequence;
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), !lines.isEmpty());
        for (const char *name : {"StringGrid7", "Label10", "Button7", "Button10"})
            QCOMPARE(widget(name)->isVisible(), right);
        QCOMPARE(barCount(), right ? 4 : 0); // emptied before the cells are read
    }

    // Button9Click at step 0: cells are taken unchecked, so any integer is
    // stored; the first butterfly stage then works on it with exact sums.
    // A bad cell ends the click and changes nothing.
    void walkInput_data()
    {
        addHostileColumns();
        addHostileRows();
    }
    void walkInput()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(qint32, value);
        uitest::Program program;
        QVERIFY(uitest::openWalkthroughPage());
        const QStringList cells{"7", text, "8", "9"};
        typeRow(grid("StringGrid8"), 1, 0, cells);
        QCOMPARE(readRow(grid("StringGrid8"), 1, 0, 4), cells);

        const QList<qint32> left = head(uitest::session().lab.SeqS, 4);
        CLICK_FAST("Button9");

        QCOMPARE(uitest::session().lab.FastStep, converts ? 1 : 0);
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QVERIFY(!ErrorForm->isVisible());
        if (!converts) {
            QCOMPARE(program.boxes, QStringList{invalid(text)});
            QCOMPARE(head(uitest::session().lab.SeqS, 4), left);
            QCOMPARE(memo2(), kWalkStart);
            QCOMPARE(readRow(grid("StringGrid8"), 1, 0, 4), cells);
            return;
        }
        QCOMPARE(program.boxes, QStringList{});
        const QList<qint32> permuted{7, 8, value, 9};
        QCOMPARE(head(uitest::session().lab.SeqS, 4), permuted);
        QCOMPARE(memo2(), kAfterStep0);
        QCOMPARE(readRow(grid("StringGrid8"), 1, 0, 4), (QStringList{"", "", "", ""}));

        // Step 1 with the permuted values: the first stage with the extreme value.
        typeRow(grid("StringGrid8"), 1, 0, uitest::texts(permuted));
        CLICK_FAST("Button9");
        QCOMPARE(program.boxes, QStringList{});
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QCOMPARE(uitest::session().lab.FastStep, 2);
        auto lift = [](qint32 v) { return v < 0 ? v + 17 : v; };
        const QList<qint32> stage{rem(qint64{7} + 8, 17), lift(rem(qint64{7} - 8, 17)), lift(rem(qint64{value} + 9, 17)),
                                  lift(rem(qint64{value} - 9, 17))};
        QCOMPARE(head(uitest::session().lab.SeqS, 4), stage);
    }

    // Button9Click at a checked step: column 0 wrong, column 2 hostile. A bad
    // cell ends the click with the earlier line listed but the window not
    // shown; an integer is compared like any other.
    void walkCheckedStep_data()
    {
        addHostileColumns();
        addHostileRows();
    }
    void walkCheckedStep()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(qint32, value);
        uitest::Program program;
        QVERIFY(uitest::openWalkthroughPage());
        typeRow(grid("StringGrid8"), 1, 0, {"1", "2", "3", "4"});
        uitest::click("Button9");
        QCOMPARE(uitest::session().lab.FastStep, 1);
        const QStringList cells{"0", "3", text, "4"}; // expected 1, 3, 2, 4
        typeRow(grid("StringGrid8"), 1, 0, cells);
        QCOMPARE(readRow(grid("StringGrid8"), 1, 0, 4), cells);

        CLICK_FAST("Button9");

        QStringList lines{QStringLiteral("Неверно задан 0-й элемент")};
        if (converts && value != 2)
            lines << QStringLiteral("Неверно задан 2-й элемент");
        QCOMPARE(program.boxes, converts ? QStringList{} : QStringList{invalid(text)});
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), converts);
        QCOMPARE(uitest::session().lab.FastStep, 1);
        QCOMPARE(head(uitest::session().lab.SeqS, 4), (QList<qint32>{1, 3, 2, 4}));
        QCOMPARE(memo2(), kAfterStep0);
        QCOMPARE(readRow(grid("StringGrid8"), 1, 0, 4), cells);
    }
};

QTEST_MAIN(HostileInputTest)
#include "test_hostile_input.moc"
