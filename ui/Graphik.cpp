#include "Graphik.h"

#include "ui_Graphik.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

TGraphForm *GraphForm = nullptr;

namespace {

// Upper end of the value axis until the first plot.
constexpr double kInitialMaximum = 478;

// Whole-number ticks from 0, a step of 1, 2 or 5 times a power of ten, at
// most ten steps up to the maximum. The range itself is left as set.
void useRoundTicks(QValueAxis *axis)
{
    const double top = axis->max();
    double step = 1;
    while (top / step > 10) {
        if (top / (step * 2) <= 10) {
            step *= 2;
            break;
        }
        if (top / (step * 5) <= 10) {
            step *= 5;
            break;
        }
        step *= 10;
    }
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
}

} // namespace

TGraphForm::TGraphForm(QWidget *parent) : QWidget(parent), ui(new Ui::TGraphForm)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    move(192, 114);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    setFont(f);

    // The view's own chart: flat, no legend, no title, and nothing painted
    // behind the series.
    QChart *chart = ui->Chart1->chart();
    chart->legend()->setVisible(false);
    chart->setTitle(QString());
    chart->setPlotAreaBackgroundVisible(false);
    chart->setBackgroundBrush(palette().color(QPalette::Window));
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    ui->Chart1->setRenderHint(QPainter::Antialiasing);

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

    // The value axis has a fixed range that only Plot changes.
    leftAxis = new QValueAxis(chart);
    leftAxis->setRange(0, kInitialMaximum);
    leftAxis->setLabelFormat(QStringLiteral("%.0f"));
    leftAxis->setTickType(QValueAxis::TicksDynamic);
    useRoundTicks(leftAxis);
    chart->addAxis(leftAxis, Qt::AlignLeft);
    Series1->attachAxis(leftAxis);
    Series2->attachAxis(leftAxis);
}

TGraphForm::~TGraphForm()
{
    delete ui;
}

void TGraphForm::EmptyGraph()
{
    bars->remove(0, bars->count());
    Series2->clear();
}

void TGraphForm::Plot(const std::vector<std::int32_t> &y)
{
    QStringList categories;
    for (std::size_t k = 0; k < y.size(); ++k)
        categories << QString::number(k);
    // Each change lays the chart out again: an unchanged list is left as is.
    if (bottomAxis->categories() != categories)
        bottomAxis->setCategories(categories);

    // While the range moves the ticks are fixed in number: with the old
    // interval, a range grown to a billion would lay out a tick item per
    // step (tens of millions) before the new interval is set.
    leftAxis->setTickType(QValueAxis::TicksFixed);
    // The points go in at once and the axis moves once: every single change
    // lays the chart out again. The maximum starts from 0 and rises to the
    // largest value plus 2.
    double top = 0;
    QList<qreal> heights;
    QList<QPointF> points;
    for (std::size_t k = 0; k < y.size(); ++k) {
        const double value = y[k];
        heights << value;
        points << QPointF(static_cast<double>(k), value);
        // Exact, so a value near the top of the 32-bit range cannot wrap.
        if (value + 2 > top)
            top = value + 2;
    }
    bars->append(heights);
    Series2->append(points);
    leftAxis->setMax(top);
    useRoundTicks(leftAxis);
    leftAxis->setTickType(QValueAxis::TicksDynamic);
}

void TGraphForm::ShowWindow()
{
    show();
    raise();
    activateWindow();
}
