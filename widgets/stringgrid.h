// A grid of text cells addressed as (column, row). Fixed rows and columns are
// ordinary rows and columns of the table that cannot be edited and are drawn
// like headings; Qt's own header views are hidden. A column keeps its
// designed width while its texts fit and widens to its widest text when they
// do not, so that no number is ever cut short. A grid set to fit its rows to
// its width narrows columns below their designed widths, never below their
// widest texts, where that brings the whole row into view, and may grow into
// free room beside it. A grid given a smallest font steps its font down, no
// further than that, where not even the widest texts fit side by side in all
// the room it may take; where no step helps, every number stays whole at the
// font as set and the grid scrolls.
//
// For a screen reader each cell that is not fixed reads as
// "<row heading>, <column heading>: <text>", the headings being the texts of
// its fixed column and fixed row (either left out where the grid has none).
// A grid that cannot be edited is one Tab stop, whatever its Tab setting.
// An editable grid is edited as a spreadsheet: a click selects a cell, typing
// replaces its text, F2 or a double click edits it in place. Leading and
// trailing spaces of a cell are drawn as visible marks (␣).
#pragma once

#include <QPointer>
#include <QSet>
#include <QTableWidget>

#include <memory>

namespace gridfit {
class TextWidths;
struct Column;
} // namespace gridfit

class StringGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE setFixedRows)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE setFixedCols)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(bool Editing READ Editing WRITE setEditing)
    Q_PROPERTY(bool TabMovesCells READ TabMovesCells WRITE setTabMovesCells)
    Q_PROPERTY(bool fitRowToWidth READ fitRowToWidth WRITE setFitRowToWidth)

public:
    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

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
    // Sets the designed width of a column; it is widened beyond that only as
    // far as its texts need.
    void setColWidth(int col, int w);
    int designedColWidth(int col) const;
    // Width a column needs to show its widest text whole: the text, the
    // cell's margins and the grid line.
    int neededColWidth(int col) const;

    // Between these calls (they nest) changed columns are only noted; the
    // last endUpdate fits them once, for fills of many cells.
    void beginUpdate();
    void endUpdate();

    bool Editing() const { return editing_; }
    void setEditing(bool on);

    bool fitRowToWidth() const { return fitRowToWidth_; }
    void setFitRowToWidth(bool on);
    // The widest the grid may become, growing to the right into free room
    // beside it, when its row does not fit its designed width (a grid set to
    // fit its row to its width); it gives the room back when the row fits.
    // With `neighbour`, the room is there only while that widget is hidden
    // (a grid beside it keeps its designed width while it is shown).
    void setRoomToGrow(int width, QWidget *neighbour = nullptr);
    // The smallest pixel size the font may step down to so that the row's
    // texts fit side by side (0, as at first: the font stays as set).
    void setSmallestFontPixels(int pixels);
    // The pixel size of the font as set, before any step down.
    int designedFontPixels() const;

    // The texts of the fixed cells of row `row` and of column `col`, as the
    // cell (col, row) is read with them.
    QString rowHeading(int row) const;
    QString columnHeading(int col) const;

    bool TabMovesCells() const { return tabKeyNavigation(); }
    void setTabMovesCells(bool on) { setTabKeyNavigation(on); }

    // The text as a cell draws it: leading and trailing spaces as ␣.
    static constexpr QChar kVisibleSpace = QChar(0x2423);
    static QString shownText(const QString &text);

    // Text of cell (col, row); empty for a cell never written.
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);

    bool isFixedCell(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

    using QTableWidget::edit;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // What the student sees and handles (stringgridview.cpp).
    // The keyboard keeps to the cells that are not fixed, as headings are
    // never current. In a grid whose Tab key moves between cells, Tab walks
    // the cells row by row and leaves the grid after the last one (Shift+Tab
    // before the first), so that Tab never gets caught in the grid; entered
    // by Tab the grid starts at its first cell, by Shift+Tab at its last.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // The fixed columns (the row headings) stay at the left edge while the
    // other columns scroll under them, and no cell is left under them.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;

protected slots:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The widest text of a column, as the width its cell needs and its row
    // (-1 when the column is empty); not known before the first measuring.
    struct Widest {
        int width = 0;
        int row = -1;
        bool known = false;
    };
    const gridfit::TextWidths &textWidths() const;
    int cellNeed(const gridfit::TextWidths &widths, int col, int row) const;
    Widest measureColumn(const gridfit::TextWidths &widths, int col) const;
    QList<gridfit::Column> rowColumns() const;
    void fitColumn(int col);
    void fitCell(int col, int row);
    void measure(int col);
    void applyWidths();
    void growIntoRoom();
    void fitRowsToHeight();
    // The font step at which the texts fit, set when it is not the one in use.
    void stepFont();
    int fittingFontPixels() const;
    int roomNow() const;
    int frozenWidth() const;
    bool underFixedColumns(const QPoint &at) const;
    int rowSpace() const;
    bool walksCells() const { return tabKeyNavigation() && editing_; }
    // The move of the current cell that an arrow, Home or End makes.
    static CursorAction cursorActionOf(int key);
    void fitColumns(int first, int last);
    QTableWidgetItem *makeItem(int col, int row) const;
    static bool isHeadingItem(const QTableWidgetItem *it);
    void restyle();
    void ensureFixedItems();
    // The cell after (next) or before the current one among the cells that
    // are not fixed, row by row; invalid at either end.
    QModelIndex neighbourCell(bool next) const;
    QModelIndex firstCell() const;
    QModelIndex lastCell() const;

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int defaultColWidth_ = 64;
    QList<int> designedWidths_; // per column
    // Widths of texts in the grid's font, made anew after a font change.
    mutable std::unique_ptr<gridfit::TextWidths> widths_;
    int updating_ = 0;
    QSet<int> dirtyColumns_;
    bool allDirty_ = false; // every column changed during the update
    QList<Widest> widest_; // per column, as last measured
    bool editing_ = false;
    bool editsInPlace_ = false; // the open editor was opened by F2 or a double click
    bool fitRowToWidth_ = false;
    int designedWidth_ = -1; // the grid's own width, before it grew
    int roomToGrow_ = 0;
    QPointer<QWidget> neighbour_; // the room is there while it is hidden
    bool growing_ = false;
    int smallestFontPixels_ = 0;
    QFont designedFont_; // the font as set, before any step down
    bool steppingFont_ = false;
};
