#include "widgets/imagecanvas.h"

#include "widgets/contrast.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Past this many kept operations the drawing so far is frozen into an image.
constexpr qsizetype kMaxOps = 4096;
// The ratio at which a frozen drawing is kept at least.
constexpr qreal kFrozenRatio = 2;

// Texts kept for the text equivalent at most.
constexpr qsizetype kMaxTexts = 1000;

// Antialiased glyphs may reach a little beyond their background box.
constexpr int kGlyphSpill = 3;

bool opaque(const QColor &c)
{
    return c.alpha() == 255;
}

// Whether every pixel of `r` lies inside the ellipse drawn in `box` (with
// a pixel to spare, so that rounding of the outline cannot matter).
bool ellipseCovers(const QRect &box, const QRect &r)
{
    const double rx = (box.width() - 1) / 2.0 - 1;
    const double ry = (box.height() - 1) / 2.0 - 1;
    if (rx <= 0 || ry <= 0)
        return false;
    const double cx = box.left() + (box.width() - 1) / 2.0;
    const double cy = box.top() + (box.height() - 1) / 2.0;
    for (const int x : {r.left(), r.right()})
        for (const int y : {r.top(), r.bottom()}) {
            const double dx = (x - cx) / rx;
            const double dy = (y - cy) / ry;
            if (dx * dx + dy * dy > 1)
                return false;
        }
    return true;
}

} // namespace

bool ImageCanvas::Op::operator==(const Op &o) const
{
    return kind == o.kind && rect == o.rect && from == o.from && to == o.to && brush == o.brush && pen == o.pen
        && ink == o.ink && text == o.text && font == o.font;
}

ImageCanvas::ImageCanvas(QWidget *parent) : QWidget(parent), image_(kWidth, kHeight, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    // Liberation Sans stands in where "MS Sans Serif" is missing; the size is
    // in points, measured at the picture's own resolution (96 dpi).
    font_.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSize(8);
    font_.setItalic(false);
    font_.setBold(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageCanvas::fillRect(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    Op op{Op::Fill, QRect(x1, y1, x2 - x1, y2 - y1), {}, {}, brush_, {}, {}, {}, {}, 0};
    record(op);
}

void ImageCanvas::textOut(int x, int y, const QString &text, const QString &spoken)
{
    // The background box is the text's advance wide and a full line high,
    // measured on the logical picture whatever the screen's ratio.
    const QFontMetrics fm(font_, &image_);
    QColor ink = palette().color(QPalette::WindowText);
    if (opaque(brush_) && orvel::ui::contrastRatio(ink, brush_) < orvel::ui::kTextContrast)
        ink = orvel::ui::contrastRatio(Qt::black, brush_) >= orvel::ui::contrastRatio(Qt::white, brush_)
                  ? QColor(Qt::black)
                  : QColor(Qt::white);
    Op op{Op::Write, QRect(x, y, fm.horizontalAdvance(text), fm.height()), {}, {}, brush_, {}, ink, font_, text,
          fm.ascent()};
    record(op);
    // record() has just appended this text last.
    if (!spoken.isEmpty() && !texts_.isEmpty())
        texts_.last().spoken = spoken;
}

int ImageCanvas::textWidth(const QString &text) const
{
    return QFontMetrics(font_, &image_).horizontalAdvance(text);
}

void ImageCanvas::lineTo(int x, int y)
{
    QColor pen = pen_;
    const QColor ground = palette().color(QPalette::Base);
    if (orvel::ui::contrastRatio(pen, ground) < orvel::ui::kGraphicsContrast)
        pen = orvel::ui::readableOn(palette().color(QPalette::WindowText), ground, orvel::ui::kGraphicsContrast);
    Op op{Op::Line, {}, penPos_, QPoint(x, y), {}, pen, {}, {}, {}, 0};
    penPos_ = QPoint(x, y);
    record(op);
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    Op op{Op::Ellipse, QRect(x1, y1, x2 - x1, y2 - y1), {}, {}, brush_, pen_, {}, {}, {}, 0};
    record(op);
}

void ImageCanvas::paint(QPainter &p, const Op &op)
{
    // A cosmetic pen is one device pixel wide at any ratio; at ratio 1 it
    // sets exactly the pixels of a 1 px pen.
    QPen thin(op.pen, 0, Qt::SolidLine);
    thin.setCosmetic(true);
    switch (op.kind) {
    case Op::Fill:
        p.fillRect(op.rect, op.brush);
        break;
    case Op::Write: {
        p.fillRect(op.rect, op.brush);
        p.setFont(op.font);
        p.setPen(op.ink);
        p.setBackgroundMode(Qt::TransparentMode);
        p.drawText(QPoint(op.rect.left(), op.rect.top() + op.ascent), op.text);
        break;
    }
    case Op::Line:
        p.setPen(thin);
        p.drawLine(op.from, op.to);
        break;
    case Op::Ellipse:
        p.setPen(thin);
        p.setBrush(op.brush);
        // With a 1 px pen Qt draws the outline of a w x h rectangle over
        // w + 1 by h + 1 pixels; one less keeps the outline inside x1..x2-1,
        // y1..y2-1.
        p.drawEllipse(QRect(op.rect.left(), op.rect.top(), op.rect.width() - 1, op.rect.height() - 1));
        break;
    }
}

void ImageCanvas::record(const Op &op)
{
    {
        QPainter p(&image_);
        paint(p, op);
    }
    if (!shown_.isNull()) {
        QPainter p(&shown_);
        paint(p, op);
    }

    // Keep only the drawing that still shows: an operation painted over
    // entirely by this one, or repeated by it exactly, is dropped.
    const auto bounds = [](const Op &o) {
        switch (o.kind) {
        case Op::Line:
            return QRect(QPoint(std::min(o.from.x(), o.to.x()), std::min(o.from.y(), o.to.y())),
                         QPoint(std::max(o.from.x(), o.to.x()), std::max(o.from.y(), o.to.y())));
        case Op::Write:
            return o.rect.adjusted(-kGlyphSpill, -kGlyphSpill, kGlyphSpill, kGlyphSpill);
        default:
            return o.rect;
        }
    };
    const auto covers = [&op](const QRect &r) {
        switch (op.kind) {
        case Op::Fill:
        case Op::Write:
            return opaque(op.brush) && op.rect.contains(r);
        case Op::Ellipse:
            return opaque(op.brush) && opaque(op.pen) && ellipseCovers(op.rect, r);
        case Op::Line:
            break;
        }
        return false;
    };
    // Repeating is exact only for operations without antialiased edges.
    const bool repeatable = op.kind != Op::Write && (!op.brush.isValid() || opaque(op.brush))
                            && (!op.pen.isValid() || opaque(op.pen));
    ops_.removeIf([&](const Op &old) { return covers(bounds(old)) || (repeatable && old == op); });
    ops_.append(op);
    if (ops_.size() > kMaxOps) {
        base_ = render(std::max(kFrozenRatio, shown_.isNull() ? qreal(1) : shown_.devicePixelRatio()));
        ops_.clear();
    }

    forgetCoveredTexts(op);
    if (op.kind == Op::Write) {
        texts_.removeIf([&op](const Text &t) { return t.box.topLeft() == op.rect.topLeft(); });
        texts_.append({op.rect, op.text, {}});
        // A picture crowded with more texts than this says nothing more by
        // listing them all; the oldest go.
        if (texts_.size() > kMaxTexts)
            texts_.remove(0, texts_.size() - kMaxTexts);
    }
    textsChanged();
    updateShown(op);
}

void ImageCanvas::forgetCoveredTexts(const Op &op)
{
    texts_.removeIf([&op](const Text &t) {
        switch (op.kind) {
        case Op::Fill:
        case Op::Write:
            return op.rect.contains(t.box);
        case Op::Ellipse:
            return ellipseCovers(op.rect, t.box);
        case Op::Line:
            break;
        }
        return false;
    });
}

void ImageCanvas::textsChanged()
{
    // A handler draws many texts in a row; the description is brought up to
    // date once it is done, when control is back in the event loop.
    if (descriptionPending_)
        return;
    descriptionPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            descriptionPending_ = false;
            const QString equivalent = textEquivalent();
            if (equivalent != accessibleDescription())
                setAccessibleDescription(equivalent);
        },
        Qt::QueuedConnection);
}

void ImageCanvas::updateShown(const Op &op)
{
    const QRect dirty = op.kind == Op::Line ? QRect(op.from, op.to).normalized().adjusted(-1, -1, 1, 1)
                                      : op.rect.adjusted(-kGlyphSpill, -kGlyphSpill, kGlyphSpill, kGlyphSpill);
    update(dirty);
}

QImage ImageCanvas::render(qreal ratio) const
{
    const QSize size(qCeil(kWidth * ratio), qCeil(kHeight * ratio));
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    out.setDevicePixelRatio(ratio);
    QPainter p(&out);
    if (!base_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, kWidth, kHeight), base_);
    }
    for (const Op &op : ops_) {
        p.save();
        paint(p, op);
        p.restore();
    }
    return out;
}

QImage ImageCanvas::shown() const
{
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(ratio, qreal(1)))
        return image_;
    if (!shown_.isNull() && qFuzzyCompare(shown_.devicePixelRatio(), ratio))
        return shown_;
    return render(ratio);
}

QString ImageCanvas::textEquivalent() const
{
    // Runs: pieces touching on one line, left to right.
    struct Run {
        QRect box;
        int baseTop;
        int baseHeight;
        QString text;
    };
    QList<Text> pieces = texts_;
    std::stable_sort(pieces.begin(), pieces.end(), [](const Text &a, const Text &b) {
        return a.box.left() != b.box.left() ? a.box.left() < b.box.left() : a.box.top() < b.box.top();
    });
    QList<Run> runs;
    for (const Text &piece : pieces) {
        const QString said = piece.spoken.isEmpty() ? piece.text : piece.spoken;
        if (said.trimmed().isEmpty())
            continue;
        Run *joined = nullptr;
        for (Run &run : runs) {
            const bool touches = piece.box.left() >= run.box.left() && piece.box.left() <= run.box.right() + 3;
            const bool level = piece.box.top() <= run.box.bottom() && piece.box.bottom() >= run.box.top();
            if (touches && level) {
                joined = &run;
                break;
            }
        }
        if (!joined) {
            runs.append({piece.box, piece.box.top(), piece.box.height(), said});
            continue;
        }
        const bool raised = piece.box.top() < joined->baseTop - joined->baseHeight / 3;
        joined->text += (raised ? QStringLiteral("^") : QString()) + said;
        joined->box |= piece.box;
    }

    // Columns: runs whose left-to-right spans overlap or nearly touch.
    std::stable_sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.box.left() < b.box.left(); });
    QStringList lines;
    QList<Run> column;
    int columnRight = 0;
    const auto flush = [&] {
        if (column.isEmpty())
            return;
        std::stable_sort(column.begin(), column.end(), [](const Run &a, const Run &b) { return a.box.top() < b.box.top(); });
        QStringList texts;
        for (const Run &run : column)
            texts << run.text;
        lines << texts.join(QStringLiteral(", "));
        column.clear();
    };
    for (const Run &run : runs) {
        if (!column.isEmpty() && run.box.left() > columnRight + 4)
            flush();
        columnRight = column.isEmpty() ? run.box.right() : std::max(columnRight, run.box.right());
        column.append(run);
    }
    flush();
    return lines.join(QLatin1Char('\n'));
}

void ImageCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(ratio, qreal(1))) {
        p.drawImage(0, 0, image_);
    } else {
        // Rendered afresh whenever the ratio differs from the last rendering
        // (another screen, another scale).
        if (shown_.isNull() || !qFuzzyCompare(shown_.devicePixelRatio(), ratio))
            shown_ = render(ratio);
        p.drawImage(QPointF(0, 0), shown_);
    }
    // The widget may be larger than the picture; the rest stays in the
    // window colour.
    if (width() > kWidth)
        p.fillRect(QRect(kWidth, 0, width() - kWidth, height()), palette().color(QPalette::Window));
    if (height() > kHeight)
        p.fillRect(QRect(0, kHeight, kWidth, height() - kHeight), palette().color(QPalette::Window));
}

bool ImageCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal) {
        shown_ = QImage();
        update();
    }
    return QWidget::event(event);
}
