// The butterfly diagram of the 4-point fast transform as a fixed list of
// drawing operations on a 520 x 200 canvas: the twiddle labels, the four
// butterflies (two crossing lines, an arrowhead and a small circle each) and
// the sixteen node circles, which come last and are filled white so that
// they cover any values written into the nodes before. The diagram stays
// within x = 0..500, y = 0..200.
#pragma once

#include <cstdint>
#include <span>

namespace orvel {

enum class CanvasColour : std::uint8_t {
    Window, // the system window colour
    White,
    Black,
};

struct DrawOp {
    enum class Kind : std::uint8_t {
        BrushColour, // colour := the brush colour (texts' background, fill of circles)
        PenColour,   // colour := the pen colour (lines, outlines)
        Italic,      // font style := italic when `on`, regular otherwise
        Text,        // `text` with its top-left corner at (x1, y1)
        Line,        // move to (x1, y1), line to (x2, y2)
        Ellipse,     // ellipse inside (x1, y1)-(x2, y2), outlined with the pen, filled with the brush
    };

    Kind kind;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    const char *text = nullptr;
    // How `text` reads aloud where that differs from what is drawn: the
    // exponent 0 is drawn as a small letter o.
    const char *spoken = nullptr;
    CanvasColour colour = CanvasColour::Black;
    bool on = false;
};

// The whole diagram, in drawing order. It leaves the canvas with the regular
// style, a black pen and a white brush.
std::span<const DrawOp> butterflyDiagram();

// The diagram's nodes: four columns, left to right, of four rows each, top to
// bottom; the circle of node (column, row) is a 50 px square's inscribed
// circle.
constexpr int kNodeColumns = 4;
constexpr int kNodeRows = 4;

struct CanvasPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint &) const = default;
};

// Top-left corner of a text written into node (column, row), placed from the
// same constants as the node circles: 17 px below the circle's top, 5 px in
// from its left for a labelled text ("S(0)=4") and 15 px for a bare value,
// which is shorter. A text `textWidth` px wide that would come too close to
// the circle's right side from there ("S*(1)=11") is centred instead, so
// that it clears the outline on both sides; it starts at least 1 px in.
// Throws std::out_of_range for a node outside the diagram.
CanvasPoint nodeTextOrigin(int column, int row, bool labelled, int textWidth = 0);

} // namespace orvel
