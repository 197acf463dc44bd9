// The one owner of the program's windows and of the run of the exercise.
// Creating a WindowSet creates the four designed windows in their fixed order
// (main window, error window, power series window, graph window; the last
// three hidden) and sets the designed globals that name them; then what
// joins the windows: the way to the program's own manual window, the report
// saver, accessibility and readability. Each receives what it works on from
// here. Destroying the set destroys them all and clears the globals.
// Every report carries the session's record (record/); in class mode it is
// sealed with the class key and names the identity given at the start.
// What is not on screen at first is built after the main window's first
// frame, a piece per idle turn: the main window's later pages (see TForm1),
// then the error window's list, the power series window's grid, the graph
// window's chart and the manual window. Whatever needs a piece earlier builds
// it then; finishStartUp builds them all now. The set speaks the language it
// is created in (the session's language, the manual's documents).
#pragma once

#include "app/sessionstart.h"
#include "core/session.h"

#include <QPointer>

#include <memory>

class ManualWindow;

namespace orvel::ui {
class ManualAccess;
class ManualOnDemand;
class ReportSaver;
} // namespace orvel::ui

namespace orvel::app {

class WindowSet {
public:
    // `start`: class mode and its identity, work to continue from, and
    // where unsaved work goes when a signal ends the program.
    explicit WindowSet(Language language, SessionStart start = {});
    ~WindowSet();
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    // Builds now whatever start-up leaves to the idle turns after the first
    // frame, as those turns would.
    void finishStartUp();

    LabSession &session() { return session_; }
    // The manual window, built now if it is not yet.
    ManualWindow &manual() const;
    // Whether the manual window has been built.
    bool manualBuilt() const;
    ui::ReportSaver &reportSaver() const { return *reportSaver_; }

    // A signal ends the program: unsaved work goes into the recovery file,
    // and closing asks nothing. False when there was work and it could not
    // be kept.
    bool keepUnsavedWork();
    // The record as it would be kept or saved now.
    record::RecordDocument recordDocument() const;

private:
    LabSession session_;
    SessionStart start_;
    std::unique_ptr<ui::ManualOnDemand> manual_;
    QPointer<ui::ManualAccess> manualAccess_; // owned by the main window
    ui::ReportSaver *reportSaver_ = nullptr; // owned by the main window
};

} // namespace orvel::app
