#include "widgets/helpicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace orvel::ui {

namespace {

QPixmap helpPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1a, 0x4f, 0x9c));
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    // The mark is drawn as strokes, not taken from a font: at 16 px its
    // hook and stem are two pixels wide and it stands 11 pixels tall.
    const double w = std::max(2.0, size * 0.14);
    const double cx = size / 2.0;
    const double r = size * 0.17;
    QPainterPath hook;
    const QRectF arc(cx - r, size * 0.2, 2 * r, 2 * r);
    hook.arcMoveTo(arc, 160);
    hook.arcTo(arc, 160, -235);
    hook.lineTo(cx, size * 0.6);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(cx, size * 0.77), w * 0.62, w * 0.62);
    return pixmap;
}

} // namespace

QIcon helpIcon()
{
    QIcon icon;
    for (const int size : {16, 20, 24, 32, 48, 64})
        icon.addPixmap(helpPixmap(size));
    return icon;
}

} // namespace orvel::ui
