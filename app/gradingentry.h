// The teacher's grading command as the program's entry runs it: before any
// window could be needed, on the offscreen platform (no display is used and
// no window is created), in the session's language; the class file's
// [grading] section gives the scheme's weights.
#pragma once

namespace orvel::app {

// Whether the raw command line asks for grading.
bool gradingRequested(int argc, char *argv[]);

// Runs the command and returns the program's exit status.
int runGradingCommand(int argc, char *argv[]);

} // namespace orvel::app
