// A PDF's XMP packet read back through Poppler (never by hand). Apart from
// pdfmeta/xmp.h: only what reads PDFs links Poppler.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvel::pdfmeta {

enum class PdfReadStatus { Ok, NotPdf, Encrypted, TooLarge, NoMetadata };

struct PdfMetadata {
    PdfReadStatus status = PdfReadStatus::NotPdf;
    QString xmp; // the document's XMP packet as Poppler returns it
};

// Largest PDF read for its metadata.
inline constexpr qsizetype kMaxPdfBytes = 64 * 1024 * 1024;

// The XMP packet of a PDF held in memory.
PdfMetadata readPdfMetadata(const QByteArray &pdf);

} // namespace orvel::pdfmeta
