// The one owner of the program's windows and of the run of the exercise.
// Creating a WindowSet creates the four designed windows in their fixed order
// (main window, error window, power series window, graph window; the last
// three hidden) and sets the designed globals that name them; then what
// joins the windows: the way to the program's own manual window, the report
// saver, accessibility and readability. Each receives what it works on from
// here, and the set wires every command of the main window: its keys (F1,
// Ctrl+S, Ctrl+T, Esc of the secondary windows) and its corner buttons.
// Destroying the set destroys them all and clears the globals.
// Every report carries the session's record (record/); in class mode it is
// sealed with the class key and names the identity given at the start. Work
// restored at the start goes on at the page it was left on.
// What is costly and not on screen at first goes into the set's build
// queue: the main window's documents (the displayed page's first). The
// queue builds them in short slices in the idle turns after the main
// window's first frame; whatever needs a piece earlier builds it then, and
// finishStartUp builds them all now. What a student may never ask for is
// built only when asked for: the graph window's chart (its own queue, never
// run in idle time) when a graph is first plotted or shown, and the manual
// window on the first F1 or press of its corner button (finishStartUp
// builds these too). Every control a handler reads is built with its
// window. The set speaks the language it is created in (the session's
// language, the manual's documents).
#pragma once

#include "app/sessionstart.h"
#include "core/session.h"
#include "report/reportsaver.h"
#include "widgets/windowkeys.h"
#include "widgets/buildqueue.h"
#include "widgets/prompts.h"

#include <QPointer>

#include <memory>

class ManualWindow;

namespace orvel::ui {
class ManualAccess;
} // namespace orvel::ui

namespace orvel::app {

class WindowSet {
public:
    // The modal dialogs and boxes the windows show, replaceable so that
    // tests run without them; what is left empty is the program's own.
    struct Hooks {
        ui::ReportDialogs reportDialogs;
        // The error box of a guarded handler, and the question before a step
        // that cannot be undone.
        ui::ErrorBoxPresenter errorBox;
        ui::QuestionPresenter question;
    };

    // `start`: class mode and its identity, work to continue from, and
    // where unsaved work goes when a signal ends the program.
    explicit WindowSet(Language language, SessionStart start = {}, Hooks hooks = {});
    ~WindowSet();
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    // Builds now whatever start-up leaves for later, as the idle turns after
    // the first frame and the first requests would: every window whole.
    void finishStartUp();

    LabSession &session() { return session_; }
    // The queue of what is built later.
    ui::BuildQueue &buildQueue() { return queue_; }
    // The manual window, built now if it is not yet.
    ManualWindow &manual() const;
    // Whether the manual window has been built.
    bool manualBuilt() const;
    ui::ReportSaver &reportSaver() const { return *reportSaver_; }
    // What the windows alert screen readers to goes through this.
    ui::Announcer &announcer() { return announcer_; }
    // Every window's error boxes and questions go through these.
    const ui::Prompts &prompts() const { return prompts_; }

    // A signal ends the program: unsaved work goes into the recovery file,
    // and closing asks nothing. False when there was work and it could not
    // be kept.
    bool keepUnsavedWork();
    // The record as it would be kept or saved now.
    record::RecordDocument recordDocument() const;

private:
    void wireCommands();

    LabSession session_;
    SessionStart start_;
    const ui::Prompts prompts_;
    ui::Announcer announcer_;
    ui::BuildQueue queue_;
    // Pieces built only when something needs them.
    ui::BuildQueue onRequest_;
    mutable std::unique_ptr<ManualWindow> manual_;
    QPointer<ui::ManualAccess> manualAccess_; // owned by the main window
    ui::ReportSaver *reportSaver_ = nullptr; // owned by the main window
};

} // namespace orvel::app
