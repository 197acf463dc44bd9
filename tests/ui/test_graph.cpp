// The graph window: chart settings, plotting with the value-axis scaling,
// emptying, and showing the window.
#include "uitest.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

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
        GraphForm->Plot({9, 11, 9, 3});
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

    void emptyKeepsAxisAndReplotStartsAfresh()
    {
        uitest::Program program;
        GraphForm->Plot({9, 11, 9, 3});
        GraphForm->EmptyGraph();
        QCOMPARE(bars()->barSets().front()->count(), 0);
        QCOMPARE(line()->count(), 0);
        QCOMPARE(leftAxis()->max(), 13.0);
        GraphForm->EmptyGraph(); // emptying an empty graph is harmless
        QCOMPARE(line()->count(), 0);

        // A smaller convolution lowers the axis again and has fewer columns.
        GraphForm->Plot({1, 0});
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
        GraphForm->Plot({9, 11, 9, 3});
        QVERIFY(!GraphForm->grab().isNull());
        GraphForm->EmptyGraph();
        GraphForm->Plot({INT32_MAX, -5, 1000000000});
        QCOMPARE(leftAxis()->max(), 2147483649.0);
        QCOMPARE(leftAxis()->tickType(), QValueAxis::TicksDynamic);
        QVERIFY(leftAxis()->max() / leftAxis()->tickInterval() <= 10);
        QVERIFY(!GraphForm->grab().isNull());
    }

    void showBringsTheWindowUpAndChangesNothing()
    {
        uitest::Program program;
        GraphForm->Plot({9, 11, 9, 3});
        GraphForm->ShowWindow();
        QVERIFY(GraphForm->isVisible());
        QCOMPARE(GraphForm->pos(), QPoint(192, 114));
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
