#include "forms/Table.h"

#include "core/transform.h"
#include "widgets/cornerbuttons.h"
#include "widgets/windowkeys.h"
#include "widgets/screenfit.h"
#include "widgets/stringgrid.h"
#include "widgets/windowlook.h"
#include "ui_Table.h"
#include "ui_TableGrid.h"

#include <QApplication>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <vector>

TTableForm *TableForm = nullptr;

namespace {

// A window of size `wanted` beside `anchor` within `available`: on the side
// (below, above, right or left) where it fits with the most room to spare,
// lined up with the anchor's near edge; where it fits on no side, on the
// side with the most room, pushed back inside the available area (then it
// covers part of the anchor, but never leaves the screen).
QRect placeBeside(const QRect &anchor, QSize wanted, const QRect &available)
{
    wanted = wanted.boundedTo(available.size());
    const auto clampX = [&](int x) {
        return std::clamp(x, available.left(), available.right() + 1 - wanted.width());
    };
    const auto clampY = [&](int y) {
        return std::clamp(y, available.top(), available.bottom() + 1 - wanted.height());
    };
    struct Side {
        int room;
        int need;
        QPoint at;
    };
    const std::array<Side, 4> sides{{
        {available.bottom() - anchor.bottom(), wanted.height(), {clampX(anchor.left()), anchor.bottom() + 1}},
        {anchor.top() - available.top(), wanted.height(), {clampX(anchor.left()), anchor.top() - wanted.height()}},
        {available.right() - anchor.right(), wanted.width(), {anchor.right() + 1, clampY(anchor.top())}},
        {anchor.left() - available.left(), wanted.width(), {anchor.left() - wanted.width(), clampY(anchor.top())}},
    }};
    const Side *best = nullptr;
    for (const Side &side : sides) {
        if (side.room >= side.need && (!best || side.room - side.need > best->room - best->need))
            best = &side;
    }
    if (!best) {
        best = &sides[0];
        for (const Side &side : sides) {
            if (double(side.room) / side.need > double(best->room) / best->need)
                best = &side;
        }
    }
    return {QPoint(clampX(best->at.x()), clampY(best->at.y())), wanted};
}

} // namespace

TTableForm::TTableForm(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TTableForm>()), gridUi_(std::make_unique<Ui::TTableGrid>())
{
    orvel::ui::applyWindowLook(this, {.position = {208, 54}, .closeButtonOnly = true});
    ui->setupUi(this);
    gridUi_->setupUi(this);
    // The grid scrolls by itself: on a narrow screen it narrows with the
    // window.
    orvel::ui::shrinkWithWindow(gridUi_->StringGrid1);
    orvel::ui::keepWithinScreen(this);
    // Esc closes the window, which only hides it, and the keyboard goes
    // back to the main window.
}

TTableForm::~TTableForm() = default;

void TTableForm::FillPowerSeries(std::int32_t a, std::int32_t m)
{
    const std::vector<std::int32_t> powers = orvel::powerSeries(a, m);
    StringGrid *grid = this->grid();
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

void TTableForm::setAnchorWindow(QWidget *anchor)
{
    anchor_ = anchor;
}

void TTableForm::placeBesideAnchor()
{
    if (!anchor_)
        return;
    const QRect anchor = anchor_->frameGeometry();
    QScreen *screen = anchor_->screen() ? anchor_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame around the window's contents, as the window system draws it;
    // before the window is first shown it has none yet, and the main
    // window's frame tells what it will be.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty())
        frame = anchor.size() - anchor_->geometry().size();
    const QRect placed = placeBeside(anchor, size() + frame, screen->availableGeometry());
    move(placed.topLeft());
    if (placed.size() != size() + frame)
        resize(placed.size() - frame);
}

void TTableForm::ShowWindow()
{
    // The window comes up beside the main window and the student goes on
    // typing where the keyboard was.
    QPointer<QWidget> keeper = QApplication::activeWindow();
    if (!isVisible())
        placeBesideAnchor();
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    raise();
    if (keeper && keeper != this && keeper->isVisible()) {
        keeper->activateWindow();
        // A window system that activates every new window does so when the
        // show has reached it.
        QMetaObject::invokeMethod(
            this,
            [this, keeper] {
                if (keeper && isActiveWindow())
                    keeper->activateWindow();
            },
            Qt::QueuedConnection);
    }
}

StringGrid *TTableForm::grid()
{
    return gridUi_->StringGrid1;
}

void TTableForm::toggle()
{
    if (isVisible())
        orvel::ui::hideSecondaryWindow(this);
    else
        ShowWindow();
}

orvel::ui::CornerButtonLook TTableForm::returnButtonLook()
{
    return {QStringLiteral("aⁿ"), QIcon(), tr("Степенной ряд элемента а по модулю М (Ctrl+T)"),
            tr("Степенной ряд элемента а по модулю М")};
}
