/*
 * Scales a document's explicit sizes and a view's font, and picks the zoom step to go to. The
 * sizes a document was loaded with are stored as extra properties in its own character formats on
 * the first scaling, and later scalings start from those. Rescaling a view ties the parts
 * together: it notes the place, changes the font, then the document, and scrolls back last,
 * because positions on screen are only right once all sizes are final.
 */
#include "manual/manualzoom.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvel::manual {

namespace {

// Sizes a document had as loaded, kept in its own formats so that every zoom
// is computed from them and repeated zooming never drifts.
constexpr int kBasePointSize = QTextFormat::UserProperty + 0x4d31;
constexpr int kBasePixelSize = QTextFormat::UserProperty + 0x4d32;
constexpr int kBaseImageWidth = QTextFormat::UserProperty + 0x4d33;
constexpr int kBaseImageHeight = QTextFormat::UserProperty + 0x4d34;

} // namespace

void scaleDocument(QTextDocument *doc, double factor)
{
    struct Change {
        int from;
        int to;
        QTextCharFormat format;
    };
    // Collected first and applied after the walk, because merging a format can split or join
    // fragments and so upset the iterators.
    std::vector<Change> changes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat current = fragment.charFormat();
            QTextCharFormat change;
            bool any = false;
            if (current.hasProperty(kBasePointSize) || current.hasProperty(QTextFormat::FontPointSize)) {
                // The stored base wins over the current size, which may already be zoomed: 12
                // points shown at 18 for 150 percent goes to 24 at 200 percent, not to 36.
                const double base = current.hasProperty(kBasePointSize) ? current.doubleProperty(kBasePointSize)
                                                                        : current.doubleProperty(QTextFormat::FontPointSize);
                if (base > 0) {
                    change.setProperty(kBasePointSize, base);
                    change.setProperty(QTextFormat::FontPointSize, base * factor);
                    any = true;
                }
            }
            if (current.hasProperty(kBasePixelSize) || current.hasProperty(QTextFormat::FontPixelSize)) {
                const int base = current.hasProperty(kBasePixelSize) ? current.intProperty(kBasePixelSize)
                                                                     : current.intProperty(QTextFormat::FontPixelSize);
                if (base > 0) {
                    change.setProperty(kBasePixelSize, base);
                    // Pixel sizes are whole numbers, so the result is rounded, 14 at 1.25 giving
                    // 17.5 and then 18, and held to at least 1, since a font cannot have 0 pixels.
                    change.setProperty(QTextFormat::FontPixelSize, std::max(1, int(std::lround(base * factor))));
                    any = true;
                }
            }
            if (current.isImageFormat()) {
                // Width and height are handled apart, so a picture that states only one of them
                // gets no invented value for the other.
                for (const auto &[baseKey, key] : {std::pair{kBaseImageWidth, int(QTextFormat::ImageWidth)},
                                                  std::pair{kBaseImageHeight, int(QTextFormat::ImageHeight)}}) {
                    if (!current.hasProperty(baseKey) && !current.hasProperty(key))
                        continue;
                    const double base = current.hasProperty(baseKey) ? current.doubleProperty(baseKey)
                                                                     : current.doubleProperty(key);
                    if (base > 0) {
                        change.setProperty(baseKey, base);
                        change.setProperty(key, base * factor);
                        any = true;
                    }
                }
            }
            if (any)
                changes.push_back({fragment.position(), fragment.position() + fragment.length(), change});
        }
    }
    if (changes.empty())
        return;
    QTextCursor cursor(doc);
    // One edit block makes all the changes a single undo step.
    cursor.beginEditBlock();
    for (const Change &c : changes) {
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(c.format);
    }
    cursor.endEditBlock();
}

QFont scaledFont(QFont font, double factor)
{
    // A font set in pixels reports a point size of -1, and the reverse, so just one branch
    // applies. No base is remembered here: pass the unscaled font each time.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    return font;
}

const std::vector<int> &zoomSteps()
{
    static const std::vector<int> steps{50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
    return steps;
}

int nextZoomStep(int percent, int direction)
{
    const int held = std::clamp(percent, kZoomMin, kZoomMax);
    const auto &steps = zoomSteps();
    if (direction > 0) {
        // First step strictly above: 100 and 105 both go to 110. At 300 there is none and the
        // value stays.
        const auto it = std::upper_bound(steps.begin(), steps.end(), held);
        return it == steps.end() ? held : *it;
    }
    if (direction < 0) {
        // First step not below, then one back: 105 finds 110 and gives 100, while 100 finds itself
        // and gives 90.
        const auto it = std::lower_bound(steps.begin(), steps.end(), held);
        return it == steps.begin() ? held : *std::prev(it);
    }
    return held;
}

int topOfView(const QTextEdit *view)
{
    return view->cursorForPosition(QPoint(2, 2)).position();
}

void scrollViewTo(QTextEdit *view, int position)
{
    QTextCursor cursor(view->document());
    // The character count includes the closing paragraph separator, so the last position a cursor
    // can take is one less.
    cursor.setPosition(std::clamp(position, 0, std::max(0, view->document()->characterCount() - 1)));
    QScrollBar *bar = view->verticalScrollBar();
    // The cursor rectangle is relative to the viewport, so its top is the distance still to
    // scroll, negative when the text lies above.
    bar->setValue(bar->value() + view->cursorRect(cursor).top());
}

void rescaleView(QTextEdit *view, const QFont &font, double factor, bool keepPlace)
{
    const int top = keepPlace ? topOfView(view) : -1;
    // Asked before anything is resized: only a selection that is visible now is brought back into
    // view at the end.
    const bool matchInView = keepPlace && view->textCursor().hasSelection()
                             && view->viewport()->rect().intersects(view->cursorRect());
    view->setFont(scaledFont(font, factor));
    scaleDocument(view->document(), factor);
    if (top > 0)
        scrollViewTo(view, top);
    if (matchInView)
        view->ensureCursorVisible();
}

} // namespace orvel::manual
