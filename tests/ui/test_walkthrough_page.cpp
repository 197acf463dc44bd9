// The walkthrough page: leaving the convolution page, the eight steps of the
// fast self-convolution on the page, their failures, and the diagram.
#include "widgets/imagecanvas.h"
#include "widgets/stringgrid.h"
#include "uitest.h"
#include "textfit.h"
#include "walks.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <cmath>

namespace {

using Row = QStringList; // the four cells of the entry row
using Rows = std::array<Row, 8>; // what is typed at steps 0..7

const QString kInitialCaption = uitest::kWalkStart;

StringGrid *grid()
{
    return uitest::control<StringGrid>(Form1, "StringGrid8");
}

QPlainTextEdit *memo2()
{
    return uitest::control<QPlainTextEdit>(Form1, "Memo2");
}

using uitest::OnWalkPage;

// Box of a text written with the canvas font at (x, y).
QRect textBox(int x, int y, const QString &text)
{
    const ImageCanvas ref;
    const QFontMetrics fm(ref.textFont(), &ref.image());
    return {x, y, fm.horizontalAdvance(text), fm.height()};
}

// The text as the canvas writes it on a white ground.
QImage rendered(int x, int y, const QString &text)
{
    ImageCanvas ref;
    ref.setBrushColor(Qt::white);
    ref.fillRect(0, 0, ImageCanvas::kWidth, ImageCanvas::kHeight);
    ref.textOut(x, y, text);
    return ref.image().copy(textBox(x, y, text));
}

bool showsText(int x, int y, const QString &text)
{
    return uitest::canvas()->image().copy(textBox(x, y, text)) == rendered(x, y, text);
}

// Every pixel well inside the node circles of the column starting at x is white.
bool nodesEmpty(int columnX)
{
    const QImage &img = uitest::canvas()->image();
    for (int row = 0; row < 4; ++row) {
        const int cx = columnX + 25;
        const int cy = 50 * row + 25;
        for (int y = cy - 22; y <= cy + 22; ++y)
            for (int x = cx - 22; x <= cx + 22; ++x)
                if (std::hypot(x - cx, y - cy) <= 22.0 && img.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
    }
    return true;
}

bool allNodesEmpty()
{
    return nodesEmpty(0) && nodesEmpty(100) && nodesEmpty(250) && nodesEmpty(450);
}

bool regionIs(const QRect &r, QRgb colour)
{
    const QImage &img = uitest::canvas()->image();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) != colour)
                return false;
    return true;
}

const Rows kExample1 = uitest::selfConvolutionWalk().walkRows;
const Rows kExample2 = uitest::twoSequenceWalk().walkRows;

} // namespace

Q_DECLARE_METATYPE(Rows)

class WalkthroughPageTest : public QObject {
    Q_OBJECT

private slots:
    // Leaving the convolution page opens the fast transform theory page,
    // heads the entry grid and draws the empty diagram; the walk itself is
    // not touched.
    void leavingConvolutionPage()
    {
        uitest::Program program;
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet4")));
        const QImage blank = uitest::canvas()->image();
        uitest::click("Button7");
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet6"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet6"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(grid()->Cells(i, 0), QString::number(i));
        QVERIFY(uitest::canvas()->image() != blank);
        QVERIFY(allNodesEmpty());
        // Outside the diagram the blank picture shows through.
        const QRgb window = blank.pixel(0, 0);
        QVERIFY(regionIs(QRect(500, 0, 20, 200), window));
        QVERIFY(regionIs(QRect(55, 5, 40, 40), window));
        QCOMPARE(uitest::session().lab.FastStep, 0);
        QCOMPARE(memo2()->toPlainText(), kInitialCaption);
        QVERIFY(program.boxes.isEmpty());
    }

    // The canvas writes in "MS Sans Serif" at 8 points, or in Liberation Sans
    // of that size where the face is missing (never a wider default face).
    void canvasFont()
    {
        const ImageCanvas canvas;
        const QFont font = canvas.textFont();
        QCOMPARE(font.pointSize(), 8);
        QVERIFY(!font.italic() && !font.bold());
        const QString family = QFontInfo(font).family();
        QVERIFY2(family == "MS Sans Serif" || family == "Liberation Sans", qPrintable(family));
    }

    void workedExamples_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::newRow("1 2 3 4") << kExample1;
        QTest::newRow("5 0 0 0") << kExample2;
    }

    void workedExamples()
    {
        QFETCH(Rows, rows);
        OnWalkPage page;
        QCOMPARE(uitest::currentPage(), QString("TabSheet5"));
        const std::array<int, 8> xs = {5, 105, 265, 455, 15, 115, 265, 455};
        const QString first = QStringLiteral("Последовательность после первой итерации");
        const QString second = QStringLiteral("Последовательность после второй итерации");
        const std::array<QString, 7> captions = {
            QStringLiteral("Последовательность {S(n)} после двоично-инверсной перестановки"),
            first,
            second,
            QStringLiteral("Последовательность после возведения в квадрат, умножения на число обратное N\n"
                           "и изменения знака степени"),
            QStringLiteral("Последовательность после двоично-инверсной перестановки"),
            first,
            second,
        };
        for (int s = 0; s < 8; ++s) {
            const Row &row = rows[static_cast<std::size_t>(s)];
            uitest::walkthroughStep(row);
            QCOMPARE(uitest::session().lab.FastStep, s + 1);
            QCOMPARE(uitest::readRow(grid(), 1, 0, 4), (Row{"", "", "", ""}));
            QVERIFY(ErrorForm->Lines().isEmpty());
            QVERIFY(!ErrorForm->isVisible());
            QCOMPARE(uitest::currentPage(), QString("TabSheet5"));
            // The last value of the step stands in its node (the cell alone
            // at steps 2, 4, 5 and 6).
            const QString last = row[3];
            const QString label = s == 0 || s == 1 ? "S(3)=" : s == 3 ? "a(3)=" : s == 7 ? "S*(3)=" : "";
            QVERIFY2(showsText(xs[static_cast<std::size_t>(s)], 167, label + last), qPrintable(QString::number(s)));
            if (s < 7) {
                QCOMPARE(memo2()->toPlainText(), captions[static_cast<std::size_t>(s)]);
                QVERIFY(memo2()->isVisibleTo(Form1) && grid()->isVisibleTo(Form1));
            }
        }
        QVERIFY(page.program.boxes.isEmpty());

        // The walk is over: the caption is emptied and hidden with the grid
        // and the button; the page stays, and in their place a line says
        // that the work is done and how the report is saved.
        QCOMPARE(memo2()->toPlainText(), QString());
        QVERIFY(memo2()->isHidden());
        QVERIFY(grid()->isHidden());
        QVERIFY(uitest::control<QPushButton>(Form1, "Button9")->isHidden());
        QCOMPARE(uitest::currentPage(), QString("TabSheet5"));
        auto *done = uitest::control<QLabel>(Form1, "workDoneNote");
        QVERIFY(done->isVisibleTo(Form1));
        QVERIFY(done->text().contains("Ctrl+S"));
        QVERIFY(uitest::labelShowsWholeText(done) || done->wordWrap());
        QCOMPARE(Form1->focusWidget(), done);

        // A further click only clears the message list.
        ErrorForm->AddLine("old");
        const QImage picture = uitest::canvas()->image();
        const auto seq = uitest::session().lab.SeqS;
        uitest::typeRow(grid(), 1, 0, rows[7]);
        Form1->Button9Click();
        QVERIFY(ErrorForm->Lines().isEmpty());
        QCOMPARE(uitest::session().lab.FastStep, 8);
        QCOMPARE(uitest::session().lab.SeqS, seq);
        QCOMPARE(uitest::canvas()->image(), picture);
        QCOMPARE(uitest::readRow(grid(), 1, 0, 4), rows[7]);
        QVERIFY(page.program.boxes.isEmpty());
    }

    // Wrong values in columns 1 and 3: two lines in column order, the window
    // shown, and nothing else changed. A later right row is taken and leaves
    // the open window with an empty list.
    void wrongColumns()
    {
        OnWalkPage page;
        uitest::walkthroughStep(kExample1[0]);
        uitest::walkthroughStep(kExample1[1]);
        uitest::typeRow(grid(), 1, 0, {"4", "16", "6", "-2"});
        const QImage picture = uitest::canvas()->image();
        const auto seq = uitest::session().lab.SeqS;
        const QString caption = memo2()->toPlainText();
        uitest::click("Button9");
        QCOMPARE(ErrorForm->Lines(), (QStringList{"Неверно задан 1-й элемент", "Неверно задан 3-й элемент"}));
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(uitest::session().lab.FastStep, 2);
        QCOMPARE(uitest::session().lab.SeqS, seq);
        QCOMPARE(uitest::canvas()->image(), picture);
        QCOMPARE(memo2()->toPlainText(), caption);
        QCOMPARE(uitest::readRow(grid(), 1, 0, 4), (Row{"4", "16", "6", "-2"}));

        uitest::walkthroughStep(kExample1[2]);
        QCOMPARE(uitest::session().lab.FastStep, 3);
        QVERIFY(ErrorForm->isVisible());
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(page.program.boxes.isEmpty());
    }

    // A bad cell after the input step: the error box, the line of the earlier
    // wrong column, no error window, nothing else changed.
    void badCellAtCheckedStep()
    {
        OnWalkPage page;
        uitest::walkthroughStep(kExample1[0]);
        uitest::typeRow(grid(), 1, 0, {"9", "3", "abc", "4"});
        const QImage picture = uitest::canvas()->image();
        const QString caption = memo2()->toPlainText();
        uitest::click("Button9");
        QCOMPARE(page.program.boxes, QStringList{"'abc' is not a valid integer value."});
        QCOMPARE(ErrorForm->Lines(), QStringList{"Неверно задан 0-й элемент"});
        QVERIFY(!ErrorForm->isVisible());
        QCOMPARE(uitest::session().lab.FastStep, 1);
        QCOMPARE(uitest::canvas()->image(), picture);
        QCOMPARE(memo2()->toPlainText(), caption);
        QCOMPARE(uitest::readRow(grid(), 1, 0, 4), (Row{"9", "3", "abc", "4"}));
    }

    // A bad cell at the input step changes nothing: the counter stays 0,
    // the working vector keeps what the convolution page left, the picture,
    // caption and row stay. The corrected row is then taken as step 0.
    void badCellAtInputStep_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<int>("bad");
        QTest::newRow("empty first cell") << Row{"", "2", "3", "4"} << 0;
        QTest::newRow("bad third cell") << Row{"1", "2", "x", "4"} << 2;
        QTest::newRow("empty last cell") << Row{"1", "2", "3", ""} << 3;
    }
    void badCellAtInputStep()
    {
        QFETCH(Row, row);
        QFETCH(int, bad);
        OnWalkPage page;
        for (int i = 0; i < 4; ++i)
            uitest::session().lab.SeqS[static_cast<std::size_t>(i)] = 7 + i;
        const QImage picture = uitest::canvas()->image();
        uitest::walkthroughStep(row);
        QCOMPARE(page.program.boxes,
                 QStringList{"'" + row[static_cast<std::size_t>(bad)] + "' is not a valid integer value."});
        QCOMPARE(uitest::session().lab.FastStep, 0);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(uitest::session().lab.SeqS[static_cast<std::size_t>(i)], 7 + i);
        QCOMPARE(uitest::canvas()->image(), picture);
        QCOMPARE(memo2()->toPlainText(), kInitialCaption);
        QCOMPARE(uitest::readRow(grid(), 1, 0, 4), row);
        QVERIFY(!ErrorForm->isVisible());

        uitest::walkthroughStep({"1", "2", "3", "4"});
        QCOMPARE(uitest::session().lab.FastStep, 1);
        QVERIFY(showsText(5, 167, "S(3)=4"));
        uitest::walkthroughStep({"1", "3", "2", "4"});
        QCOMPARE(uitest::session().lab.FastStep, 2);
    }

    // The node text is the cell as typed, "07" with its zero, while the
    // value compares as 7; the step-1 labels follow the permuted order.
    void nodeTextsAsTyped()
    {
        OnWalkPage page;
        uitest::walkthroughStep({"07", "2", "3", "4"});
        QVERIFY(showsText(5, 17, "S(0)=07"));
        QVERIFY(!showsText(5, 17, "S(0)=7"));
        QCOMPARE(uitest::session().lab.SeqS[0], 7);
        uitest::walkthroughStep({"07", "3", "2", "4"});
        QCOMPARE(uitest::session().lab.FastStep, 2);
        QVERIFY(showsText(105, 17, "S(0)=07"));
        QVERIFY(showsText(105, 67, "S(2)=3"));
        QVERIFY(showsText(105, 117, "S(1)=2"));
        QVERIFY(showsText(105, 167, "S(3)=4"));
        QVERIFY(page.program.boxes.isEmpty());
    }

    // Negative input is taken and drawn as typed; the first stage does not
    // lift a negative entry 0.
    void negativeInput()
    {
        OnWalkPage page;
        uitest::walkthroughStep({"-20", "1", "2", "3"});
        uitest::walkthroughStep({"-20", "2", "1", "3"});
        QCOMPARE(uitest::session().lab.FastStep, 2);
        uitest::typeRow(grid(), 1, 0, {"-1", "12", "4", "15"});
        uitest::click("Button9");
        QCOMPARE(uitest::session().lab.FastStep, 3);
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(showsText(265, 17, "-1"));
    }

    // Step 4 draws the diagram again first: the values of the first pass
    // vanish from every node, and the new input stands in column 1.
    void secondPassRedraws()
    {
        OnWalkPage page;
        for (int s = 0; s < 4; ++s)
            uitest::walkthroughStep(kExample1[static_cast<std::size_t>(s)]);
        QVERIFY(!nodesEmpty(450));
        uitest::walkthroughStep(kExample1[4]);
        QCOMPARE(uitest::session().lab.FastStep, 5);
        QVERIFY(nodesEmpty(100) && nodesEmpty(250) && nodesEmpty(450));
        QVERIFY(showsText(15, 17, "8"));
        QVERIFY(!showsText(5, 17, "S(0)=1"));
    }

    // Drawn over a filled-in picture, the diagram empties the nodes again,
    // keeps what lies outside them and never touches the strip right of 500;
    // it leaves the canvas regular, with a black pen and a white brush.
    void redrawOverFilledPicture()
    {
        OnWalkPage page;
        for (int s = 0; s < 4; ++s)
            uitest::walkthroughStep(kExample1[static_cast<std::size_t>(s)]);
        QVERIFY(!nodesEmpty(0) && !nodesEmpty(100) && !nodesEmpty(250) && !nodesEmpty(450));
        ImageCanvas *canvas = uitest::canvas();
        canvas->setBrushColor(Qt::red);
        canvas->fillRect(60, 60, 90, 90);
        canvas->setBrushColor(Qt::green);
        canvas->fillRect(500, 0, 520, 200);
        canvas->setPenColor(Qt::blue);
        canvas->setItalic(true);
        Form1->DrawButterflies();
        QVERIFY(allNodesEmpty());
        QVERIFY(regionIs(QRect(60, 60, 30, 30), qRgb(255, 0, 0)));
        QVERIFY(regionIs(QRect(500, 0, 20, 200), qRgb(0, 255, 0)));
        QVERIFY(!canvas->italic());
        QCOMPARE(canvas->penColor(), QColor(Qt::black));
        QCOMPARE(canvas->brushColor(), QColor(Qt::white));
    }
};

QTEST_MAIN(WalkthroughPageTest)
#include "test_walkthrough_page.moc"
