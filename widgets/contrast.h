// Contrast of colours as the Web Content Accessibility Guidelines measure it
// (relative luminance of sRGB colours), and the nearest readable colour.
#pragma once

#include <QColor>

namespace orvel::ui {

// Relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const QColor &c);

// Contrast ratio of two colours, from 1 (equal) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// Normal text needs 4.5:1 with its ground; lines and other graphics 3:1.
constexpr double kTextContrast = 4.5;
constexpr double kGraphicsContrast = 3.0;

// `ink` itself when it reaches `minimum` against `ground`; otherwise `ink`
// mixed towards black or white (whichever side can reach it), just far
// enough to reach `minimum`, so that the hue stays recognisable.
QColor readableOn(const QColor &ink, const QColor &ground, double minimum = kTextContrast);

} // namespace orvel::ui
