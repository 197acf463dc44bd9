// How the columns of a grid's row share the width they are given, apart from
// any widget: the widths of the cells' texts in a font, and the widths that
// keep every text whole while bringing as much of the row into view as the
// room allows.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace gridfit {

// Widths of texts in one font, whole pixels rounded up. A grid shows numbers
// above all: where the font has no kerning between digits, a number's width
// is the sum of its characters' advances, exactly what shaping it gives,
// found without shaping it. Other texts are shaped once and kept.
class TextWidths {
public:
    explicit TextWidths(const QFont &font);
    ~TextWidths();
    TextWidths(const TextWidths &) = delete;
    TextWidths &operator=(const TextWidths &) = delete;

    int of(const QString &text) const;

private:
    struct NumberAdvances;
    static std::shared_ptr<const NumberAdvances> numberAdvances(const QFont &font);

    QFont font_;
    std::shared_ptr<const NumberAdvances> numbers_;
    mutable QHash<QString, int> shaped_;
};

// One column: its designed width and the width its widest text needs.
struct Column {
    int designed = 0;
    int need = 0;
};

// The row with each column as designed, widened to its text where needed.
int fullWidth(const QList<Column> &columns);
// The row with each column exactly as wide as its text.
int leastWidth(const QList<Column> &columns);

// The largest cap on the designed widths at which the row fits `available`
// pixels, no column narrower than its text; -1 where no cap is needed (the
// row fits as designed) or none helps (not even the texts fit side by side).
int widthCap(const QList<Column> &columns, int available);

// A column's width under a cap (-1: none).
int capped(const Column &column, int cap);

// The grid's width when it may grow from `designedWidth` up to `room` to
// show a row `rowWidth` wide in `spaceAsDesigned` pixels of its inside.
int grownWidth(int designedWidth, int room, int rowWidth, int spaceAsDesigned);

} // namespace gridfit
