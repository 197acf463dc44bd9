// The graph window: the convolution as red bars with a dotted black line
// through their tops.
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

namespace Ui {
class TGraphForm;
}

class TGraphForm : public QWidget {
    Q_OBJECT

public:
    explicit TGraphForm(QWidget *parent = nullptr);
    ~TGraphForm() override;

    // Removes every point; the value axis keeps its range.
    void EmptyGraph();
    // Plots y[0..n-1] at x = 0..n-1 and scales the value axis to the data.
    void Plot(const std::vector<std::int32_t> &y);
    void ShowWindow();

    Ui::TGraphForm *ui;
};

extern TGraphForm *GraphForm;
