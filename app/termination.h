// SIGTERM, SIGHUP and SIGINT make the application quit its event loop, so
// that the windows close as on a normal exit (a running document conversion
// ends and its temporary folder goes); the program then dies by that signal
// (endBySignal). The handler does not restart an interrupted system call, so
// a wait that blocks the event loop ends at once; a second such signal takes
// the default course at once.
#pragma once

#include <functional>

namespace orvel::app {

// Installs the handling; call once, after the application object exists.
void quitOnTerminationSignals();
// Runs `hook` in the event loop when such a signal arrives, before the quit
// (to keep unsaved work); an empty hook removes it.
void setBeforeQuit(std::function<void()> hook);
// The signal that arrived, or 0.
int terminationSignal();
// Ends the program by the signal that arrived, if one did.
void endBySignal();

} // namespace orvel::app
