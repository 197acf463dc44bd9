// Zoom of the manual's documents: the steps the window moves through, and
// the scaling of a document's explicit font and picture sizes, always from
// the sizes it had as loaded so that repeated zooming never drifts.
#pragma once

#include <QFont>

#include <vector>

class QTextDocument;
class QTextEdit;

namespace orvel::manual {

// Zoom limits and steps, in percent of the document's own size.
inline constexpr int kZoomMin = 50;
inline constexpr int kZoomMax = 300;
const std::vector<int> &zoomSteps();

// The step after `percent` towards larger (direction > 0) or smaller
// (direction < 0) sizes; `percent` itself, held to the limits, at either
// end or for direction 0. A percent between steps goes to the nearest step
// that way.
int nextZoomStep(int percent, int direction);

// Scales every explicit font and picture size of the document to factor
// times its size as loaded.
void scaleDocument(QTextDocument *doc, double factor);

// `font` with its point or pixel size times factor.
QFont scaledFont(QFont font, double factor);

// The character at the top of what `view` shows.
int topOfView(const QTextEdit *view);
// Scrolls `view` so that character `position` is at its top.
void scrollViewTo(QTextEdit *view, int position);
// Sets `view`'s document at `factor` of its own size with `font` as the
// base; `keepPlace`: the same text stays at the top of the view, and a
// match of the search in view stays in view.
void rescaleView(QTextEdit *view, const QFont &font, double factor, bool keepPlace);

} // namespace orvel::manual
