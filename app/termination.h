// SIGTERM, SIGHUP and SIGINT make the application quit its event loop, so
// that the windows close as on a normal exit (a running document conversion
// ends and its temporary folder goes); the program then dies by that signal
// (endBySignal). The handler does not restart an interrupted system call, so
// a wait that blocks the event loop ends at once; a second such signal takes
// the default course at once.
#pragma once

namespace orvel::app {

// Installs the handling; call once, after the application object exists.
void quitOnTerminationSignals();
// The signal that arrived, or 0.
int terminationSignal();
// Ends the program by the signal that arrived, if one did.
void endBySignal();

} // namespace orvel::app
