// Printing and PDF export of a manual document: a copy at the document's own
// size, laid out for the page at reading size (sizes given in screen pixels
// become points, the text without a size of its own is set at 11 pt), dark
// text on white paper whatever the screen's palette; the PDF written whole or
// not at all; and the name and folder proposed for the file.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace orvel::manual {

// Point size of the text that has no size of its own on paper.
inline constexpr double kPrintBodyPoints = 11.0;

// A file name any file system takes, from a document's title: the part
// before a colon (a subtitle follows it), without / \ : * ? " < > | or
// control characters, spaces run together, no dot or space at the end,
// ".pdf" added. `fallback` stands in for a title that leaves nothing, and
// "Документ" (translated) for a fallback that leaves nothing.
QString pdfFileName(const QString &title, const QString &fallback = QString());

// The folder proposed for saving: the user's documents folder when it
// exists, else the home folder.
QString saveFolder();

// The page layout of an exported PDF: A4, 15 mm margins.
QPageLayout pdfPageLayout();

// A copy of `doc` for paper, at the document's own size (the zoom undone),
// with `font` (its family) as the base font.
std::unique_ptr<QTextDocument> paperCopy(const QTextDocument *doc, const QFont &font);

// Lays `copy` out for the device's pages and paints them. False when the
// device could not be painted on or a page not begun.
bool printPages(QTextDocument *copy, QPagedPaintDevice *device);

// Writes `copy` as a PDF with `title` on `layout` to `path`, whole or not at
// all. An empty string on success, else why it failed.
QString writePdf(QTextDocument *copy, const QString &path, const QString &title, const QPageLayout &layout);

} // namespace orvel::manual
