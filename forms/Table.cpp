#include "forms/Table.h"

#include "core/transform.h"
#include "widgets/windowkeys.h"
#include "widgets/stringgrid.h"
#include "widgets/windowlook.h"
#include "ui_Table.h"

#include <QSignalBlocker>

#include <vector>

TTableForm *TableForm = nullptr;

TTableForm::TTableForm(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TTableForm>())
{
    orvel::ui::applyWindowLook(this, {.position = {208, 54}, .closeButtonOnly = true});
    ui->setupUi(this);
    // Esc closes the window, which only hides it, and the keyboard goes
    // back to the main window.
}

TTableForm::~TTableForm() = default;

void TTableForm::FillPowerSeries(std::int32_t a, std::int32_t m)
{
    const std::vector<std::int32_t> powers = orvel::powerSeries(a, m);
    StringGrid *grid = ui->StringGrid1;
    grid->setColCount(static_cast<int>(powers.size()));
    grid->setRowCount(2);

    // 2000 cells: no repaint and no signals per cell, one repaint at the end.
    // The guards restore the grid on every way out.
    struct UpdatesOff {
        QWidget *w;
        bool was;
        explicit UpdatesOff(QWidget *widget) : w(widget), was(widget->updatesEnabled())
        {
            w->setUpdatesEnabled(false);
        }
        ~UpdatesOff() { w->setUpdatesEnabled(was); }
    } updatesOff(grid);
    const QSignalBlocker gridBlocker(grid);
    // The columns are fitted to their texts once, after all cells.
    struct FitOnce {
        StringGrid *g;
        explicit FitOnce(StringGrid *grid) : g(grid) { g->beginUpdate(); }
        ~FitOnce() { g->endUpdate(); }
    } fitOnce(grid);

    for (int k = 0; k < static_cast<int>(powers.size()); ++k) {
        grid->setCells(k, 0, QString::number(k));
        grid->setCells(k, 1, QString::number(powers[static_cast<std::size_t>(k)]));
    }
    grid->viewport()->update();
}

void TTableForm::ShowWindow()
{
    show();
    raise();
}

StringGrid *TTableForm::grid() const
{
    return ui->StringGrid1;
}
