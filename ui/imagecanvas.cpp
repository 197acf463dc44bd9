#include "imagecanvas.h"

#include <QPainter>

ImageCanvas::ImageCanvas(QWidget *parent) : QWidget(parent), image_(kWidth, kHeight, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    font_ = QFont(QStringLiteral("MS Sans Serif"));
    font_.setStyleHint(QFont::SansSerif);
    font_.setPixelSize(11);
}

void ImageCanvas::fillRect(int x1, int y1, int x2, int y2)
{
    QPainter p(&image_);
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brush_);
    update();
}

void ImageCanvas::textOut(int x, int y, const QString &text)
{
    QPainter p(&image_);
    p.setFont(font_);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBackground(brush_);
    p.setBackgroundMode(Qt::OpaqueMode);
    const QFontMetrics fm(font_);
    p.drawText(QPoint(x, y + fm.ascent()), text);
    update();
}

void ImageCanvas::lineTo(int x, int y)
{
    QPainter p(&image_);
    p.setPen(QPen(pen_, 1));
    p.drawLine(penPos_, QPoint(x, y));
    penPos_ = QPoint(x, y);
    update();
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(pen_, 1));
    p.setBrush(brush_);
    p.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    update();
}

void ImageCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}
