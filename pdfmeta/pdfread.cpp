/*
 * Checks the size and the leading "%PDF-" before the bytes reach Poppler, then turns the outcome
 * into a status. NotPdf is the starting value, so a wrong beginning and a failed load both report
 * it.
 */
#include "pdfmeta/pdfread.h"

#include <poppler-qt6.h>

#include <memory>

namespace orvel::pdfmeta {

PdfMetadata readPdfMetadata(const QByteArray &pdf)
{
    PdfMetadata out;
    if (pdf.size() > kMaxPdfBytes) {
        out.status = PdfReadStatus::TooLarge;
        return out;
    }
    if (!pdf.startsWith("%PDF-"))
        return out;
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc)
        return out;
    if (doc->isLocked()) {
        out.status = PdfReadStatus::Encrypted;
        return out;
    }
    out.xmp = doc->metadata();
    out.status = out.xmp.isEmpty() ? PdfReadStatus::NoMetadata : PdfReadStatus::Ok;
    return out;
}

} // namespace orvel::pdfmeta
