// The walkthrough diagram at the screen ratios of 100 %, 150 % and 200 %:
// one logical picture, rendered sharp at each ratio (fills exact, lines and
// outlines one device pixel wide, detail finer than a logical pixel), and
// its text equivalent for screen readers; the node texts clear of the node
// outlines.
#include "core/butterfly.h"
#include "widgets/imagecanvas.h"
#include "widgets/stringgrid.h"
#include "uitest.h"

#include <QFontMetrics>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using uitest::canvas;

// The program on the walkthrough page with the diagram drawn.
using uitest::OnWalkPage;

bool dark(QRgb p)
{
    return qGray(p) < 128;
}

// Dark pixels of device column x between device rows y0 and y1.
int darkInColumn(const QImage &img, int x, int y0, int y1)
{
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1); ++y)
        n += dark(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Whether some 2 x 2 block of device pixels aligned to a logical pixel is
// not of one colour inside `logical`: a picture drawn at ratio 1 and blown
// up has none.
bool finerThanLogical(const QImage &img, const QRect &logical)
{
    for (int y = logical.top(); y <= logical.bottom(); ++y)
        for (int x = logical.left(); x <= logical.right(); ++x) {
            const QRgb p = img.pixel(2 * x, 2 * y);
            if (img.pixel(2 * x + 1, 2 * y) != p || img.pixel(2 * x, 2 * y + 1) != p
                || img.pixel(2 * x + 1, 2 * y + 1) != p)
                return true;
        }
    return false;
}

// Share of pixels that find nothing like them nearby on the other side:
// logical pixels of `picture` with no device pixel of `rendered` of a like
// grey in and around their place, and device pixels with no logical pixel
// of a like grey in and around theirs. Thin lines and glyph edges differ
// between ratios; a misplaced or misscaled drawing does not match.
double unmatchedShare(const QImage &picture, const QImage &rendered)
{
    const qreal r = rendered.devicePixelRatio();
    const auto like = [](QRgb a, QRgb b) { return std::abs(qGray(a) - qGray(b)) <= 64; };
    long unmatched = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            bool found = false;
            for (int dy = std::max(0, qFloor((y - 1) * r)); !found && dy < std::min(rendered.height(), qCeil((y + 2) * r)); ++dy)
                for (int dx = std::max(0, qFloor((x - 1) * r)); !found && dx < std::min(rendered.width(), qCeil((x + 2) * r)); ++dx)
                    found = like(p, rendered.pixel(dx, dy));
            unmatched += found ? 0 : 1;
        }
    for (int dy = 0; dy < rendered.height(); ++dy)
        for (int dx = 0; dx < rendered.width(); ++dx) {
            const QRgb p = rendered.pixel(dx, dy);
            const int lx = qFloor(dx / r);
            const int ly = qFloor(dy / r);
            bool found = false;
            for (int y = std::max(0, ly - 1); !found && y <= std::min(picture.height() - 1, ly + 1); ++y)
                for (int x = std::max(0, lx - 1); !found && x <= std::min(picture.width() - 1, lx + 1); ++x)
                    found = like(p, picture.pixel(x, y));
            unmatched += found ? 0 : 1;
        }
    return double(unmatched) / (picture.width() * picture.height() + rendered.width() * rendered.height());
}

} // namespace

class CanvasScaleTest : public QObject {
    Q_OBJECT

private slots:
    void ratios_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("100 %") << qreal(1);
        QTest::newRow("150 %") << qreal(1.5);
        QTest::newRow("200 %") << qreal(2);
    }

    // The filled-in diagram, with a red square painted over it, rendered at
    // each ratio: the logical size times the ratio, fills exactly where they
    // belong, every butterfly line one device pixel across each column, node
    // outlines one device pixel thick, and the same picture as the logical
    // one when brought back to its size.
    void ratios()
    {
        QFETCH(qreal, ratio);
        OnWalkPage page;
        uitest::walkthroughStep({"1", "2", "3", "4"});
        uitest::walkthroughStep({"1", "3", "2", "4"});
        canvas()->setBrushColor(Qt::red);
        canvas()->fillRect(60, 60, 90, 90);

        const QImage img = canvas()->render(ratio);
        QCOMPARE(img.size(), QSize(qCeil(520 * ratio), qCeil(200 * ratio)));
        QCOMPARE(img.devicePixelRatio(), ratio);

        // The red square covers exactly its device pixels.
        const QRect red(qCeil(60 * ratio), qCeil(60 * ratio), qFloor(30 * ratio), qFloor(30 * ratio));
        for (int y = red.top() - 1; y <= red.bottom() + 1; ++y)
            for (int x = red.left() - 1; x <= red.right() + 1; ++x)
                QCOMPARE(img.pixel(x, y) == qRgb(255, 0, 0), red.contains(x, y));

        // Line 1 of the first butterfly, (150, 25) to (250, 75), away from the
        // crossing: one dark device pixel per device column near the line.
        for (int lx : {160, 170, 180, 215, 225, 240}) {
            const int x = qRound(lx * ratio);
            const int y = qRound((25 + (lx - 150) / 2.0) * ratio);
            QVERIFY2(darkInColumn(img, x, y - 3, y + 3) == 1, qPrintable(QString::number(lx)));
        }
        // The outline of node (100, 0)-(150, 50) across its middle row: one
        // dark device pixel at the left edge, then the white inside.
        const int mid = qRound(25 * ratio);
        int edge = qRound(100 * ratio) - 2;
        while (edge < qRound(100 * ratio) + 2 && !dark(img.pixel(edge, mid)))
            ++edge;
        QVERIFY(dark(img.pixel(edge, mid)));
        QCOMPARE(img.pixel(edge + 1, mid), qRgb(255, 255, 255));

        const double unmatched = unmatchedShare(canvas()->image(), img);
        QVERIFY2(unmatched < 0.002, qPrintable(QString::number(unmatched)));
        if (ratio == 1)
            QCOMPARE(img, canvas()->image());
    }

    // At 200 % the picture is drawn afresh, not blown up: the thin lines and
    // the node texts have detail finer than a logical pixel.
    void sharpAtDoubleRatio()
    {
        OnWalkPage page;
        uitest::walkthroughStep({"1", "2", "3", "4"});
        const QImage img = canvas()->render(2);
        // The arrow stroke (185, 52) to (197, 52) lights device row 104 only.
        // (Stroke 2 and the butterfly's lines meet it right of x = 192.)
        for (int x = 2 * 185; x <= 2 * 192; ++x) {
            QVERIFY(dark(img.pixel(x, 104)));
            QVERIFY(!dark(img.pixel(x, 103)));
            QVERIFY(!dark(img.pixel(x, 105)));
        }
        QVERIFY(finerThanLogical(img, QRect(150, 20, 100, 60)));
        // The first node's text "S(0)=1" at (5, 17).
        QVERIFY(finerThanLogical(img, QRect(5, 17, 30, 12)));
    }

    // However long the drawing grows (here ten thousand texts, each in a
    // place of its own), the kept drawing stays bounded, and the renderings
    // still show the whole picture, the latest text included (the frozen
    // part a little soft at ratios other than the one it was frozen at).
    void longDrawingStaysBounded()
    {
        OnWalkPage page;
        canvas()->setBrushColor(Qt::white);
        for (int i = 0; i < 10000; ++i)
            canvas()->textOut(i % 480, (i / 480) % 190, QString::number(i % 10));
        canvas()->setBrushColor(Qt::black);
        canvas()->fillRect(500, 180, 510, 190);
        QVERIFY(canvas()->keptOperations() <= 4097);
        for (qreal ratio : {1.0, 1.5, 2.0}) {
            const QImage img = canvas()->render(ratio);
            const double unmatched = unmatchedShare(canvas()->image(), img);
            QVERIFY2(unmatched < 0.05, qPrintable(QString::number(unmatched)));
            QCOMPARE(img.pixel(qRound(505 * ratio), qRound(185 * ratio)), qRgb(0, 0, 0));
        }
    }

    // Each kind of text the walkthrough writes into a node, with the widest
    // value a node takes (0 to 16), placed in every node where the program
    // places a text of its width: its background box
    // and a pixel around it lie inside the circle, off its outline, so that
    // neither the box nor the glyphs cover or touch the outline.
    void nodeTextsClearTheirCircles_data()
    {
        QTest::addColumn<QString>("label"); // %1: the row
        QTest::newRow("input, S(i)=") << QString("S(%1)=");
        QTest::newRow("squared, a(i)=") << QString("a(%1)=");
        QTest::newRow("self-convolution, S*(i)=") << QString("S*(%1)=");
        QTest::newRow("value alone") << QString();
    }
    void nodeTextsClearTheirCircles()
    {
        QFETCH(QString, label);
        ImageCanvas picture;
        const QFontMetrics fm(picture.textFont(), &picture.image());
        for (int column = 0; column < orvel::kNodeColumns; ++column) {
            for (int row = 0; row < orvel::kNodeRows; ++row) {
                const int left = std::array{0, 100, 250, 450}[static_cast<std::size_t>(column)];
                const int top = 50 * row;
                picture.setBrushColor(Qt::white);
                picture.fillRect(0, 0, ImageCanvas::kWidth, ImageCanvas::kHeight);
                picture.setPenColor(Qt::black);
                picture.ellipse(left, top, left + 50, top + 50);
                const QImage img = picture.image();
                int width = 0;
                for (int v = 0; v <= 16; ++v) {
                    const QString text = (label.isEmpty() ? QString() : label.arg(row)) + QString::number(v);
                    width = std::max(width, fm.horizontalAdvance(text));
                }
                const orvel::CanvasPoint at = orvel::nodeTextOrigin(column, row, !label.isEmpty(), width);
                const QRect spare = QRect(at.x, at.y, width, fm.height()).adjusted(-1, -1, 1, 1);
                // A pixel is inside the circle when it and the pixels from it
                // to the circle's centre column along its row are all white.
                const int centre = left + 25;
                for (int y = spare.top(); y <= spare.bottom(); ++y) {
                    for (int x = spare.left(); x <= spare.right(); ++x) {
                        bool inside = true;
                        for (int step = x; inside && step != centre; step += x < centre ? 1 : -1)
                            inside = !dark(img.pixel(step, y));
                        QVERIFY2(inside, qPrintable(QString("node %1,%2: (%3, %4) off the inside, text box %5 px wide")
                                                         .arg(column).arg(row).arg(x).arg(y).arg(width)));
                    }
                }
            }
        }
    }
};

QTEST_MAIN(CanvasScaleTest)
#include "test_canvas_scale.moc"
