// The grid as the student sees and handles it: the row headings that stay
// in view while the cells scroll under them, the keyboard and the mouse, and
// editing as in a spreadsheet.
#include "widgets/stringgrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

// The move of the current cell that an arrow, Home or End makes.
QAbstractItemView::CursorAction StringGrid::cursorActionOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return QAbstractItemView::MoveLeft;
    case Qt::Key_Right:
        return QAbstractItemView::MoveRight;
    case Qt::Key_Up:
        return QAbstractItemView::MoveUp;
    case Qt::Key_Down:
        return QAbstractItemView::MoveDown;
    case Qt::Key_Home:
        return QAbstractItemView::MoveHome;
    default:
        return QAbstractItemView::MoveEnd;
    }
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
    // The neighbour whose room the grid may take was shown or hidden.
    if (watched == neighbour_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        applyWidths();
        return QTableWidget::eventFilter(watched, event);
    }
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
            const QModelIndex to = moveCursor(cursorActionOf(key->key()), key->modifiers());
            if (to.isValid())
                selectionModel()->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect);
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

int StringGrid::frozenWidth() const
{
    int width = 0;
    for (int c = 0; c < fixedCols_ && c < columnCount(); ++c)
        width += columnWidth(c);
    return width;
}

bool StringGrid::underFixedColumns(const QPoint &at) const
{
    return fixedCols_ > 0 && horizontalOffset() > 0 && at.x() < frozenWidth();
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
