// The power series window: the powers of a modulo M for the exponents 0..999.
// It stands on the free side of the main window, never over it where the
// screen has room, and never beyond the screen's available area. Showing it
// leaves the keyboard where it was. Esc closes it and gives the keyboard
// back to the main window; a shortcut and a corner button of the main window
// bring it back while its page is displayed (toggle).
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class TTableForm;
class TTableGrid;
}
class StringGrid;
namespace orvel::ui {
struct CornerButtonLook;
}

class TTableForm : public QWidget {
    Q_OBJECT

public:
    explicit TTableForm(QWidget *parent = nullptr);
    ~TTableForm() override;

    // Writes the exponents 0..999 into row 0 and the powers into row 1.
    void FillPowerSeries(std::int32_t a, std::int32_t m);
    // Shows the window, beside the anchor window when it was hidden; the
    // window that had the keyboard keeps it.
    void ShowWindow();
    // The grid of the series (TableGrid.ui, a thousand columns).
    StringGrid *grid();

    // The window the power series stands beside (the main window).
    void setAnchorWindow(QWidget *anchor);
    // Moves the window to the free side of the anchor window's frame.
    void placeBesideAnchor();

    // The way back to a closed window from the main window, while a page
    // that reads the series is displayed: shows the window when it is
    // hidden and hides it when it is shown; the keyboard stays in the main
    // window.
    void toggle();
    // The main window's corner button for toggle().
    static orvel::ui::CornerButtonLook returnButtonLook();

private:
    const std::unique_ptr<Ui::TTableForm> ui;
    const std::unique_ptr<Ui::TTableGrid> gridUi_;
    QPointer<QWidget> anchor_;
};

extern TTableForm *TableForm;
