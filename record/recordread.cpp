/*
 * Takes a lab record out of a PDF and checks its seal as a separate second step. readReportRecord
 * passes the metadata status on, then needs both XMP properties, a record that decodes, and
 * agreement between the two about sealing. checkSeal works on that result and needs the same PDF
 * bytes with the key.
 */
#include "record/recordread.h"

#include "pdfmeta/pdfread.h"
#include "pdfmeta/pdfseal.h"

namespace orvel::record {

ReportRecord readReportRecord(const QByteArray &pdf)
{
    ReportRecord out;
    const pdfmeta::PdfMetadata meta = pdfmeta::readPdfMetadata(pdf);
    switch (meta.status) {
    case pdfmeta::PdfReadStatus::Ok:
        break;
    case pdfmeta::PdfReadStatus::NotPdf:
        out.status = ReportStatus::NotPdf;
        return out;
    case pdfmeta::PdfReadStatus::Encrypted:
        out.status = ReportStatus::Encrypted;
        return out;
    case pdfmeta::PdfReadStatus::TooLarge:
        out.status = ReportStatus::TooLarge;
        return out;
    case pdfmeta::PdfReadStatus::NoMetadata:
        out.status = ReportStatus::NoRecord;
        return out;
    }
    const QString ns = QLatin1String(kXmpNamespace);
    const std::optional<QString> json = pdfmeta::xmpProperty(meta.xmp, ns, QLatin1String(kRecordProperty));
    const std::optional<QString> seal = pdfmeta::xmpProperty(meta.xmp, ns, QLatin1String(kSealProperty));
    if (!json) {
        out.status = ReportStatus::NoRecord;
        return out;
    }
    DecodedRecord decoded = decodeRecord(json->toUtf8());
    if (!decoded.record || !seal) {
        out.status = ReportStatus::BadRecord;
        out.error = seal ? decoded.error : QStringLiteral("record: no seal property");
        return out;
    }
    out.seal = seal->toLatin1();
    // Refuses both contradictions: a record that says sealed beside the text "none", and an
    // unsealed one beside anything else.
    if (decoded.record->sealed == (out.seal == "none")) {
        out.status = ReportStatus::BadRecord;
        out.error = QStringLiteral("record: the seal property does not match the record");
        return out;
    }
    out.status = ReportStatus::Ok;
    out.record = std::move(*decoded.record);
    return out;
}

SealStatus checkSeal(const QByteArray &pdf, const ReportRecord &read, const QByteArray &key)
{
    // Must come first: a failed read leaves a default record with sealed false, which would
    // otherwise pass for Unsealed.
    if (read.status != ReportStatus::Ok)
        return SealStatus::Broken;
    if (!read.record.sealed)
        return SealStatus::Unsealed;
    return pdfmeta::sealHolds(pdf, read.seal, key) ? SealStatus::Holds : SealStatus::Broken;
}

} // namespace orvel::record
