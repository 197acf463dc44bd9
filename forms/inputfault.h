// Where an input error is. A text that is not an integer ends a handler with
// the error box, whose text names no place; once the box is closed, the entry
// that failed is selected and takes the keyboard (an edit field with its
// whole text selected, so that a trailing space shows; a grid shows such
// spaces in its cells anyway), and an error window that lists lines comes
// back to the front, above the main window that the box's closing brought
// up.
#pragma once

#include <QString>

#include <vector>

class QWidget;
class StringGrid;

namespace orvel::ui {

// One entry a handler converts: a cell of a grid, or an edit field (a line
// edit or an editable combo box).
struct TypedEntry {
    StringGrid *grid = nullptr;
    int col = 0;
    int row = 0;
    QWidget *field = nullptr;

    static TypedEntry cell(StringGrid *grid, int col, int row) { return {grid, col, row, nullptr}; }
    static TypedEntry edit(QWidget *field) { return {nullptr, 0, 0, field}; }
    QString text() const;
};

// The first of `entries` (in the order the handler converts them) whose text
// the strict conversion refuses; -1 when every one converts.
int firstRefused(const std::vector<TypedEntry> &entries);

// After an error box: selects the first refused entry and gives it the
// keyboard, then brings the error window forward when it lists lines.
void pointAtInputError(const std::vector<TypedEntry> &entries);

} // namespace orvel::ui
