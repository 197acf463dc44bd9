#include "imagecanvas.h"

#include <QFontMetrics>
#include <QPainter>

ImageCanvas::ImageCanvas(QWidget *parent) : QWidget(parent), image_(kWidth, kHeight, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    // Liberation Sans stands in where "MS Sans Serif" is missing; the size is
    // in points, measured at the picture's own resolution (96 dpi).
    font_.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSize(8);
    font_.setItalic(false);
    font_.setBold(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageCanvas::fillRect(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter p(&image_);
    p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), brush_);
    update();
}

void ImageCanvas::textOut(int x, int y, const QString &text)
{
    QPainter p(&image_);
    p.setFont(font_);
    const QFontMetrics fm = p.fontMetrics();
    // The background box is the text's advance wide and a full line high.
    p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), brush_);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBackgroundMode(Qt::TransparentMode);
    p.drawText(QPoint(x, y + fm.ascent()), text);
    update();
}

void ImageCanvas::lineTo(int x, int y)
{
    QPainter p(&image_);
    p.setPen(QPen(pen_, 1, Qt::SolidLine));
    p.drawLine(penPos_, QPoint(x, y));
    penPos_ = QPoint(x, y);
    update();
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter p(&image_);
    p.setPen(QPen(pen_, 1, Qt::SolidLine));
    p.setBrush(brush_);
    // With a 1 px pen Qt draws the outline of a w x h rectangle over w + 1 by
    // h + 1 pixels; one less keeps the outline inside x1..x2-1, y1..y2-1.
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    update();
}

void ImageCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
    // The widget may be larger than the picture; the rest stays in the
    // window colour.
    if (width() > kWidth)
        p.fillRect(QRect(kWidth, 0, width() - kWidth, height()), palette().color(QPalette::Window));
    if (height() > kHeight)
        p.fillRect(QRect(0, kHeight, kWidth, height() - kHeight), palette().color(QPalette::Window));
}
