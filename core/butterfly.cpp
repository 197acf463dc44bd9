#include "core/butterfly.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace orvel {

namespace {

using K = DrawOp::Kind;

constexpr DrawOp brush(CanvasColour c)
{
    return {.kind = K::BrushColour, .colour = c};
}

constexpr DrawOp pen(CanvasColour c)
{
    return {.kind = K::PenColour, .colour = c};
}

constexpr DrawOp italic(bool on)
{
    return {.kind = K::Italic, .on = on};
}

constexpr DrawOp text(const char *s, int x, int y)
{
    return {.kind = K::Text, .x1 = x, .y1 = y, .text = s};
}

// The exponent 0, drawn as the small letter o and read as the digit.
constexpr DrawOp exponentZero(int x, int y)
{
    return {.kind = K::Text, .x1 = x, .y1 = y, .text = "o", .spoken = "0"};
}

constexpr DrawOp line(int x1, int y1, int x2, int y2)
{
    return {.kind = K::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
}

constexpr DrawOp ellipse(int x1, int y1, int x2, int y2)
{
    return {.kind = K::Ellipse, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
}

// Left edge of each column of node circles, the size of a circle and the
// rows' spacing: the circles touch one another within a column.
constexpr std::array<int, kNodeColumns> kColumnLeft = {0, 100, 250, 450};
constexpr int kNodeSize = 50;

// Where a node's text starts inside its circle.
constexpr int kTextTop = 17;
constexpr int kLabelledTextInset = 5;
constexpr int kBareValueInset = 15;
constexpr int kMinTextInset = 1;

constexpr DrawOp nodeCircle(int column, int row)
{
    const int left = kColumnLeft[static_cast<std::size_t>(column)];
    const int top = kNodeSize * row;
    return ellipse(left, top, left + kNodeSize, top + kNodeSize);
}

// Each twiddle label is the letter a, its exponent 7 px right and 11 px up,
// and the value 10 px right: a^0 = 1 on the first stage and on the second
// stage's rows 0 and 2, a^1 = 4 on the second stage's rows 1 and 3. A label
// stands 25 px above the start of the line from its butterfly's lower row.
// Each butterfly: the two crossing lines, the arrowhead on the line rising
// from the lower row (tip 3 px left of the crossing), the small circle on the
// crossing.
constexpr std::array kDiagram = {
    brush(CanvasColour::Window),
    italic(true),
    text("a", 150, 50),
    text("a", 150, 150),
    text("a", 300, 100),
    text("a", 300, 150),
    italic(false),
    exponentZero(157, 39),
    exponentZero(157, 139),
    exponentZero(307, 89),
    text("1", 307, 139),
    text("=1", 160, 50),
    text("=1", 160, 150),
    text("=1", 310, 100),
    text("=4", 310, 150),
    pen(CanvasColour::Black),
    brush(CanvasColour::White),
    // First stage, rows 0 and 1.
    line(150, 25, 250, 75),
    line(150, 75, 250, 25),
    line(185, 52, 197, 52),
    line(190, 60, 197, 52),
    ellipse(195, 45, 205, 55),
    // First stage, rows 2 and 3.
    line(150, 125, 250, 175),
    line(150, 175, 250, 125),
    line(185, 152, 197, 152),
    line(190, 160, 197, 152),
    ellipse(195, 145, 205, 155),
    // Second stage, rows 0 and 2.
    line(300, 25, 450, 125),
    line(300, 125, 450, 25),
    line(360, 78, 372, 78),
    line(367, 88, 372, 78),
    ellipse(370, 70, 380, 80),
    // Second stage, rows 1 and 3.
    line(300, 75, 450, 175),
    line(300, 175, 450, 75),
    line(360, 128, 372, 128),
    line(367, 138, 372, 128),
    ellipse(370, 120, 380, 130),
    // Node circles, column by column, top to bottom.
    nodeCircle(0, 0), nodeCircle(0, 1), nodeCircle(0, 2), nodeCircle(0, 3),
    nodeCircle(1, 0), nodeCircle(1, 1), nodeCircle(1, 2), nodeCircle(1, 3),
    nodeCircle(2, 0), nodeCircle(2, 1), nodeCircle(2, 2), nodeCircle(2, 3),
    nodeCircle(3, 0), nodeCircle(3, 1), nodeCircle(3, 2), nodeCircle(3, 3),
};

} // namespace

std::span<const DrawOp> butterflyDiagram()
{
    return kDiagram;
}

CanvasPoint nodeTextOrigin(int column, int row, bool labelled, int textWidth)
{
    if (column < 0 || column >= kNodeColumns || row < 0 || row >= kNodeRows)
        throw std::out_of_range("no such node in the diagram");
    const DrawOp circle = nodeCircle(column, row);
    // Centred where the inset would leave less room on the right than on
    // the left; the width is clamped so that no value can overflow.
    const int width = std::clamp(textWidth, 0, kNodeSize);
    const int inset = std::clamp((kNodeSize - width) / 2, kMinTextInset,
                                 labelled ? kLabelledTextInset : kBareValueInset);
    return {circle.x1 + inset, circle.y1 + kTextTop};
}

} // namespace orvel
