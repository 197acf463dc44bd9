// The one owner of the program's windows and of the run of the exercise.
// Creating a WindowSet creates the four designed windows in their fixed order
// (main window, error window, power series window, graph window; the last
// three hidden) and sets the designed globals that name them; then the
// program's own manual window, hidden, and what joins the windows: the
// manual's access, the report saver, accessibility and readability. Each
// receives what it works on from here. Destroying the set destroys them all
// and clears the globals. Part of the main window is built in idle turns after
// its first frame (see TForm1), then the power series window's grid and the
// graph window's chart, a turn each; finishStartUp builds them now. The set speaks the language it is created in (the
// session's language, the manual's documents).
#pragma once

#include "core/session.h"

#include <memory>

class ManualWindow;

namespace orvel::ui {
class ManualAccess;
class ReportSaver;
} // namespace orvel::ui

namespace orvel::app {

class WindowSet {
public:
    explicit WindowSet(Language language = Language::Russian);
    ~WindowSet();
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    // Builds now whatever start-up leaves to the idle turns after the first
    // frame (the main window's later pages, the power series' grid, the
    // graph's chart), as those turns would.
    void finishStartUp();

    LabSession &session() { return session_; }
    ManualWindow &manual() const { return *manual_; }
    ui::ReportSaver &reportSaver() const { return *reportSaver_; }

private:
    LabSession session_;
    std::unique_ptr<ManualWindow> manual_;
    ui::ReportSaver *reportSaver_ = nullptr; // owned by the main window
};

} // namespace orvel::app
