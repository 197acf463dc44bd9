// The butterfly diagram as a list of drawing operations: order, canvas state,
// extent and the geometry that ties the labels, arrows and circles to the
// butterflies' lines; where the texts written into the nodes go.
#include "core/butterfly.h"

#include <QTest>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using orvel::CanvasColour;
using orvel::DrawOp;
using K = orvel::DrawOp::Kind;

namespace {

std::vector<DrawOp> ops()
{
    const auto list = orvel::butterflyDiagram();
    return {list.begin(), list.end()};
}

std::vector<DrawOp> ofKind(K kind)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : ops())
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// Distance of point (px, py) from the line through (x1, y1) and (x2, y2).
double distanceToLine(const DrawOp &line, double px, double py)
{
    const double dx = line.x2 - line.x1;
    const double dy = line.y2 - line.y1;
    return std::abs(dy * (px - line.x1) - dx * (py - line.y1)) / std::hypot(dx, dy);
}

} // namespace

class ButterflyTest : public QObject {
    Q_OBJECT

private slots:
    // Brush for the labels' background, italic letters, regular exponents and
    // values, then pen and brush for the lines, four butterflies and sixteen
    // node circles last.
    void drawingOrder()
    {
        std::string kinds;
        for (const DrawOp &op : ops()) {
            switch (op.kind) {
            case K::BrushColour: kinds += 'B'; break;
            case K::PenColour: kinds += 'P'; break;
            case K::Italic: kinds += op.on ? 'I' : 'R'; break;
            case K::Text: kinds += 'T'; break;
            case K::Line: kinds += 'L'; break;
            case K::Ellipse: kinds += 'E'; break;
            }
        }
        QCOMPARE(kinds, std::string("BITTTTRTTTTTTTTPB") + "LLLLE" + "LLLLE" + "LLLLE" + "LLLLE"
                            + std::string(16, 'E'));
        const auto list = ops();
        QCOMPARE(list[0].colour, CanvasColour::Window);
        QCOMPARE(list[15].colour, CanvasColour::Black);
        QCOMPARE(list[16].colour, CanvasColour::White);
    }

    // The canvas is left with the regular style, a black pen and a white brush.
    void leavesCanvasState()
    {
        bool italic = true;
        CanvasColour pen = CanvasColour::White;
        CanvasColour brush = CanvasColour::Black;
        for (const DrawOp &op : ops()) {
            if (op.kind == K::Italic)
                italic = op.on;
            else if (op.kind == K::PenColour)
                pen = op.colour;
            else if (op.kind == K::BrushColour)
                brush = op.colour;
        }
        QVERIFY(!italic);
        QCOMPARE(pen, CanvasColour::Black);
        QCOMPARE(brush, CanvasColour::White);
    }

    // a^0 = 1 on the first stage and the second stage's rows 0 and 2, a^1 = 4
    // on rows 1 and 3: the letter italic, the exponent 7 px right and 11 px
    // up, the value 10 px right; each label 25 px above the start of the line
    // from its butterfly's lower row.
    void twiddleLabels()
    {
        const auto texts = ofKind(K::Text);
        QCOMPARE(texts.size(), std::size_t(12));
        const char *exponents[] = {"o", "o", "o", "1"};
        const char *values[] = {"=1", "=1", "=1", "=4"};
        const auto lines = ofKind(K::Line);
        for (std::size_t b = 0; b < 4; ++b) {
            const DrawOp &letter = texts[b];
            const DrawOp &exponent = texts[4 + b];
            const DrawOp &value = texts[8 + b];
            QCOMPARE(std::string(letter.text), std::string("a"));
            QCOMPARE(std::string(exponent.text), std::string(exponents[b]));
            QCOMPARE(std::string(value.text), std::string(values[b]));
            QCOMPARE(exponent.x1 - letter.x1, 7);
            QCOMPARE(letter.y1 - exponent.y1, 11);
            QCOMPARE(value.x1 - letter.x1, 10);
            QCOMPARE(value.y1, letter.y1);
            const DrawOp &rising = lines[4 * b + 1];
            QCOMPARE(letter.x1, rising.x1);
            QCOMPARE(rising.y1 - letter.y1, 25);
        }
    }

    // Each butterfly joins two node centres of one column to two of the next;
    // the small circle sits on the crossing and the arrowhead's tip on the
    // rising line, 3 px left of the crossing.
    void butterflyGeometry()
    {
        const auto list = ops();
        const int rowPairs[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
        for (int b = 0; b < 4; ++b) {
            const auto first = static_cast<std::size_t>(17 + 5 * b);
            const DrawOp &falling = list[first];
            const DrawOp &rising = list[first + 1];
            const DrawOp &stroke1 = list[first + 2];
            const DrawOp &stroke2 = list[first + 3];
            const DrawOp &circle = list[first + 4];
            const int left = b < 2 ? 150 : 300;
            const int right = b < 2 ? 250 : 450;
            const int upper = 50 * rowPairs[b][0] + 25;
            const int lower = 50 * rowPairs[b][1] + 25;
            QCOMPARE((std::vector<int>{falling.x1, falling.y1, falling.x2, falling.y2}),
                     (std::vector<int>{left, upper, right, lower}));
            QCOMPARE((std::vector<int>{rising.x1, rising.y1, rising.x2, rising.y2}),
                     (std::vector<int>{left, lower, right, upper}));

            const int cx = (left + right) / 2;
            const int cy = (upper + lower) / 2;
            QCOMPARE((std::vector<int>{circle.x1, circle.y1, circle.x2, circle.y2}),
                     (std::vector<int>{cx - 5, cy - 5, cx + 5, cy + 5}));

            QCOMPARE(stroke1.x2, stroke2.x2);
            QCOMPARE(stroke1.y2, stroke2.y2);
            QCOMPARE(stroke1.x2, cx - 3);
            QVERIFY(distanceToLine(rising, stroke1.x2, stroke1.y2) < 1.5);
            // Both strokes come from the left, below or level with the tip.
            QVERIFY(stroke1.x1 < stroke1.x2 && stroke2.x1 < stroke2.x2);
            QVERIFY(stroke1.y1 >= stroke1.y2 && stroke2.y1 > stroke2.y2);
        }
    }

    // Sixteen 50 px circles, column by column, top to bottom, last of all.
    void nodeCirclesLast()
    {
        const auto list = ops();
        const int columns[] = {0, 100, 250, 450};
        std::size_t k = list.size() - 16;
        for (int column : columns) {
            for (int row = 0; row < 4; ++row, ++k) {
                const DrawOp &op = list[k];
                QCOMPARE(op.kind, K::Ellipse);
                QCOMPARE((std::vector<int>{op.x1, op.y1, op.x2, op.y2}),
                         (std::vector<int>{column, 50 * row, column + 50, 50 * row + 50}));
            }
        }
    }

    // Where the walkthrough's texts go: the positions its eight steps have
    // always used, by node and by whether the text carries a label.
    void nodeTextOrigin_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("labelled");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("input, S(0)=") << 0 << 0 << true << 5 << 17;
        QTest::newRow("input, S(3)=") << 0 << 3 << true << 5 << 167;
        QTest::newRow("after reversal, S(2)=") << 1 << 1 << true << 105 << 67;
        QTest::newRow("after stage 1, bare") << 2 << 2 << false << 265 << 117;
        QTest::newRow("squared, a(3)=") << 3 << 3 << true << 455 << 167;
        QTest::newRow("second pass input, bare") << 0 << 1 << false << 15 << 67;
        QTest::newRow("second pass reversal, bare") << 1 << 0 << false << 115 << 17;
        QTest::newRow("self-convolution, S*(2)=") << 3 << 2 << true << 455 << 117;
    }
    void nodeTextOrigin()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(bool, labelled);
        QFETCH(int, x);
        QFETCH(int, y);
        QCOMPARE(orvel::nodeTextOrigin(column, row, labelled), (orvel::CanvasPoint{x, y}));
    }

    // A text too wide to keep its inset on the right is centred in its
    // circle, never starting left of it; narrower ones keep their places.
    void wideNodeTextCentred_data()
    {
        QTest::addColumn<bool>("labelled");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("inset");
        QTest::newRow("label fits at 5") << true << 40 << 5;
        QTest::newRow("label one px too wide") << true << 41 << 4;
        QTest::newRow("wide label") << true << 44 << 3;
        QTest::newRow("wider than the circle") << true << 80 << 1;
        QTest::newRow("negative width") << true << -5 << 5;
        QTest::newRow("bare value fits at 15") << false << 20 << 15;
        QTest::newRow("long bare value") << false << 30 << 10;
    }
    void wideNodeTextCentred()
    {
        QFETCH(bool, labelled);
        QFETCH(int, width);
        QFETCH(int, inset);
        for (int column = 0; column < orvel::kNodeColumns; ++column) {
            const orvel::CanvasPoint base = orvel::nodeTextOrigin(column, 1, labelled);
            const orvel::CanvasPoint at = orvel::nodeTextOrigin(column, 1, labelled, width);
            QCOMPARE(at.y, base.y);
            QCOMPARE(at.x - base.x + (labelled ? 5 : 15), inset);
        }
    }

    // The exponent 0 is drawn as a small letter o and reads as the digit;
    // every other text reads as drawn.
    void exponentReadsAsDigit()
    {
        int zeros = 0;
        for (const DrawOp &op : ofKind(K::Text)) {
            if (std::string(op.text) == "o") {
                QVERIFY(op.spoken);
                QCOMPARE(std::string(op.spoken), std::string("0"));
                ++zeros;
            } else {
                QVERIFY(!op.spoken);
            }
        }
        QCOMPARE(zeros, 3);
    }

    // Every node's text starts inside its own circle, at the same place
    // relative to it; there is no node outside the four columns and rows.
    void nodeTextInsideItsCircle()
    {
        const auto list = ops();
        std::size_t k = list.size() - 16;
        for (int column = 0; column < orvel::kNodeColumns; ++column) {
            for (int row = 0; row < orvel::kNodeRows; ++row, ++k) {
                const DrawOp &circle = list[k];
                for (const bool labelled : {true, false}) {
                    const orvel::CanvasPoint at = orvel::nodeTextOrigin(column, row, labelled);
                    QCOMPARE(at.x - circle.x1, labelled ? 5 : 15);
                    QCOMPARE(at.y - circle.y1, 17);
                }
            }
        }
        for (const auto &[column, row] : {std::pair{-1, 0}, std::pair{4, 0}, std::pair{0, -1}, std::pair{0, 4}})
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, orvel::nodeTextOrigin(column, row, true));
    }

    // Everything lies within x = 0..500, y = 0..200; the strip right of 500
    // is never touched.
    void staysLeftOf500()
    {
        for (const DrawOp &op : ops()) {
            if (op.kind == K::Line || op.kind == K::Ellipse) {
                QVERIFY(op.x1 >= 0 && op.x2 >= 0 && op.x1 <= 500 && op.x2 <= 500);
                QVERIFY(op.y1 >= 0 && op.y2 >= 0 && op.y1 <= 200 && op.y2 <= 200);
            } else if (op.kind == K::Text) {
                QVERIFY(op.x1 >= 0 && op.x1 < 400 && op.y1 >= 0 && op.y1 < 180);
            }
        }
    }
};

QTEST_APPLESS_MAIN(ButterflyTest)
#include "test_butterfly.moc"
