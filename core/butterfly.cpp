#include "butterfly.h"

#include <array>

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

constexpr DrawOp line(int x1, int y1, int x2, int y2)
{
    return {.kind = K::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
}

constexpr DrawOp ellipse(int x1, int y1, int x2, int y2)
{
    return {.kind = K::Ellipse, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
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
    text("o", 157, 39),
    text("o", 157, 139),
    text("o", 307, 89),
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
    ellipse(0, 0, 50, 50),
    ellipse(0, 50, 50, 100),
    ellipse(0, 100, 50, 150),
    ellipse(0, 150, 50, 200),
    ellipse(100, 0, 150, 50),
    ellipse(100, 50, 150, 100),
    ellipse(100, 100, 150, 150),
    ellipse(100, 150, 150, 200),
    ellipse(250, 0, 300, 50),
    ellipse(250, 50, 300, 100),
    ellipse(250, 100, 300, 150),
    ellipse(250, 150, 300, 200),
    ellipse(450, 0, 500, 50),
    ellipse(450, 50, 500, 100),
    ellipse(450, 100, 500, 150),
    ellipse(450, 150, 500, 200),
};

} // namespace

std::span<const DrawOp> butterflyDiagram()
{
    return kDiagram;
}

} // namespace orvel
