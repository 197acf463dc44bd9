// A persistent picture with a drawing state (brush colour, pen colour, font
// style, pen position) and the drawing operations the walkthrough diagram
// needs. The picture keeps what is painted on it until it is painted over.
//
// Rectangles are given as (x1, y1)-(x2, y2) with the right and bottom edges
// excluded, so fillRect(0, 0, kWidth, kHeight) covers exactly the whole
// picture and ellipse(450, 0, 500, 50) stays left of x = 500.
//
// Every operation is kept as drawing in logical coordinates as well as
// painted: image() is the logical picture, one pixel per logical pixel, and
// the widget shows the same drawing rendered afresh at its screen's device
// pixel ratio, so lines stay one device pixel wide and texts sharp at 150 %
// or 200 %. The texts written and still visible are kept too, as the
// picture's text equivalent for screen readers.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class ImageCanvas : public QWidget {
    Q_OBJECT

public:
    // The picture is 520 x 200 pixels, the size of the walkthrough diagram.
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 200;

    // A text written on the picture and not yet painted over entirely.
    struct Text {
        QRect box; // its background box, in logical pixels
        QString text;
        QString spoken; // how it reads in the text equivalent, when not as written
    };

    explicit ImageCanvas(QWidget *parent = nullptr);

    // The logical picture, kWidth x kHeight pixels.
    const QImage &image() const { return image_; }
    // The same drawing rendered at the given device pixel ratio: an image of
    // the logical size times the ratio, with that device pixel ratio set.
    QImage render(qreal ratio) const;
    // What the widget shows at its current device pixel ratio (the logical
    // picture itself at ratio 1).
    QImage shown() const;

    QColor brushColor() const { return brush_; }
    QColor penColor() const { return pen_; }
    // The font textOut writes with: "MS Sans Serif" at 8 points, or a sans
    // face of the same size where that face is missing. The widget's own
    // font() plays no part in the picture.
    QFont textFont() const { return font_; }
    bool italic() const { return font_.italic(); }

    void setBrushColor(const QColor &c) { brush_ = c; }
    void setPenColor(const QColor &c) { pen_ = c; }
    void setItalic(bool on) { font_.setItalic(on); }

    // Fills the rectangle with the brush colour.
    void fillRect(int x1, int y1, int x2, int y2);
    // Text in the current font and the window-text colour with its top-left
    // corner at (x, y), on an opaque background of the brush colour. Where
    // the window-text colour would be hard to read on the brush colour (a
    // light text colour of a dark palette on a white node), black or white
    // is used instead, whichever reads better. `spoken`, when given, stands
    // for the text in the text equivalent (a raised small "o" drawn for the
    // exponent 0 reads as "0").
    void textOut(int x, int y, const QString &text, const QString &spoken = {});
    // The width textOut gives `text` in the current font, in logical pixels.
    int textWidth(const QString &text) const;
    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    // Line with the pen from the pen position to (x, y), which becomes the
    // new pen position. A pen that would vanish on the canvas's ground (the
    // black pen on the dark window colour of a dark palette) is drawn in the
    // window-text colour instead.
    void lineTo(int x, int y);
    // Ellipse inside the rectangle, outlined with the pen, filled with the brush.
    void ellipse(int x1, int y1, int x2, int y2);

    // The texts on the picture, in the order they were written; a text
    // written over at the same place, or covered entirely by a later fill,
    // text or ellipse, is gone from the list (as are the oldest beyond a
    // thousand).
    const QList<Text> &texts() const { return texts_; }
    // The texts in reading order, one line per column of texts (left to
    // right, each column top to bottom, texts joined by ", "); pieces that
    // touch on one line are joined, a raised piece after a "^". The widget's
    // accessible description is this text, brought up to date when the
    // drawing handler returns to the event loop.
    QString textEquivalent() const;

    // How many drawing operations are kept for rendering at other ratios.
    qsizetype keptOperations() const { return ops_.size(); }

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Op {
        enum Kind { Fill, Write, Line, Ellipse } kind;
        QRect rect;      // fill, ellipse bounding box, text box
        QPoint from, to; // line
        QColor brush, pen, ink;
        QFont font;
        QString text;
        int ascent; // text baseline below the box's top, on the logical picture
        bool operator==(const Op &o) const;
    };

    void record(const Op &op);
    static void paint(QPainter &p, const Op &op);
    void forgetCoveredTexts(const Op &op);
    void textsChanged();
    void updateShown(const Op &op);

    QImage image_;
    // Drawing that the picture still shows (operations painted over entirely
    // are dropped), replayed at the screen's ratio over base_.
    QList<Op> ops_;
    // When the list grows past a bound, the picture so far is frozen into
    // base_ at the highest ratio seen, and the list starts again.
    QImage base_;
    QImage shown_; // rendered at the widget's ratio; unused at ratio 1
    QList<Text> texts_;
    bool descriptionPending_ = false;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
    QFont font_;
    QPoint penPos_;
};
