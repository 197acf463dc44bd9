// What comes before the windows: the class settings file (class mode, or a
// message and the usual mode), the offer to continue work kept at the last
// end by a signal, and in class mode the student's identity and variant.
#pragma once

#include "app/recovery.h"
#include "core/classsettings.h"
#include "core/language.h"
#include "core/sessionfacts.h"
#include "record/recordjson.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>

namespace orvel::app {

struct SessionStart {
    std::optional<ClassSettings> classMode;
    std::optional<ClassIdentity> identity;         // class mode: who does the lab
    std::optional<record::RecordDocument> restored; // work to continue from
    RecoveryPlace restoredPlace;                    // where that work was left
    QString recoveryFolder; // where unsaved work goes at a signal; empty: nowhere
};

// The start's dialogs, replaceable so that tests run without modal windows.
struct StartDialogs {
    std::function<void(const QString &message)> classFileError;
    std::function<bool()> askRestore; // true: continue the kept work
    std::function<std::optional<ClassIdentity>(std::span<const Variant> table, const QString &assignment)> askIdentity;
};
// The program's own dialogs.
StartDialogs startDialogs();

// classFile: the file --class names or the system's (empty: none).
// Nothing when the student closes the identity dialog, or a termination
// signal ended a dialog: the program ends.
std::optional<SessionStart> prepareSession(const QString &classFile, const QString &recoveryFolder, Language lang,
                                           const StartDialogs &dialogs);

} // namespace orvel::app
