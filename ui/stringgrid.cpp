#include "stringgrid.h"

#include <QHeaderView>

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    setEditing(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    QTableWidget::setRowCount(5);
    QTableWidget::setColumnCount(5);
}

void StringGrid::setColCount(int n)
{
    QTableWidget::setColumnCount(n < 0 ? 0 : n);
    for (int c = 0; c < columnCount(); ++c) {
        if (columnWidth(c) <= 0)
            setColumnWidth(c, defaultColWidth_);
    }
    ensureFixedItems();
}

void StringGrid::setRowCount(int n)
{
    QTableWidget::setRowCount(n < 0 ? 0 : n);
    ensureFixedItems();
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
    restyle();
}

void StringGrid::setFixedCols(int n)
{
    fixedCols_ = n;
    restyle();
}

void StringGrid::setDefaultColWidth(int w)
{
    defaultColWidth_ = w;
    horizontalHeader()->setDefaultSectionSize(w);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, w);
}

void StringGrid::setEditing(bool on)
{
    editing_ = on;
    setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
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
    auto *it = new QTableWidgetItem;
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
