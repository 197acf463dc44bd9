// The graph window: the convolution as red bars with a dotted black line
// through their tops. The window is created with its caption and size; its
// chart (GraphChart.ui), costly and not on screen at start, is a piece of the
// build queue the window is given.
#pragma once

#include "widgets/buildqueue.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <span>

namespace Ui {
class TGraphForm;
class TGraphChart;
}

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChartView;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

class TGraphForm : public QWidget {
    Q_OBJECT

public:
    explicit TGraphForm(orvel::ui::BuildQueue &queue, QWidget *parent = nullptr);
    ~TGraphForm() override;

    // Removes every point; the value axis keeps its range.
    void EmptyGraph();
    // Plots y[0..n-1] at x = 0..n-1 and scales the value axis to the data.
    void Plot(std::span<const std::int32_t> y);
    void ShowWindow();

    // Whole-number tick step for a value axis from 0 to `top` with at most
    // `maxTicks` ticks (0 included): 1, 2 or 5 times a power of ten.
    static double tickStep(double top, int maxTicks);
    // Most ticks whose labels fit one above the other on the value axis as it
    // is laid out now.
    int maxValueTicks() const;

    // The chart and its line through the bar tops, built first if they are
    // not yet.
    QChartView *chartView() const;
    QLineSeries *lineSeries() const;
    // The chart's piece of the build queue.
    const orvel::ui::BuildQueue::Piece &chart() const { return chart_; }

private:
    void buildChart();
    // Sets the value axis to 0..top with a fitting tick step; the range and
    // the step change in the order that never lays out more ticks than the
    // old or the new state has.
    void setValueRange(double top);
    void refitTicks();

    const std::unique_ptr<Ui::TGraphForm> ui;
    std::unique_ptr<Ui::TGraphChart> chartUi_;
    orvel::ui::BuildQueue::Piece chart_;

    QBarSeries *Series1 = nullptr; // bars
    QBarSet *bars = nullptr;       // the one set of Series1
    QLineSeries *Series2 = nullptr; // dotted line through the bar tops
    QValueAxis *leftAxis = nullptr;
    QBarCategoryAxis *bottomAxis = nullptr;
};

extern TGraphForm *GraphForm;
