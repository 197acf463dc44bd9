// A grid of text cells addressed as (column, row). Fixed rows and columns are
// ordinary rows and columns of the table that cannot be edited and are drawn
// like headings; Qt's own header views are hidden.
#pragma once

#include <QTableWidget>

class StringGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE setFixedRows)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE setFixedCols)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(bool Editing READ Editing WRITE setEditing)
    Q_PROPERTY(bool TabMovesCells READ TabMovesCells WRITE setTabMovesCells)

public:
    explicit StringGrid(QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    void setColCount(int n);
    void setRowCount(int n);

    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int w);
    void setColWidth(int col, int w) { setColumnWidth(col, w); }

    bool Editing() const { return editing_; }
    void setEditing(bool on);

    bool TabMovesCells() const { return tabKeyNavigation(); }
    void setTabMovesCells(bool on) { setTabKeyNavigation(on); }

    // Text of cell (col, row); empty for a cell never written.
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);

    bool isFixedCell(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

private:
    QTableWidgetItem *makeItem(int col, int row) const;
    static bool isHeadingItem(const QTableWidgetItem *it);
    void restyle();
    void ensureFixedItems();

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int defaultColWidth_ = 64;
    bool editing_ = false;
};
