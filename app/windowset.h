// Creates the program's four windows in their fixed order (main window,
// error window, power series window, graph window; the last three hidden),
// then the program's own manual window, also hidden; and destroys them again.
#pragma once

void CreateWindows();
void DestroyWindows();
