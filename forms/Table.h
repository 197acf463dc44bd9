// The power series window: the powers of a modulo M for the exponents 0..999.
// Esc closes it and gives the keyboard back to the main window.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class TTableForm;
}
class StringGrid;

class TTableForm : public QWidget {
    Q_OBJECT

public:
    explicit TTableForm(QWidget *parent = nullptr);
    ~TTableForm() override;

    // Writes the exponents 0..999 into row 0 and the powers into row 1.
    void FillPowerSeries(std::int32_t a, std::int32_t m);
    void ShowWindow();
    // The grid of the series.
    StringGrid *grid() const;

private:
    const std::unique_ptr<Ui::TTableForm> ui;
};

extern TTableForm *TableForm;
