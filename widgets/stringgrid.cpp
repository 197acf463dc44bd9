#include "widgets/stringgrid.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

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
    // An editable grid is edited as a spreadsheet is: a click or the arrows
    // only select a cell; a typed key replaces its text, and F2 or a double
    // click edits the text in place. Enter (or leaving the cell) stores it.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

bool StringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool inPlace = trigger == QAbstractItemView::EditKeyPressed || trigger == QAbstractItemView::DoubleClicked;
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    editsInPlace_ = inPlace;
    if (QWidget *editor = indexWidget(index))
        editor->installEventFilter(this);
    return true;
}

bool StringGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A text being typed over (not one opened in place by F2 or a double
    // click) is stored by the arrows, Home and End, which go on to the
    // next cell as they do without an editor: the keys never move a text
    // cursor by surprise.
    if (event->type() == QEvent::KeyPress && !editsInPlace_ && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool moves = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up
                           || key->key() == Qt::Key_Down || key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
        auto *editor = static_cast<QWidget *>(watched);
        if (moves && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isAncestorOf(editor)) {
            commitData(editor);
            QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
            keyPressEvent(key);
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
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
    // Home goes to the row's first cell after its heading.
    const QModelIndex from = currentIndex();
    if (cursorAction == MoveHome && !(modifiers & Qt::ControlModifier) && from.isValid() && from.row() >= fixedRows_)
        return model()->index(from.row(), std::max(fixedCols_, 0));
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

// The fixed columns drawn over the scrolled cells take no clicks for them.
void StringGrid::mousePressEvent(QMouseEvent *event)
{
    if (underFixedColumns(event->position().toPoint()))
        return event->accept();
    QTableWidget::mousePressEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (underFixedColumns(event->position().toPoint()))
        return event->accept();
    QTableWidget::mouseDoubleClickEvent(event);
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
