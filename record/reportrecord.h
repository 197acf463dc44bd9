// The record inside a report PDF: the private XMP properties that carry it
// (the record's JSON and its seal). The program writes reports through
// these; a teacher's tool reads them back through record/recordread.h, which
// alone needs Poppler.
#pragma once

#include "pdfmeta/xmp.h"
#include "record/recordjson.h"

#include <QByteArray>
#include <QString>

namespace orvel::record {

// The XMP namespace and prefix of the record's properties.
inline constexpr const char *kXmpNamespace = "urn:x-orvelproject:lab-record:1/";
inline constexpr const char *kXmpPrefix = "orvel";
// The names of the two properties: the record's JSON and its seal.
inline constexpr const char *kRecordProperty = "record";
inline constexpr const char *kSealProperty = "seal";

// The properties to put into the report's XMP: the record, and the seal's
// placeholder (sealed records) or "none". A sealed report must then be
// sealed with pdfmeta::applySeal under the class key.
void addRecordProperties(pdfmeta::XmpContent &xmp, const RecordDocument &doc);

} // namespace orvel::record
