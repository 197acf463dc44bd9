// Work kept when the program is told to end (SIGTERM, SIGHUP, SIGINT) before
// the report was saved: the record, with the page the student had reached,
// goes into a recovery file in the user's data folder, written whole or not
// at all and never through a link; the next start offers to continue from it.
#pragma once

#include "core/page.h"
#include "record/recordjson.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace orvel::app {

// The user's data folder (QStandardPaths::AppDataLocation).
QString defaultRecoveryFolder();
QString recoveryPath(const QString &folder);

// Where the student was when the work was kept: the page displayed and the
// spectrum element the convolution page asks for.
struct RecoveryPlace {
    Page page = Page::Title;
    std::int32_t checkIdx = 0;
    bool operator==(const RecoveryPlace &) const = default;
};

// Writes the record and the place; false when it could not be written whole.
bool writeRecovery(const QString &folder, const record::RecordDocument &doc, const RecoveryPlace &place = {});

struct RecoveryRead {
    bool present = false;                         // a recovery file is there
    std::optional<record::RecordDocument> record; // when it reads as a record
    RecoveryPlace place;                          // with the record
};
// The file's contents, and their reading back (nothing when they are not
// a recovery file of this program).
QByteArray encodeRecovery(const record::RecordDocument &doc, const RecoveryPlace &place);
std::optional<std::pair<record::RecordDocument, RecoveryPlace>> decodeRecovery(const QByteArray &bytes);
RecoveryRead readRecovery(const QString &folder);
void removeRecovery(const QString &folder);

} // namespace orvel::app
