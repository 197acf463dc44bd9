#include "widgets/placement.h"

#include <QtGlobal>

#include <algorithm>

namespace orvel::ui {

namespace {

// Edges and extents in 64 bits: a rectangle read from a settings file may
// span the whole int range, where QRect::width() would wrap.
struct Span {
    qint64 left;
    qint64 top;
    qint64 width;
    qint64 height;
    qint64 right() const { return left + width; } // one past the last pixel
    qint64 bottom() const { return top + height; }
};

Span spanOf(const QRect &r)
{
    return {r.left(), r.top(), std::max<qint64>(0, qint64(r.right()) - r.left() + 1),
            std::max<qint64>(0, qint64(r.bottom()) - r.top() + 1)};
}

QRect toRect(const Span &s)
{
    return QRect(int(s.left), int(s.top), int(s.width), int(s.height));
}

// Start of an extent `size` held inside [lo, hi): as near `wanted` as fits.
qint64 clampStart(qint64 wanted, qint64 size, qint64 lo, qint64 hi)
{
    return std::clamp(wanted, lo, std::max(lo, hi - size));
}

} // namespace

QRect placeBeside(const QRect &anchor, QSize wanted, const QRect &available, QSize minimum)
{
    const Span room = spanOf(available);
    Span out{room.left, room.top, std::clamp<qint64>(wanted.width(), 0, room.width),
             std::clamp<qint64>(wanted.height(), 0, room.height)};
    if (anchor.isEmpty()) {
        out.left = room.right() - out.width;
        return toRect(out);
    }
    const Span busy = spanOf(anchor);
    const qint64 freeRight = std::max<qint64>(0, room.right() - std::max(busy.right(), room.left));
    const qint64 freeLeft = std::max<qint64>(0, std::min(busy.left, room.right()) - room.left);
    const qint64 narrowest = minimum.width() > 0 ? std::min<qint64>(minimum.width(), out.width) : out.width;
    // Where the free side is narrower even than the minimum, the window is
    // narrowed to the minimum: it covers the anchor as little as it can.
    if (freeRight >= freeLeft) {
        if (freeRight < out.width)
            out.width = std::max(freeRight, narrowest);
        out.left = freeRight >= out.width ? busy.right() : room.right() - out.width;
    } else {
        if (freeLeft < out.width)
            out.width = std::max(freeLeft, narrowest);
        out.left = freeLeft >= out.width ? busy.left - out.width : room.left;
    }
    // An anchor beyond the area (on another screen) still leaves the window
    // on this one.
    out.left = clampStart(out.left, out.width, room.left, room.right());
    out.top = clampStart(busy.top, out.height, room.top, room.bottom());
    return toRect(out);
}

QRect fitInside(const QRect &rect, const QRect &available, QSize minimum)
{
    const Span room = spanOf(available);
    Span r = spanOf(rect);
    r.width = std::min(std::max<qint64>(r.width, minimum.width()), room.width);
    r.height = std::min(std::max<qint64>(r.height, minimum.height()), room.height);
    r.left = clampStart(r.left, r.width, room.left, room.right());
    r.top = clampStart(r.top, r.height, room.top, room.bottom());
    return toRect(r);
}

} // namespace orvel::ui
