// A persistent picture with a drawing state (brush colour, pen colour, font
// style, pen position) and the drawing operations the walkthrough diagram
// needs. The picture keeps what is painted on it until it is painted over.
//
// Rectangles are given as (x1, y1)-(x2, y2) with the right and bottom edges
// excluded, so fillRect(0, 0, 520, 200) covers exactly the whole picture and
// ellipse(450, 0, 500, 50) stays left of x = 500.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>

class ImageCanvas : public QWidget {
    Q_OBJECT

public:
    // The picture is 520 x 200 pixels, the size of the walkthrough diagram.
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 200;

    explicit ImageCanvas(QWidget *parent = nullptr);

    const QImage &image() const { return image_; }

    QColor brushColor() const { return brush_; }
    QColor penColor() const { return pen_; }
    // The canvas font: "MS Sans Serif" at 8 points, or a sans face of the
    // same size where that face is missing.
    QFont font() const { return font_; }
    bool italic() const { return font_.italic(); }
    QPoint penPos() const { return penPos_; }

    void setBrushColor(const QColor &c) { brush_ = c; }
    void setPenColor(const QColor &c) { pen_ = c; }
    void setItalic(bool on) { font_.setItalic(on); }

    // Fills the rectangle with the brush colour.
    void fillRect(int x1, int y1, int x2, int y2);
    // Text in the current font and the window-text colour with its top-left
    // corner at (x, y), on an opaque background of the brush colour.
    void textOut(int x, int y, const QString &text);
    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    // Line with the pen from the pen position to (x, y), which becomes the
    // new pen position.
    void lineTo(int x, int y);
    // Ellipse inside the rectangle, outlined with the pen, filled with the brush.
    void ellipse(int x1, int y1, int x2, int y2);

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
    QFont font_;
    QPoint penPos_;
};
