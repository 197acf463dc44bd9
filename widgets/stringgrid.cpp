#include "widgets/stringgrid.h"

#include "widgets/stringgridfit.h"

#include <QEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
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

// Draws a cell's leading and trailing spaces as visible marks: a number
// typed with a space after it is no number, and the student is to see why.
class SpaceMarks : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.typeId() == QMetaType::QString)
            return StringGrid::shownText(value.toString());
        return QStyledItemDelegate::displayText(value, locale);
    }
};

} // namespace

QString StringGrid::shownText(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == QLatin1Char(' '))
        ++first;
    if (first == text.size())
        return QString(text.size(), kVisibleSpace);
    qsizetype last = text.size();
    while (text[last - 1] == QLatin1Char(' '))
        --last;
    if (first == 0 && last == text.size())
        return text;
    return QString(first, kVisibleSpace) + text.mid(first, last - first) + QString(text.size() - last, kVisibleSpace);
}

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new SpaceMarks(this));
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

void StringGrid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    // Another font or style measures the texts anew. A font set from
    // outside is the designed one; a step down is measured by its maker.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        widths_.reset();
        if (steppingFont_)
            return;
        if (event->type() == QEvent::FontChange)
            designedFont_ = font();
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
    // An editable grid is edited as a spreadsheet is: a click or the arrows
    // only select a cell; a typed key replaces its text, and F2 or a double
    // click edits the text in place. Enter (or leaving the cell) stores it.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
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

// Measuring and widths: the columns fit their texts and the grid's room.

const gridfit::TextWidths &StringGrid::textWidths() const
{
    if (!widths_)
        widths_ = std::make_unique<gridfit::TextWidths>(font());
    return *widths_;
}

int StringGrid::cellNeed(const gridfit::TextWidths &widths, int col, int row) const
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
    return widths.of(text) + 2 * margin + (showGrid() ? 1 : 0);
}

StringGrid::Widest StringGrid::measureColumn(const gridfit::TextWidths &widths, int col) const
{
    Widest widest;
    widest.known = true;
    for (int r = 0; r < rowCount(); ++r) {
        const int need = cellNeed(widths, col, r);
        if (need > widest.width) {
            widest.width = need;
            widest.row = r;
        }
    }
    return widest;
}

int StringGrid::neededColWidth(int col) const
{
    return measureColumn(textWidths(), col).width;
}

void StringGrid::measure(int col)
{
    if (widest_.size() != columnCount())
        widest_ = QList<Widest>(columnCount(), Widest{});
    widest_[col] = measureColumn(textWidths(), col);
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
    const int need = cellNeed(textWidths(), col, row);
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

QList<gridfit::Column> StringGrid::rowColumns() const
{
    QList<gridfit::Column> columns;
    columns.reserve(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        columns.append({designedColWidth(c), c < widest_.size() ? widest_[c].width : 0});
    return columns;
}

void StringGrid::applyWidths()
{
    if (widest_.size() != columnCount())
        return;
    stepFont();
    growIntoRoom();
    const QList<gridfit::Column> columns = rowColumns();
    const int cap = fitRowToWidth_ ? gridfit::widthCap(columns, rowSpace()) : -1;
    for (int col = 0; col < columnCount(); ++col) {
        const int width = gridfit::capped(columns[col], cap);
        if (columnWidth(col) != width)
            setColumnWidth(col, width);
    }
    fitRowsToHeight();
}

void StringGrid::setRoomToGrow(int width, QWidget *neighbour)
{
    if (designedWidth_ < 0)
        designedWidth_ = this->width();
    roomToGrow_ = width;
    if (neighbour_ != neighbour) {
        if (neighbour_)
            neighbour_->removeEventFilter(this);
        neighbour_ = neighbour;
        if (neighbour_)
            neighbour_->installEventFilter(this);
    }
    applyWidths();
}

// The widest the grid may be now: its room while the neighbour that shares
// it is hidden, its designed width otherwise.
int StringGrid::roomNow() const
{
    if (designedWidth_ < 0)
        return width();
    if (neighbour_ && !neighbour_->isHidden())
        return designedWidth_;
    return std::max(designedWidth_, roomToGrow_);
}

// A row wider than the grid takes the free room beside it, as far as the
// row needs and the room allows; a narrower row gives it back.
void StringGrid::growIntoRoom()
{
    if (designedWidth_ < 0 || growing_)
        return;
    const int spaceAsDesigned = rowSpace() - (width() - designedWidth_);
    const int wanted = gridfit::grownWidth(designedWidth_, roomNow(), gridfit::fullWidth(rowColumns()), spaceAsDesigned);
    if (wanted != width()) {
        growing_ = true;
        resize(wanted, height());
        growing_ = false;
    }
}

void StringGrid::setSmallestFontPixels(int pixels)
{
    if (smallestFontPixels_ == 0 && pixels > 0)
        designedFont_ = font();
    smallestFontPixels_ = pixels;
    applyWidths();
}

int StringGrid::designedFontPixels() const
{
    const QFont &f = smallestFontPixels_ > 0 ? designedFont_ : font();
    return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
}

// The largest pixel size, from the designed one down to the smallest
// allowed, at which the row's texts fit side by side in all the room the
// grid may take now; the designed size where none does.
int StringGrid::fittingFontPixels() const
{
    const int designed = designedFontPixels();
    if (!fitRowToWidth_ || smallestFontPixels_ <= 0 || smallestFontPixels_ >= designed)
        return designed;
    const int space = roomNow() - (width() - rowSpace());
    for (int pixels = designed; pixels >= smallestFontPixels_; --pixels) {
        QFont stepped = designedFont_;
        stepped.setPixelSize(pixels);
        const gridfit::TextWidths widths(stepped);
        int least = 0;
        for (int c = 0; c < columnCount() && least <= space; ++c)
            least += measureColumn(widths, c).width;
        if (least <= space)
            return pixels;
    }
    return designed;
}

void StringGrid::stepFont()
{
    if (steppingFont_ || smallestFontPixels_ <= 0)
        return;
    const int pixels = fittingFontPixels();
    const int now = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
    if (pixels == now)
        return;
    QFont stepped = designedFont_;
    if (pixels != designedFontPixels())
        stepped.setPixelSize(pixels);
    steppingFont_ = true;
    setFont(stepped);
    steppingFont_ = false;
    for (int c = 0; c < columnCount(); ++c)
        measure(c);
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
