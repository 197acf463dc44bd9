/*
 * Turns a manual document into pages on any paged paint device, a PDF among them. paperCopy clones
 * the document, undoes the zoom and recolours it for white paper; printPages lays that copy out
 * for the device and paints it page by page; writePdf runs printPages inside a whole-file save.
 * The copy has to come from paperCopy, because printPages itself neither converts pixel sizes nor
 * changes colours stored in the text.
 */
#include "manual/manualprint.h"

#include "manual/manualzoom.h"
#include "widgets/contrast.h"
#include "files/safefile.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <vector>

namespace orvel::manual {

namespace {

// A CSS pixel is 1/96 inch, a point 1/72.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// Ink on paper at the contrast of the guidelines' enhanced level: a link
// coloured for a dark screen comes out dark blue, not pale.
constexpr double kPaperContrast = 7.0;

bool isDark(const QColor &c)
{
    return orvel::ui::relativeLuminance(c) < 0.5;
}

// Ink and ground for white paper: inks too light for it darkened, dark
// grounds (from a dark screen palette or a dark document) taken away, and
// sizes given in screen pixels turned into points.
void makePaperFormats(QTextDocument *doc)
{
    struct Change {
        int from;
        int to;
        QTextCharFormat format;
    };
    // Changes are collected first and applied after the walk: setting a character format can split
    // or merge fragments, which would upset the iterator going through them.
    std::vector<Change> changes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        if (blockFormat.hasProperty(QTextFormat::BackgroundBrush) && isDark(blockFormat.background().color())) {
            blockFormat.clearBackground();
            // setBlockFormat replaces the whole format, so it gets the block's own format less the
            // background; alignment and indents survive.
            QTextCursor(block).setBlockFormat(blockFormat);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            bool changed = false;
            // A pixel size is taken in device dots, so at the PDF's 300 dpi a 16-pixel font would
            // be tiny; as points it becomes 16 * 0.75 = 12. A size of zero or less is simply
            // dropped.
            if (format.hasProperty(QTextFormat::FontPixelSize)) {
                const int pixels = format.intProperty(QTextFormat::FontPixelSize);
                format.clearProperty(QTextFormat::FontPixelSize);
                if (pixels > 0)
                    format.setFontPointSize(pixels * kPointsPerPixel);
                changed = true;
            }
            // Text without a brush of its own is left alone here: it takes the black of
            // paperPalette when painted.
            if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
                const QColor ink = format.foreground().color();
                const QColor readable = orvel::ui::readableOn(ink, Qt::white, kPaperContrast);
                if (readable != ink) {
                    format.setForeground(readable);
                    changed = true;
                }
            }
            if (format.hasProperty(QTextFormat::BackgroundBrush) && isDark(format.background().color())) {
                format.clearBackground();
                changed = true;
            }
            if (changed)
                changes.push_back({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    // Setting formats moves no text, so the recorded positions stay valid throughout. The edit
    // block lets the layout react once, not after each change.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const Change &c : changes) {
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(c.format);
    }
    cursor.endEditBlock();

    // Tables are frames too and frames nest, so a stack carries the walk down to any depth.
    std::vector<QTextFrame *> frames{doc->rootFrame()};
    while (!frames.empty()) {
        QTextFrame *frame = frames.back();
        frames.pop_back();
        QTextFrameFormat format = frame->frameFormat();
        if (format.hasProperty(QTextFormat::BackgroundBrush) && isDark(format.background().color())) {
            format.clearBackground();
            frame->setFrameFormat(format);
        }
        for (QTextFrame *child : frame->childFrames())
            frames.push_back(child);
    }
}

QPalette paperPalette()
{
    QPalette palette;
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::black);
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x00, 0x33, 0x99));
    palette.setColor(QPalette::LinkVisited, QColor(0x55, 0x1a, 0x8b));
    return palette;
}

// Characters no file system (or one of the common ones) takes in a name.
bool unsafeInName(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control
           || c.category() == QChar::Other_Format || c.isSurrogate() || QStringView(u"/\\:*?\"<>|").contains(c);
}

} // namespace

QString pdfFileName(const QString &title, const QString &fallback)
{
    // Without a colon indexOf gives -1, and left(-1) is the whole text; "Notes: part 2" gives
    // "Notes". A title that begins with a colon leaves nothing, and the fallback is tried.
    // Forbidden characters become spaces, so "a/b" ends as "a b" and not "ab".
    auto clean = [](const QString &text) {
        QString name;
        for (const QChar c : text.left(text.indexOf(QLatin1Char(':'))))
            name += unsafeInName(c) || c.isSpace() ? QChar(u' ') : c;
        name = name.simplified();
        // A loop, because removing a dot can uncover a space or another dot, as in "Notes . .".
        while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        // Long titles stay well within the 255 bytes a name may have.
        if (name.size() > 80)
            name = name.left(80).trimmed();
        // Each of the 80 characters takes at most 3 bytes in UTF-8, so 240 bytes and 4 for the
        // extension fit. Surrogates were blanked above, so the cut cannot split a pair.
        return name;
    };
    QString name = clean(title);
    if (name.isEmpty())
        name = clean(fallback);
    if (name.isEmpty())
        name = QCoreApplication::translate("ManualPrint", "Документ");
    return name + QStringLiteral(".pdf");
}

QString saveFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The empty test comes first: an empty path would mean the current directory to QDir, and that
    // exists.
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

QPageLayout pdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> paperCopy(const QTextDocument *doc, const QFont &font)
{
    // The copy asks its source for pictures, so printing reads no more than
    // the pane itself does.
    std::unique_ptr<QTextDocument> copy(doc->clone(const_cast<QTextDocument *>(doc)));
    // Has to come before makePaperFormats: pixel sizes still enlarged by the screen's zoom would
    // otherwise be turned into enlarged point sizes.
    scaleDocument(copy.get(), 1.0);
    makePaperFormats(copy.get());
    // Only the family is taken over, so the font size used on screen does not reach the paper.
    QFont body(font.family());
    body.setPointSizeF(kPrintBodyPoints);
    copy->setDefaultFont(body);
    return copy;
}

bool printPages(QTextDocument *copy, QPagedPaintDevice *device)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    QAbstractTextDocumentLayout *layout = copy->documentLayout();
    // Set before the page size and the page count, so that lines are broken with the device's own
    // font metrics.
    layout->setPaintDevice(device);
    const QSizeF page(device->width(), device->height());
    copy->setPageSize(page);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = paperPalette();
    const int count = copy->pageCount();
    for (int i = 0; i < count; ++i) {
        // The device already stands on its first page; a new one is begun only from the second on.
        if (i > 0 && !device->newPage()) {
            painter.end();
            return false;
        }
        // Each page is a window on one tall layout: with pages 3000 dots high, page index 2 is
        // shifted up by 6000 and clipped to 6000 to 9000. Save and restore keep the shifts from
        // adding up.
        painter.save();
        painter.fillRect(QRectF(QPointF(0, 0), page), Qt::white);
        painter.translate(0, -page.height() * i);
        context.clip = QRectF(0, page.height() * i, page.width(), page.height());
        painter.setClipRect(context.clip);
        layout->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

QString writePdf(QTextDocument *copy, const QString &path, const QString &title, const QPageLayout &layout)
{
    return orvel::ui::saveWhole(path, [&](QIODevice *out) {
        QPdfWriter writer(out);
        writer.setPageLayout(layout);
        // Set before printPages reads the device's width: at 300 dpi the 180 mm between the
        // margins of pdfPageLayout are about 2126 dots.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("OrvelProject"));
        writer.setTitle(title);
        return printPages(copy, &writer);
    });
}

} // namespace orvel::manual
