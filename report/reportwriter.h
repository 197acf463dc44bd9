// Turns the lab report into a PDF: the HTML from the core laid out on A4
// pages in the program's serif face, with page numbers, the graphs of the
// convolutions and the full matrices drawn as vector figures; and writes the
// PDF to a file, reporting a failure in the interface's language.
#pragma once

#include "record/recordjson.h"
#include "report/labreport.h"

#include <QByteArray>
#include <QFont>
#include <QString>

namespace orvel::ui {

struct RenderedReport {
    QByteArray pdf;
    int pages = 0;
    int graphs = 0;   // graphs drawn as figures
    int matrices = 0; // full matrices drawn as figures
};

// Lays the report out and draws it, dark on white whatever the application's
// palette. The PDF's title names the student; so does its XMP metadata, as
// the author (the writer has no author field of its own). The report's own
// words, the PDF's title and the page numbers are in header.language.
// With `saved`, the record's saved form goes into the XMP metadata too
// (see record/reportrecord.h).
RenderedReport renderReportPdf(const orvel::LabRecord &record, const orvel::ReportHeader &header,
                               const orvel::record::RecordDocument *saved = nullptr);

// The report's serif face at its body size.
QFont reportFont();

// The text without the characters the report cannot print in `font`:
// symbols (emoji, their variation selectors and joiners) the face itself
// lacks, and anything no installed face has. Letters of other scripts that a
// fallback face prints stay.
QString printableText(const QString &text, const QFont &font);

// Writes the bytes to path, replacing a regular file only once the new one is
// completely written. Returns an empty string on success, otherwise the
// reason, ready for the student (Russian, or its translation when one is
// installed).
QString writeReportFile(const QString &path, const QByteArray &bytes);

} // namespace orvel::ui
