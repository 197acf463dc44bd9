// The graph window: chart settings, plotting with the value-axis scaling,
// emptying, and showing the window.
#include "uitest.h"

#include <QBarCategoryAxis>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QScreen>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

Q_DECLARE_METATYPE(std::vector<std::int32_t>)

namespace {

using Values = std::vector<std::int32_t>;

QChart *chart()
{
    return uitest::control<QChartView>(GraphForm, "Chart1")->chart();
}

template <class T>
T *series(const char *name)
{
    for (QAbstractSeries *s : chart()->series()) {
        if (s->objectName() == QLatin1String(name))
            return qobject_cast<T *>(s);
    }
    return nullptr;
}

QBarSeries *bars()
{
    return series<QBarSeries>("Series1");
}

QLineSeries *line()
{
    return series<QLineSeries>("Series2");
}

QValueAxis *leftAxis()
{
    const auto axes = chart()->axes(Qt::Vertical);
    return axes.size() == 1 ? qobject_cast<QValueAxis *>(axes.front()) : nullptr;
}

QBarCategoryAxis *bottomAxis()
{
    const auto axes = chart()->axes(Qt::Horizontal);
    return axes.size() == 1 ? qobject_cast<QBarCategoryAxis *>(axes.front()) : nullptr;
}

QList<qreal> barValues()
{
    QList<qreal> values;
    QBarSet *set = bars()->barSets().front();
    for (int i = 0; i < set->count(); ++i)
        values << set->at(i);
    return values;
}

// A label must sit on every tick, at most this many of them: the axis stays
// cheap to lay out and its labels readable.
constexpr int kMostTicks = 12;

// Ticks on the value axis: 0, step, 2 step, ... up to the maximum.
int tickCount(const QValueAxis *axis)
{
    return static_cast<int>(std::floor(axis->max() / axis->tickInterval())) + 1;
}

// Texts of the value-axis labels that the chart shows, bottom to top: the
// visible text items left of the plot area.
QStringList shownValueLabels()
{
    QChartView *view = uitest::control<QChartView>(GraphForm, "Chart1");
    const QRectF plot = chart()->plotArea();
    QList<QGraphicsTextItem *> items;
    for (QGraphicsItem *item : view->scene()->items()) {
        auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(item);
        if (text && text->isVisible() && !text->toPlainText().isEmpty()
            && text->sceneBoundingRect().right() <= plot.left() + 1)
            items << text;
    }
    std::sort(items.begin(), items.end(), [](const QGraphicsTextItem *x, const QGraphicsTextItem *y) {
        return x->scenePos().y() > y->scenePos().y();
    });
    QStringList texts;
    for (const QGraphicsTextItem *item : items)
        texts << item->toPlainText();
    return texts;
}

// Checks the value axis as laid out on the shown window: range 0..maximum,
// a whole-number step, a bounded tick count, and every tick labelled with its
// whole number, which fits the space per tick in the labels' font.
void verifyValueAxis(double maximum)
{
    QValueAxis *axis = leftAxis();
    QCOMPARE(axis->min(), 0.0);
    QCOMPARE(axis->max(), maximum);
    QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
    QCOMPARE(axis->tickAnchor(), 0.0);
    const double step = axis->tickInterval();
    QVERIFY(step >= 1);
    QCOMPARE(step, std::round(step));
    const int ticks = tickCount(axis);
    QVERIFY2(ticks <= kMostTicks, qPrintable(QString::number(ticks)));
    // More than the bare 0 wherever the range leaves room for it.
    if (maximum >= 2)
        QVERIFY(ticks >= 2);

    // A collapsed range has no scale to label; no label of an earlier range
    // may stay behind.
    QCOMPARE(axis->labelsVisible(), maximum > 0);
    QCOMPARE(axis->isGridLineVisible(), maximum > 0);
    QStringList expected;
    for (int i = 0; i < ticks && maximum > 0; ++i)
        expected << QString::number(static_cast<qint64>(i * step));
    QCOMPARE(shownValueLabels(), expected);

    // The chart cuts a label whose height does not fit the space per tick
    // less 4 pixels of padding above and below it, or whose width does not
    // fit the axis; measured here with the labels' own font.
    const QFontMetricsF fm(axis->labelsFont());
    const double perTick = chart()->plotArea().height() / ticks;
    QVERIFY2(perTick - 8 >= fm.height(), qPrintable(QString("%1 per tick, label %2").arg(perTick).arg(fm.height())));
    const double axisWidth = chart()->plotArea().left() - chart()->contentsRect().left();
    for (const QString &label : expected)
        QVERIFY2(fm.horizontalAdvance(label) + 4 <= axisWidth, qPrintable(label));
}

// Lays the chart out as the event loop would after a plot.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

Values withMaximum(double top)
{
    if (top == 0)
        return {-2, -5, -3, -2};
    const auto high = static_cast<std::int32_t>(top - 2);
    return {high / 3, high, 0, high / 2};
}

} // namespace

class GraphTest : public QObject {
    Q_OBJECT

private slots:
    void chartAtStart()
    {
        uitest::Program program;
        QVERIFY(!GraphForm->isVisible());
        QCOMPARE(chart()->series().size(), 2);
        QVERIFY(bars());
        QVERIFY(line());
        QCOMPARE(bars()->barSets().size(), 1);
        QBarSet *set = bars()->barSets().front();
        QCOMPARE(set->color(), QColor(Qt::red));
        QCOMPARE(bars()->barWidth(), 0.1);
        QVERIFY(!bars()->isLabelsVisible());
        QCOMPARE(line()->pen().color(), QColor(Qt::black));
        QCOMPARE(line()->pen().style(), Qt::DotLine);
        QVERIFY(!line()->pointsVisible());
        QVERIFY(!line()->pointLabelsVisible());
        QVERIFY(!chart()->legend()->isVisible());
        QVERIFY(chart()->title().isEmpty());
        QVERIFY(!chart()->isPlotAreaBackgroundVisible());

        QVERIFY(leftAxis());
        QVERIFY(bottomAxis());
        QCOMPARE(leftAxis()->min(), 0.0);
        QCOMPARE(leftAxis()->max(), 478.0);
        // Both series use both axes; sharing the category axis puts the line
        // points at the bar centres.
        for (QAbstractSeries *s : chart()->series()) {
            QVERIFY(s->attachedAxes().contains(leftAxis()));
            QVERIFY(s->attachedAxes().contains(bottomAxis()));
        }
        QCOMPARE(set->count(), 0);
        QCOMPARE(line()->count(), 0);
    }

    void plotWorkedExample()
    {
        uitest::Program program;
        GraphForm->Plot(Values{9, 11, 9, 3});
        QCOMPARE(barValues(), (QList<qreal>{9, 11, 9, 3}));
        QCOMPARE(line()->points(), (QList<QPointF>{{0, 9}, {1, 11}, {2, 9}, {3, 3}}));
        QCOMPARE(bottomAxis()->categories(), (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(leftAxis()->min(), 0.0);
        QCOMPARE(leftAxis()->max(), 13.0);
    }

    void valueAxisMaximum_data()
    {
        QTest::addColumn<Values>("y");
        QTest::addColumn<double>("maximum");
        QTest::newRow("largest value plus 2") << Values{5, 20, 3} << 22.0;
        QTest::newRow("one zero") << Values{0} << 2.0;
        QTest::newRow("minus one") << Values{-1} << 1.0;
        // y + 2 = 0 does not exceed 0; the range collapses to 0..0.
        QTest::newRow("minus two") << Values{-2} << 0.0;
        QTest::newRow("all below minus two") << Values{-5, -3, -100} << 0.0;
        QTest::newRow("int32 max does not wrap") << Values{INT32_MAX} << 2147483649.0;
    }
    void valueAxisMaximum()
    {
        QFETCH(Values, y);
        QFETCH(double, maximum);
        uitest::Program program;
        GraphForm->Plot(y);
        QCOMPARE(leftAxis()->min(), 0.0);
        QCOMPARE(leftAxis()->max(), maximum);
        QCOMPARE(line()->count(), int(y.size()));
        // Drawing copes with every range, the collapsed 0..0 one included.
        GraphForm->ShowWindow();
        QVERIFY(!GraphForm->grab().isNull());
    }

    // Whole, unelided labels on a bounded number of ticks for every size of
    // result, from the collapsed 0..0 axis to the top of the 32-bit range;
    // 9..11 ticks of step 1 used to show every label cut to an ellipsis.
    void valueAxisLabels_data()
    {
        QTest::addColumn<Values>("y");
        QTest::addColumn<double>("maximum");
        QTest::newRow("two-sequence worked example") << Values{5, 3, 5, 7} << 9.0;
        QTest::newRow("automatic worked example") << Values{9, 11, 9, 3} << 13.0;
        QTest::newRow("collapsed") << Values{-2, -7} << 0.0;
        QTest::newRow("2") << Values{0, 0} << 2.0;
        for (const std::int32_t high : {1, 7, 8, 16, 17, 18, 43, 48, 98, 7998, 65530, 65535, INT32_MAX - 2, INT32_MAX})
            QTest::addRow("max %d", high) << Values{high / 2, high} << double(high) + 2;
    }
    void valueAxisLabels()
    {
        QFETCH(Values, y);
        QFETCH(double, maximum);
        uitest::Program program;
        GraphForm->ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(GraphForm));
        GraphForm->Plot(y);
        settle();
        verifyValueAxis(maximum);
    }

    // The step for any maximum the plots can have and any room for ticks:
    // a whole 1, 2 or 5 times a power of ten, the smallest one that keeps the
    // tick count within the room.
    void tickStepIsRoundAndBounded()
    {
        for (const int room : {1, 2, 3, 5, 8, 12}) {
            for (const double top : {0.0, 1.0, 2.0, 9.0, 10.0, 11.0, 13.0, 20.0, 50.0, 8000.0, 65532.0, 2147483647.0,
                                      2147483649.0}) {
                const double step = TGraphForm::tickStep(top, room);
                const QString where = QString("max %1, room %2: step %3").arg(top).arg(room).arg(step);
                double decade = 1;
                while (decade * 10 <= step)
                    decade *= 10;
                QVERIFY2(step == decade || step == 2 * decade || step == 5 * decade, qPrintable(where));
                QVERIFY2(std::floor(top / step) + 1 <= room, qPrintable(where));
                if (step > 1) {
                    const double smaller = step == decade ? decade / 2 : (step == 2 * decade ? decade : 2 * decade);
                    QVERIFY2(std::floor(top / smaller) + 1 > room, qPrintable(where));
                }
            }
        }
    }

    // One window, results whose axis maxima jump up and down: after each
    // plot the axis is as above, and no state on the way (range and step
    // are changed one after the other) ever has more ticks than the old or
    // the new one. A small step with a large range was what took seconds.
    void jumpingMaxima_data()
    {
        QTest::addColumn<QList<double>>("maxima");
        QTest::newRow("upwards") << QList<double>{0, 2, 8000, 65532, 2147483647, 0, 2, 2147483647};
        QTest::newRow("downwards") << QList<double>{2147483647, 65532, 8000, 2, 0, 2147483647, 2, 0};
    }
    void jumpingMaxima()
    {
        QFETCH(QList<double>, maxima);
        uitest::Program program;
        GraphForm->ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(GraphForm));
        settle();

        int mostTicks = 0;
        auto track = [&] { mostTicks = std::max(mostTicks, tickCount(leftAxis())); };
        connect(leftAxis(), &QValueAxis::rangeChanged, this, track);
        connect(leftAxis(), &QValueAxis::tickIntervalChanged, this, track);
        for (const double top : maxima) {
            GraphForm->EmptyGraph();
            GraphForm->Plot(withMaximum(top));
            settle();
            verifyValueAxis(top);
        }
        QVERIFY2(mostTicks <= kMostTicks, qPrintable(QString::number(mostTicks)));
    }

    // Fewer ticks fit a smaller chart, and the step follows its height.
    void ticksFollowTheChartHeight()
    {
        uitest::Program program;
        GraphForm->ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(GraphForm));
        GraphForm->Plot(Values{5, 3, 5, 7});
        settle();
        const double designedStep = leftAxis()->tickInterval();
        QChartView *view = uitest::control<QChartView>(GraphForm, "Chart1");
        view->resize(view->width(), 160);
        settle();
        QVERIFY(leftAxis()->tickInterval() > designedStep);
        verifyValueAxis(9);
        view->resize(view->width(), 250);
        settle();
        QCOMPARE(leftAxis()->tickInterval(), designedStep);
        verifyValueAxis(9);
    }

    void emptyKeepsAxisAndReplotStartsAfresh()
    {
        uitest::Program program;
        GraphForm->Plot(Values{9, 11, 9, 3});
        GraphForm->EmptyGraph();
        QCOMPARE(bars()->barSets().front()->count(), 0);
        QCOMPARE(line()->count(), 0);
        QCOMPARE(leftAxis()->max(), 13.0);
        GraphForm->EmptyGraph(); // emptying an empty graph is harmless
        QCOMPARE(line()->count(), 0);

        // A smaller convolution lowers the axis again and has fewer columns.
        GraphForm->Plot(Values{1, 0});
        QCOMPARE(barValues(), (QList<qreal>{1, 0}));
        QCOMPARE(line()->points(), (QList<QPointF>{{0, 1}, {1, 0}}));
        QCOMPARE(bottomAxis()->categories(), (QStringList{"0", "1"}));
        QCOMPARE(leftAxis()->max(), 3.0);
    }

    // A graph already laid out, re-plotted with values far above the old
    // range: the new tick interval comes with the new range, so the axis
    // never lays out one tick per old step (a billion of them here).
    void largePlotOnALaidOutGraph()
    {
        uitest::Program program;
        GraphForm->ShowWindow();
        GraphForm->Plot(Values{9, 11, 9, 3});
        QVERIFY(!GraphForm->grab().isNull());
        GraphForm->EmptyGraph();
        GraphForm->Plot(Values{INT32_MAX, -5, 1000000000});
        QCOMPARE(leftAxis()->max(), 2147483649.0);
        QCOMPARE(leftAxis()->tickType(), QValueAxis::TicksDynamic);
        QVERIFY(leftAxis()->max() / leftAxis()->tickInterval() <= 10);
        QVERIFY(!GraphForm->grab().isNull());
    }

    void showBringsTheWindowUpAndChangesNothing()
    {
        uitest::Program program;
        GraphForm->Plot(Values{9, 11, 9, 3});
        GraphForm->ShowWindow();
        QVERIFY(GraphForm->isVisible());
        // At its designed place where that lies within the screen (the test
        // screen is narrower than the designed place needs: it is moved
        // inside, no further than it must).
        const QRect available = GraphForm->screen()->availableGeometry();
        QVERIFY(available.contains(GraphForm->frameGeometry()));
        QCOMPARE(GraphForm->pos().y(), 114);
        QCOMPARE(GraphForm->pos().x(), std::min(192, available.right() + 1 - GraphForm->frameGeometry().width()));
        GraphForm->ShowWindow();
        QVERIFY(GraphForm->isVisible());
        QCOMPARE(line()->count(), 4);
        QCOMPARE(leftAxis()->max(), 13.0);
        GraphForm->close(); // closing only hides
        QVERIFY(!GraphForm->isVisible());
        QVERIFY(Form1->isVisible());
    }
};

QTEST_MAIN(GraphTest)
#include "test_graph.moc"
