// A persistent picture with a drawing state (brush, pen, font style) and the
// drawing operations the walkthrough diagram needs. The picture keeps what is
// painted on it until it is painted over.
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

    QImage &image() { return image_; }
    const QImage &image() const { return image_; }

    QColor brushColor() const { return brush_; }
    QColor penColor() const { return pen_; }
    QFont font() const { return font_; }
    void setBrushColor(const QColor &c) { brush_ = c; }
    void setPenColor(const QColor &c) { pen_ = c; }
    void setItalic(bool on) { font_.setItalic(on); }

    // Fills the rectangle from (x1, y1) up to but not including (x2, y2).
    void fillRect(int x1, int y1, int x2, int y2);
    // Text with its top-left corner at (x, y), on an opaque brush-coloured background.
    void textOut(int x, int y, const QString &text);
    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void lineTo(int x, int y);
    // Ellipse inside the rectangle (x1, y1)-(x2, y2), outlined with the pen and filled with the brush.
    void ellipse(int x1, int y1, int x2, int y2);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
    QFont font_;
    QPoint penPos_;
};
