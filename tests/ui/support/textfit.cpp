/*
 * Measures texts against the widths of the grid columns and labels that show them. cellWidthFor is
 * the common yardstick: cutCells compares it with a column's present width, needlesslyWidened with
 * its designed width. The functions read the controls and change nothing in them.
 */
#include "textfit.h"

#include "widgets/stringgrid.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <cmath>

namespace uitest {

int cellWidthFor(const StringGrid *grid, const QString &text)
{
    const QFontMetricsF fm(grid->font());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // With an advance of 20.3, a style metric of 2 and the grid line shown, this gives 21 + 2 * 3
    // + 1 = 28.
    return static_cast<int>(std::ceil(fm.horizontalAdvance(text))) + 2 * margin + (grid->showGrid() ? 1 : 0);
}

QStringList cutCells(const StringGrid *grid)
{
    QStringList cut;
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    option.features |= QStyleOptionViewItem::HasDisplay;
    for (int c = 0; c < grid->ColCount(); ++c) {
        for (int r = 0; r < grid->RowCount(); ++r) {
            const QString text = grid->Cells(c, r);
            if (text.isEmpty())
                continue;
            const int width = grid->columnWidth(c);
            const int byMetrics = cellWidthFor(grid, text);
            const QModelIndex index = grid->model()->index(r, c);
            const int byDelegate =
                grid->itemDelegateForIndex(index)->sizeHint(option, index).width() + (grid->showGrid() ? 1 : 0);
            // Either measure exceeding the width reports the cell; an equal width still fits. The
            // entry ends with metrics, delegate and column width, in that order.
            if (byMetrics > width || byDelegate > width)
                cut << QStringLiteral("(%1,%2) %3: %4/%5/%6")
                           .arg(c)
                           .arg(r)
                           .arg(text)
                           .arg(byMetrics)
                           .arg(byDelegate)
                           .arg(width);
        }
    }
    return cut;
}

QStringList needlesslyWidened(const StringGrid *grid)
{
    QStringList widened;
    for (int c = 0; c < grid->ColCount(); ++c) {
        bool fits = true;
        for (int r = 0; r < grid->RowCount(); ++r) {
            const QString text = grid->Cells(c, r);
            if (!text.isEmpty() && cellWidthFor(grid, text) > grid->designedColWidth(c))
                fits = false;
        }
        // One text too wide for the designed width excuses the column. An empty column keeps fits
        // true, so widening it is reported.
        if (fits && grid->columnWidth(c) > grid->designedColWidth(c))
            widened << QStringLiteral("%1: %2 not %3").arg(c).arg(grid->columnWidth(c)).arg(grid->designedColWidth(c));
    }
    return widened;
}

bool labelShowsWholeText(const QLabel *label)
{
    const QFontMetricsF fm(label->font());
    const double needed = fm.horizontalAdvance(label->text()) + 2 * label->margin();
    // geometry() is in the parent's coordinates, hence the parent's rect(); a label without a
    // parent counts as inside.
    const bool inside = label->parentWidget() == nullptr || label->parentWidget()->rect().contains(label->geometry());
    return needed <= label->contentsRect().width() && inside;
}

} // namespace uitest
