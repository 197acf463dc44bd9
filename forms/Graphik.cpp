#include "forms/Graphik.h"

#include "core/axis.h"
#include "widgets/screenfit.h"
#include "widgets/windowlook.h"
#include "ui_GraphChart.h"
#include "ui_Graphik.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QFontMetricsF>
#include <QValueAxis>

#include <algorithm>

TGraphForm *GraphForm = nullptr;

namespace {

// Upper end of the value axis until the first plot.
constexpr double kInitialMaximum = 478;

// Height of the plot area of the designed chart, used until the chart has
// been laid out for the first time.
constexpr double kDesignedPlotHeight = 190;

// The chart draws a value label only when the space per tick, less this
// padding above and below it, holds the label's height; otherwise it shows
// the label cut to an ellipsis.
constexpr double kLabelPadding = 4;
// Margin of the chart's text items and a pixel of rounding on top of the
// font's line height.
constexpr double kLabelSlack = 3;

} // namespace

TGraphForm::TGraphForm(orvel::ui::BuildQueue &queue, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TGraphForm>())
{
    orvel::ui::applyWindowLook(this, {.position = {192, 114}});
    ui->setupUi(this);
    orvel::ui::keepWithinScreen(this);
    chart_ = queue.add(this, [this] {
        buildChart();
        return false;
    });
}

void TGraphForm::buildChart()
{
    chartUi_ = std::make_unique<Ui::TGraphChart>();
    chartUi_->setupUi(this);
    // On a small screen the chart shrinks with the window.
    orvel::ui::shrinkWithWindow(chartUi_->Chart1);

    // The view's own chart: flat, no legend, no title, and nothing painted
    // behind the series.
    QChart *chart = chartUi_->Chart1->chart();
    chart->legend()->setVisible(false);
    chart->setTitle(QString());
    chart->setPlotAreaBackgroundVisible(false);
    chart->setBackgroundBrush(palette().color(QPalette::Window));
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chartUi_->Chart1->setRenderHint(QPainter::Antialiasing);

    Series1 = new QBarSeries(chart);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setBarWidth(0.1);
    Series1->setLabelsVisible(false);
    bars = new QBarSet(QString(), Series1);
    bars->setColor(Qt::red);
    bars->setBorderColor(Qt::red);
    Series1->append(bars);

    Series2 = new QLineSeries(chart);
    Series2->setObjectName(QStringLiteral("Series2"));
    QPen dotted(Qt::black);
    dotted.setStyle(Qt::DotLine);
    dotted.setWidth(1);
    Series2->setPen(dotted);
    Series2->setPointsVisible(false);
    Series2->setPointLabelsVisible(false);

    chart->addSeries(Series1);
    chart->addSeries(Series2);

    // Bars and line share the bottom axis: point k lies at the centre of
    // category k, so the line runs through the tops of the bars.
    bottomAxis = new QBarCategoryAxis(chart);
    chart->addAxis(bottomAxis, Qt::AlignBottom);
    Series1->attachAxis(bottomAxis);
    Series2->attachAxis(bottomAxis);

    // The value axis has a fixed range that only Plot changes; its ticks
    // follow the height of the plot area, so the labels always fit.
    leftAxis = new QValueAxis(chart);
    leftAxis->setLabelFormat(QStringLiteral("%.0f"));
    leftAxis->setTickType(QValueAxis::TicksDynamic);
    leftAxis->setTickAnchor(0);
    leftAxis->setMinorTickCount(0);
    chart->addAxis(leftAxis, Qt::AlignLeft);
    Series1->attachAxis(leftAxis);
    Series2->attachAxis(leftAxis);
    setValueRange(kInitialMaximum);
    connect(chart, &QChart::plotAreaChanged, this, &TGraphForm::refitTicks);
    // Built on a window already on screen, the chart shows with it.
    if (isVisible())
        chartUi_->Chart1->show();
}

TGraphForm::~TGraphForm() = default;

void TGraphForm::EmptyGraph()
{
    chart_.need();
    bars->remove(0, bars->count());
    Series2->clear();
}

void TGraphForm::Plot(std::span<const std::int32_t> y)
{
    chart_.need();
    // The whole sequence is read first: the axis gets its final range and
    // tick step in one go, and each series takes its points in one call.
    QStringList categories;
    QList<qreal> heights;
    QList<QPointF> points;
    categories.reserve(static_cast<qsizetype>(y.size()));
    heights.reserve(static_cast<qsizetype>(y.size()));
    points.reserve(static_cast<qsizetype>(y.size()));
    for (std::size_t k = 0; k < y.size(); ++k) {
        const double value = y[k];
        categories << QString::number(k);
        heights << value;
        points << QPointF(static_cast<double>(k), value);
    }

    // The axis rebuilds its labels on every call; the same N keeps them.
    if (bottomAxis->categories() != categories)
        bottomAxis->setCategories(categories);
    setValueRange(orvel::graphTop(y));
    bars->append(heights);
    Series2->append(points);
}

double TGraphForm::tickStep(double top, int maxTicks)
{
    return orvel::tickStep(top, maxTicks);
}

int TGraphForm::maxValueTicks() const
{
    chart_.need();
    double height = chartUi_->Chart1->chart()->plotArea().height();
    if (height < 1)
        height = kDesignedPlotHeight;
    const double perTick = QFontMetricsF(leftAxis->labelsFont()).height() + kLabelSlack + 2 * kLabelPadding;
    return std::max(1, static_cast<int>(height / perTick));
}

void TGraphForm::setValueRange(double top)
{
    // A collapsed range 0..0 has no scale: the chart would leave the labels
    // and grid lines of the previous range standing, so they are hidden.
    const bool scaled = top > 0;
    leftAxis->setLabelsVisible(scaled);
    leftAxis->setGridLineVisible(scaled);

    // The chart lays the axis out again on each change. A larger step goes
    // in before the new range and a smaller one after it, so the state in
    // between never has more ticks than the old or the new one.
    const double step = tickStep(top, maxValueTicks());
    if (step >= leftAxis->tickInterval()) {
        leftAxis->setTickInterval(step);
        leftAxis->setRange(0, top);
    } else {
        leftAxis->setRange(0, top);
        leftAxis->setTickInterval(step);
    }
}

void TGraphForm::refitTicks()
{
    leftAxis->setTickInterval(tickStep(leftAxis->max(), maxValueTicks()));
}

void TGraphForm::ShowWindow()
{
    chart_.need();
    show();
    raise();
    activateWindow();
}

QChartView *TGraphForm::chartView() const
{
    chart_.need();
    return chartUi_->Chart1;
}

QLineSeries *TGraphForm::lineSeries() const
{
    chart_.need();
    return Series2;
}
