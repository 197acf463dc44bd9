// Where a secondary window goes on the screen: beside the window the user
// works in, on the side with more free room, never beyond the screen's
// available area. Pure rectangle arithmetic, so that every window placed
// this way (and its tests) follows one rule.
#pragma once

#include <QRect>
#include <QSize>

namespace orvel::ui {

// The frame rectangle for a window of size `wanted` placed beside `anchor`
// (the frame of the window in use) within `available` (the screen's
// available area). The size is held to the available area. The window goes
// on the side of the anchor with more room: right against the anchor when
// it fits there; else, when that room is at least `minimum` wide, narrowed
// to the room, so that it covers nothing of the anchor; else narrowed to
// `minimum` against that side's screen edge, which overlaps the anchor as
// little as a window that narrow can. Its top is level with the anchor's top where the screen
// allows. An empty anchor places the window at the top right of the
// available area.
QRect placeBeside(const QRect &anchor, QSize wanted, const QRect &available, QSize minimum = QSize(0, 0));

// `rect` held to the available area: no larger than it (and no smaller than
// `minimum` where it has room), moved inside it. Any integer corner and size
// are taken, however far off the screen.
QRect fitInside(const QRect &rect, const QRect &available, QSize minimum = QSize(0, 0));

} // namespace orvel::ui
