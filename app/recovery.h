// Work kept when the program is told to end (SIGTERM, SIGHUP, SIGINT) before
// the report was saved: the record goes into a recovery file in the user's
// data folder, written whole or not at all and never through a link; the
// next start offers to continue from it.
#pragma once

#include "record/recordjson.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvel::app {

// The user's data folder (QStandardPaths::AppDataLocation).
QString defaultRecoveryFolder();
QString recoveryPath(const QString &folder);

// Writes the record; false when it could not be written whole.
bool writeRecovery(const QString &folder, const record::RecordDocument &doc);

struct RecoveryRead {
    bool present = false;                         // a recovery file is there
    std::optional<record::RecordDocument> record; // when it reads as a record
};
RecoveryRead readRecovery(const QString &folder);
void removeRecovery(const QString &folder);

} // namespace orvel::app
