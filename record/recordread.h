// The record read back from a report PDF (through Poppler), with the seal's
// check: what a teacher's tool uses. Apart from record/reportrecord.h so that
// the program, which only writes reports, does not link Poppler.
#pragma once

#include "record/reportrecord.h"

#include <QByteArray>
#include <QString>

namespace orvel::record {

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
