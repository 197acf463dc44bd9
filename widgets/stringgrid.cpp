#include "widgets/stringgrid.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// A cell that reads with its headings for a screen reader; the text is put
// together when asked for, so filling a thousand cells costs nothing more.
class GridItem : public QTableWidgetItem {
public:
    QTableWidgetItem *clone() const override { return new GridItem(*this); }

    QVariant data(int role) const override
    {
        if (role != Qt::AccessibleTextRole)
            return QTableWidgetItem::data(role);
        const auto *grid = qobject_cast<const StringGrid *>(tableWidget());
        const int r = row();
        const int c = column();
        if (!grid || r < 0 || c < 0 || grid->isFixedCell(c, r))
            return QTableWidgetItem::data(role);
        QStringList headings;
        for (const QString &h : {grid->rowHeading(r), grid->columnHeading(c)}) {
            if (!h.isEmpty())
                headings << h;
        }
        const QString value = text();
        if (headings.isEmpty())
            return value;
        return value.isEmpty() ? headings.join(QStringLiteral(", "))
                               : headings.join(QStringLiteral(", ")) + QStringLiteral(": ") + value;
    }
};

} // namespace

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    // Cells the user types into without an item get one of the same kind.
    setItemPrototype(new GridItem);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    setEditing(false);
    // Tab leaves a grid unless the grid is set to move between cells.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    QTableWidget::setRowCount(5);
    QTableWidget::setColumnCount(5);
    designedWidths_ = QList<int>(columnCount(), defaultColWidth_);

    // Every change of a cell's text, by the program or by the user's typing,
    // passes through the model: the columns it touches are fitted again.
    // A single cell, as typing or a fill writes them, is fitted against the
    // column's widest text so far; a range refits its columns whole, and a
    // change without a cell (an item taken out) every column.
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (!topLeft.isValid() || !bottomRight.isValid())
                    fitColumns(0, columnCount() - 1);
                else if (topLeft == bottomRight)
                    fitCell(topLeft.column(), topLeft.row());
                else
                    fitColumns(topLeft.column(), bottomRight.column());
            });
    // Rows or columns added or taken away by other means than the grid's
    // own counts move the texts: every column is measured again.
    const auto refitAll = [this] { fitColumns(0, columnCount() - 1); };
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model(), signal, this, refitAll);
    connect(model(), &QAbstractItemModel::modelReset, this, refitAll);
    connect(model(), &QAbstractItemModel::layoutChanged, this, refitAll);
}

StringGrid::~StringGrid()
{
    // The table empties its model after this part of the grid is gone; the
    // model's signals must not reach it then.
    disconnect(model(), nullptr, this, nullptr);
}

// The counts and the fixed rows and columns change many cells at once, each
// of which would fit its column: the columns are fitted once, at the end.
void StringGrid::setColCount(int n)
{
    beginUpdate();
    QTableWidget::setColumnCount(n < 0 ? 0 : n);
    // New columns take the default width as their designed one.
    designedWidths_.resize(columnCount(), defaultColWidth_);
    ensureFixedItems();
    fitColumns(0, columnCount() - 1);
    endUpdate();
}

void StringGrid::setRowCount(int n)
{
    beginUpdate();
    QTableWidget::setRowCount(n < 0 ? 0 : n);
    ensureFixedItems();
    fitColumns(0, columnCount() - 1);
    endUpdate();
}

void StringGrid::setColWidth(int col, int w)
{
    if (col < 0 || col >= columnCount())
        return;
    designedWidths_[col] = w;
    fitColumn(col);
}

int StringGrid::designedColWidth(int col) const
{
    return col >= 0 && col < designedWidths_.size() ? designedWidths_[col] : defaultColWidth_;
}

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
    const QString text = it->text();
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
    const int cap = widthCap(rowSpace());
    for (int col = 0; col < columnCount(); ++col) {
        const int designed = cap < 0 ? designedColWidth(col) : std::min(designedColWidth(col), cap);
        const int width = std::max(designed, widest_[col].width);
        if (columnWidth(col) != width)
            setColumnWidth(col, width);
    }
}

void StringGrid::setFitRowToWidth(bool on)
{
    fitRowToWidth_ = on;
    applyWidths();
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    if (fitRowToWidth_)
        applyWidths();
}

QString StringGrid::rowHeading(int row) const
{
    QStringList texts;
    for (int c = 0; c < fixedCols_ && c < columnCount(); ++c)
        texts << Cells(c, row);
    texts.removeAll(QString());
    return texts.join(QLatin1Char(' '));
}

QString StringGrid::columnHeading(int col) const
{
    QStringList texts;
    for (int r = 0; r < fixedRows_ && r < rowCount(); ++r)
        texts << Cells(col, r);
    texts.removeAll(QString());
    return texts.join(QLatin1Char(' '));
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

void StringGrid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    // Another font or style measures the texts anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        textWidths_.clear();
        numbers_ = nullptr;
        fitColumns(0, columnCount() - 1);
    }
}

void StringGrid::ensureFixedItems()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (isFixedCell(c, r) && !item(r, c))
                setItem(r, c, makeItem(c, r));
        }
    }
}

void StringGrid::setFixedRows(int n)
{
    fixedRows_ = n;
    beginUpdate();
    restyle();
    endUpdate();
}

void StringGrid::setFixedCols(int n)
{
    fixedCols_ = n;
    beginUpdate();
    restyle();
    endUpdate();
}

void StringGrid::setDefaultColWidth(int w)
{
    defaultColWidth_ = w;
    horizontalHeader()->setDefaultSectionSize(w);
    designedWidths_.fill(w, columnCount());
    fitColumns(0, columnCount() - 1);
}

void StringGrid::setEditing(bool on)
{
    editing_ = on;
    // An editable grid edits its current cell: arriving at a cell opens its
    // editor with the text selected, any typed key replaces it, and Enter
    // (or leaving the cell) stores the text.
    setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

QModelIndex StringGrid::firstCell() const
{
    if (fixedRows_ >= rowCount() || fixedCols_ >= columnCount())
        return {};
    return model()->index(std::max(fixedRows_, 0), std::max(fixedCols_, 0));
}

QModelIndex StringGrid::lastCell() const
{
    if (fixedRows_ >= rowCount() || fixedCols_ >= columnCount())
        return {};
    return model()->index(rowCount() - 1, columnCount() - 1);
}

QModelIndex StringGrid::neighbourCell(bool next) const
{
    const QModelIndex here = currentIndex();
    if (!here.isValid() || isFixedCell(here.column(), here.row()))
        return next ? firstCell() : lastCell();
    int row = here.row();
    int col = here.column();
    if (next) {
        if (++col >= columnCount()) {
            col = std::max(fixedCols_, 0);
            ++row;
        }
        if (row >= rowCount())
            return {};
    } else {
        if (--col < fixedCols_) {
            col = columnCount() - 1;
            --row;
        }
        if (row < fixedRows_ || row < 0)
            return {};
    }
    return model()->index(row, col);
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction == MoveNext || cursorAction == MovePrevious)
        return neighbourCell(cursorAction == MoveNext);
    const QModelIndex to = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!to.isValid() || !isFixedCell(to.column(), to.row()) || !firstCell().isValid())
        return to;
    // Arrows stop at the headings.
    const QModelIndex here = currentIndex();
    return here.isValid() && !isFixedCell(here.column(), here.row()) ? here : firstCell();
}

bool StringGrid::focusNextPrevChild(bool next)
{
    // A grid that cannot be edited has nothing to type into cell by cell.
    if (tabKeyNavigation() && !editing_)
        return QAbstractScrollArea::focusNextPrevChild(next);
    if (tabKeyNavigation() && isVisible() && isEnabled() && !neighbourCell(next).isValid())
        return QAbstractScrollArea::focusNextPrevChild(next);
    return QTableWidget::focusNextPrevChild(next);
}

void StringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the editor of the last cell (Shift+Tab in the first) stores the
    // text and goes on to the next control at once.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && !neighbourCell(next).isValid()) {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QAbstractScrollArea::focusNextPrevChild(next);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

void StringGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    const QModelIndex here = currentIndex();
    QModelIndex to;
    if (walksCells() && event->reason() == Qt::TabFocusReason)
        to = firstCell();
    else if (walksCells() && event->reason() == Qt::BacktabFocusReason)
        to = lastCell();
    else if (!here.isValid() || isFixedCell(here.column(), here.row()))
        to = firstCell();
    if (to.isValid() && to != here)
        setCurrentIndex(to);
}

QString StringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

// Only makeItem gives an item exactly these flags, and only for a fixed cell.
bool StringGrid::isHeadingItem(const QTableWidgetItem *it)
{
    return it->flags() == Qt::ItemIsEnabled;
}

QTableWidgetItem *StringGrid::makeItem(int col, int row) const
{
    auto *it = new GridItem;
    if (isFixedCell(col, row)) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
        it->setForeground(palette().buttonText());
    }
    return it;
}

void StringGrid::setCells(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = makeItem(col, row);
        it->setText(text);
        setItem(row, col, it);
    } else {
        it->setText(text);
    }
}

void StringGrid::restyle()
{
    // Give every fixed cell an item, so that it is drawn like a heading and
    // cannot be edited even before anything is written into it. An item
    // already of the right kind is kept: a grid of a thousand columns would
    // otherwise be rebuilt for each fixed-count property the form sets.
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem *it = item(r, c);
            const bool fixed = isFixedCell(c, r);
            if (it ? isHeadingItem(it) == fixed : !fixed)
                continue;
            QTableWidgetItem *fresh = makeItem(c, r);
            fresh->setText(it ? it->text() : QString());
            setItem(r, c, fresh);
        }
    }
}
