// The record inside a report PDF: the private XMP properties that carry it
// (the record's JSON and its seal), and reading them back from a PDF with
// the seal's check. The program writes reports through these; a teacher's
// tool reads them through the same functions.
#pragma once

#include "pdfmeta/xmp.h"
#include "record/recordjson.h"

#include <QByteArray>
#include <QString>

namespace orvel::record {

// The XMP namespace and prefix of the record's properties.
inline constexpr const char *kXmpNamespace = "urn:x-orvelproject:lab-record:1/";
inline constexpr const char *kXmpPrefix = "orvel";

// The properties to put into the report's XMP: the record, and the seal's
// placeholder (sealed records) or "none". A sealed report must then be
// sealed with pdfmeta::applySeal under the class key.
void addRecordProperties(pdfmeta::XmpContent &xmp, const RecordDocument &doc);

enum class ReportStatus {
    Ok,
    NotPdf,     // not a PDF, or one Poppler cannot open
    Encrypted,
    TooLarge,
    NoRecord,   // a PDF without a record: not made by this program, or by an older one
    BadRecord,  // a record that its strict reading refuses
};

struct ReportRecord {
    ReportStatus status = ReportStatus::NotPdf;
    RecordDocument record; // when Ok
    QByteArray seal;       // the seal's text in the file; "none" when unsealed
    QString error;         // why a record was refused
};

ReportRecord readReportRecord(const QByteArray &pdf);

enum class SealStatus {
    Holds,    // sealed under this key, and not changed since
    Broken,   // sealed, but not under this key or changed since
    Unsealed, // the record says it carries no seal
};

// The seal of a report read by readReportRecord (status Ok).
SealStatus checkSeal(const QByteArray &pdf, const ReportRecord &read, const QByteArray &key);

} // namespace orvel::record
