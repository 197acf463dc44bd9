// The lab record as a versioned JSON document: what the student did (every
// tally, time, accepted and rejected set, convolution and walkthrough row),
// the session's id, the program's version, every save, the class-mode
// identity and variant, and whether the report is sealed. The decoder is
// strict: every key of the version must be there with its type and within its
// bounds, and no other key may be.
#pragma once

#include "core/labrecord.h"
#include "core/language.h"
#include "core/sessionfacts.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace orvel::record {

inline constexpr const char *kFormatName = "orvel-lab-record";
inline constexpr int kFormatVersion = 1;
// Largest record document read.
inline constexpr qsizetype kMaxRecordBytes = 1024 * 1024;

struct RecordDocument {
    SessionFacts facts;
    LabRecordContents lab;
    Language language = Language::Russian;
    std::string student, group; // as the report names them
    bool sealed = false;        // a seal under the class key goes with it
    bool operator==(const RecordDocument &) const = default;
};

QByteArray encodeRecord(const RecordDocument &doc);

struct DecodedRecord {
    std::optional<RecordDocument> record;
    QString error; // why it was refused (English, for logs and tools)
};
DecodedRecord decodeRecord(const QByteArray &json);

// The step's name in the record ("test", "parameters", ..., "walk7").
const char *stepKey(LabStep step);

} // namespace orvel::record
