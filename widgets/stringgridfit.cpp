// How a grid's columns fit their texts and the grid's room: measuring the
// texts, the designed widths widened to the widest text, narrowed where the
// row is to fit the grid's width; and rows, width and headings that stay in
// view when the cells do not fit.
#include "widgets/stringgrid.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

// Advances of the characters numbers are written with, for one font, and
// whether they simply add up in that font: no kerning or other shaping
// between any two of them. Then a number's width is the sum of its
// characters' advances, exactly what shaping the whole text gives, without
// shaping it. The advances are multiples of 1/64 px, so the sums are exact.
struct StringGrid::NumberAdvances {
    static constexpr char16_t kChars[] = u"0123456789-";
    static constexpr int kCount = int(std::size(kChars)) - 1;

    bool additive = false;
    qreal advance[kCount] = {};

    static int indexOf(char16_t c)
    {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        return c == u'-' ? 10 : -1;
    }

    explicit NumberAdvances(const QFont &font)
    {
        const QFontMetricsF fm(font);
        for (int i = 0; i < kCount; ++i)
            advance[i] = fm.horizontalAdvance(QChar(kChars[i]));
        for (int i = 0; i < kCount; ++i) {
            for (int j = 0; j < kCount; ++j) {
                const QChar pair[2] = {QChar(kChars[i]), QChar(kChars[j])};
                if (fm.horizontalAdvance(QString(pair, 2)) != advance[i] + advance[j])
                    return;
            }
        }
        additive = true;
    }

    // The width of a text made only of these characters; negative for any
    // other text, which is then shaped.
    qreal width(const QString &text) const
    {
        if (!additive)
            return -1;
        qreal sum = 0;
        for (const QChar c : text) {
            const int i = indexOf(c.unicode());
            if (i < 0)
                return -1;
            sum += advance[i];
        }
        return sum;
    }
};

// One table per font, shared by every grid: the grids of a window share
// their font, and checking a font's pairs costs a hundred shapings.
const StringGrid::NumberAdvances *StringGrid::numberAdvances(const QFont &font)
{
    static QHash<QString, std::shared_ptr<const NumberAdvances>> tables;
    const QString key = font.key();
    auto it = tables.constFind(key);
    if (it == tables.constEnd())
        it = tables.insert(key, std::make_shared<const NumberAdvances>(font));
    return it->get();
}

int StringGrid::textWidth(const QString &text) const
{
    // A grid shows numbers above all, and their width is a sum of known
    // advances in any font without kerning between digits.
    if (!numbers_)
        numbers_ = numberAdvances(font());
    const qreal number = numbers_->width(text);
    if (number >= 0)
        return static_cast<int>(std::ceil(number));
    // Other texts recur too (headings, labels): each width is kept until
    // the font or the style changes, as measuring a text means shaping it.
    const auto known = textWidths_.constFind(text);
    if (known != textWidths_.constEnd())
        return *known;
    if (textWidths_.size() > 4096)
        textWidths_.clear();
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text)));
    textWidths_.insert(text, width);
    return width;
}

int StringGrid::cellNeed(int col, int row) const
{
    // The cell draws its text inside a margin on either side, and the grid
    // line takes the last pixel of the column.
    const QTableWidgetItem *it = item(row, col);
    if (!it)
        return 0;
    const QString text = shownText(it->text());
    if (text.isEmpty())
        return 0;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return textWidth(text) + 2 * margin + (showGrid() ? 1 : 0);
}

StringGrid::Widest StringGrid::measureColumn(int col) const
{
    Widest widest;
    widest.known = true;
    for (int r = 0; r < rowCount(); ++r) {
        const int need = cellNeed(col, r);
        if (need > widest.width) {
            widest.width = need;
            widest.row = r;
        }
    }
    return widest;
}

int StringGrid::neededColWidth(int col) const
{
    return measureColumn(col).width;
}

void StringGrid::measure(int col)
{
    if (widest_.size() != columnCount())
        widest_ = QList<Widest>(columnCount(), Widest{});
    widest_[col] = measureColumn(col);
}

void StringGrid::fitColumn(int col)
{
    if (updating_ > 0) {
        dirtyColumns_.insert(col);
        return;
    }
    measure(col);
    applyWidths();
}

void StringGrid::fitCell(int col, int row)
{
    if (updating_ > 0) {
        dirtyColumns_.insert(col);
        return;
    }
    if (col < 0 || col >= columnCount())
        return;
    if (widest_.size() != columnCount() || !widest_[col].known) {
        fitColumn(col);
        return;
    }
    Widest &widest = widest_[col];
    const int need = cellNeed(col, row);
    if (need > 0 && need >= widest.width) {
        widest.width = need;
        widest.row = row;
    } else if (row == widest.row) {
        // The widest text got narrower: another may be the widest now.
        fitColumn(col);
        return;
    } else {
        return;
    }
    applyWidths();
}

// The width the columns may take side by side: the grid's inside, less the
// vertical scroll bar where the rows are taller than the grid.
int StringGrid::rowSpace() const
{
    const QRect inside = contentsRect();
    int space = inside.width();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && verticalHeader()->length() > inside.height())
        space -= verticalScrollBar()->sizeHint().width();
    return space;
}

int StringGrid::widthCap(int available) const
{
    if (!fitRowToWidth_)
        return -1;
    int full = 0;
    int least = 0;
    int widestDesigned = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const int need = c < widest_.size() ? widest_[c].width : 0;
        full += std::max(designedColWidth(c), need);
        least += need;
        widestDesigned = std::max(widestDesigned, designedColWidth(c));
    }
    // The row fits as designed, or cannot fit even with each column as
    // narrow as its texts: the designed widths stand, widened where needed.
    if (full <= available || least > available)
        return -1;
    const auto total = [this](int cap) {
        int sum = 0;
        for (int c = 0; c < columnCount(); ++c) {
            const int need = c < widest_.size() ? widest_[c].width : 0;
            sum += std::max(need, std::min(designedColWidth(c), cap));
        }
        return sum;
    };
    int lo = 0; // fits
    int hi = widestDesigned; // does not fit
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (total(mid) <= available ? lo : hi) = mid;
    }
    return lo;
}

void StringGrid::applyWidths()
{
    if (widest_.size() != columnCount())
        return;
    growIntoRoom();
    const int cap = widthCap(rowSpace());
    for (int col = 0; col < columnCount(); ++col) {
        const int designed = cap < 0 ? designedColWidth(col) : std::min(designedColWidth(col), cap);
        const int width = std::max(designed, widest_[col].width);
        if (columnWidth(col) != width)
            setColumnWidth(col, width);
    }
    fitRowsToHeight();
}

void StringGrid::setRoomToGrow(int width)
{
    if (designedWidth_ < 0)
        designedWidth_ = this->width();
    roomToGrow_ = width;
    applyWidths();
}

// A row wider than the grid takes the free room beside it, as far as the
// row needs and the room allows; a narrower row gives it back.
void StringGrid::growIntoRoom()
{
    if (designedWidth_ < 0 || growing_)
        return;
    int full = 0;
    for (int c = 0; c < columnCount(); ++c)
        full += std::max(designedColWidth(c), c < widest_.size() ? widest_[c].width : 0);
    const int spaceAsDesigned = rowSpace() - (width() - designedWidth_);
    const int wanted =
        std::clamp(designedWidth_ + full - spaceAsDesigned, designedWidth_, std::max(designedWidth_, roomToGrow_));
    if (wanted != width()) {
        growing_ = true;
        resize(wanted, height());
        growing_ = false;
    }
}

// Rows that fit the grid's height as designed keep fitting it when the
// columns need a horizontal scroll bar: they give up the bar's height, so
// that the grid never scrolls vertically and its heading row stays in view.
void StringGrid::fitRowsToHeight()
{
    if (!fitRowToWidth_ || rowCount() == 0)
        return;
    const QRect inside = contentsRect();
    int total = 0;
    for (int c = 0; c < columnCount(); ++c)
        total += columnWidth(c);
    const int designedRow = verticalHeader()->defaultSectionSize();
    const int rows = designedRow * rowCount();
    int height = designedRow;
    if (rows <= inside.height()) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int bar = total > inside.width() ? horizontalScrollBar()->sizeHint().height() : 0;
        if (rows > inside.height() - bar)
            height = std::max(1, (inside.height() - bar) / rowCount());
    }
    for (int r = 0; r < rowCount(); ++r) {
        if (rowHeight(r) != height)
            setRowHeight(r, height);
    }
}

int StringGrid::frozenWidth() const
{
    int width = 0;
    for (int c = 0; c < fixedCols_ && c < columnCount(); ++c)
        width += columnWidth(c);
    return width;
}

// The fixed columns (the row headings) stay at the left edge while the
// other columns scroll under them.
void StringGrid::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    if (fixedCols_ <= 0 || horizontalOffset() <= 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int grid = showGrid() ? 1 : 0;
    const QColor lines =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    int x = 0;
    for (int c = 0; c < fixedCols_ && c < columnCount(); ++c) {
        const int w = columnWidth(c);
        for (int r = 0; r < rowCount(); ++r) {
            const int y = rowViewportPosition(r);
            const int h = rowHeight(r);
            if (y + h < 0 || y > viewport()->height())
                continue;
            const QModelIndex index = model()->index(r, c);
            painter.fillRect(QRect(x, y, w, h), viewport()->palette().base());
            QStyleOptionViewItem cell = option;
            cell.rect = QRect(x, y, w - grid, h - grid);
            itemDelegateForIndex(index)->paint(&painter, cell, index);
            if (grid) {
                painter.setPen(lines);
                painter.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
                painter.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
            }
        }
        x += w;
    }
}

void StringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    // A cell is not left under the fixed columns.
    if (!index.isValid() || index.column() < fixedCols_)
        return;
    QScrollBar *bar = horizontalScrollBar();
    const int frozen = frozenWidth();
    while (bar->value() > bar->minimum() && columnViewportPosition(index.column()) < frozen) {
        const int before = bar->value();
        bar->setValue(horizontalScrollMode() == ScrollPerItem
                          ? before - 1
                          : before - (frozen - columnViewportPosition(index.column())));
        if (bar->value() == before)
            break;
    }
}

bool StringGrid::underFixedColumns(const QPoint &at) const
{
    return fixedCols_ > 0 && horizontalOffset() > 0 && at.x() < frozenWidth();
}

void StringGrid::setFitRowToWidth(bool on)
{
    fitRowToWidth_ = on;
    applyWidths();
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // A resize made by growIntoRoom is finished by the applyWidths that made it.
    if (fitRowToWidth_ && !growing_)
        applyWidths();
}

void StringGrid::beginUpdate()
{
    ++updating_;
}

void StringGrid::endUpdate()
{
    if (updating_ == 0 || --updating_ > 0)
        return;
    const QSet<int> dirty = std::exchange(dirtyColumns_, {});
    if (std::exchange(allDirty_, false)) {
        fitColumns(0, columnCount() - 1);
        return;
    }
    for (const int c : dirty) {
        if (c < columnCount())
            measure(c);
    }
    applyWidths();
}

void StringGrid::fitColumns(int first, int last)
{
    if (updating_ > 0) {
        if (first <= 0 && last >= columnCount() - 1)
            allDirty_ = true;
        else
            for (int c = std::max(first, 0); c <= last && c < columnCount(); ++c)
                dirtyColumns_.insert(c);
        return;
    }
    for (int c = std::max(first, 0); c <= last && c < columnCount(); ++c)
        measure(c);
    applyWidths();
}

