// Checks that what a grid or a label shows is shown whole: every cell's text
// within its column, measured with the real font of the control.
#pragma once

#include <QStringList>

class QLabel;
class StringGrid;

namespace uitest {

// Width a grid cell needs for `text`: the text in the grid's font, a margin
// on either side as the style draws it, and the grid line.
int cellWidthFor(const StringGrid *grid, const QString &text);

// Cells whose text does not fit its column, as "(col,row) text: need/width"
// (empty when every cell shows its text whole). Two measures must agree: the
// font metrics above and the size the grid's own item delegate asks for.
QStringList cutCells(const StringGrid *grid);

// Columns wider than designed although their texts fit the designed width
// (empty when none was widened needlessly; a grid may narrow columns below
// their designed widths to bring a whole row into view).
QStringList needlesslyWidened(const StringGrid *grid);

// True when the label's whole text fits its width in the label's font, and
// the label lies inside its parent.
bool labelShowsWholeText(const QLabel *label);

} // namespace uitest
