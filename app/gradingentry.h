// The teacher's grading command as the program's entry hands it on: grading
// lives in its own executable, orvel-grade, installed beside the program, so
// that the program a student starts loads neither Poppler nor libarchive.
// "OrvelProject --grade ..." runs orvel-grade with the same arguments, and
// its exit status is the program's.
#pragma once

#include <string>

namespace orvel::app {

// Whether the raw command line asks for grading ("--grade" anywhere before
// a "--").
bool gradingRequested(int argc, char *argv[]);

// The grading executable beside the program file `self` (an absolute path):
// the same folder, never a search of PATH.
std::string gradingProgramBeside(const std::string &self);

// Replaces the process by the grading executable beside this one, with the
// same arguments; returns only when it cannot be started (the exit status
// then, after a line on the standard error stream).
int execGradingCommand(int argc, char *argv[]);

} // namespace orvel::app
