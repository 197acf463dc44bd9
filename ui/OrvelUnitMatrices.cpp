// Matrix page: set-up of the grids, the row check and the move on.
#include "OrvelUnit.h"

#include "handlerguard.h"
#include "ui_OrvelUnit.h"

void TForm1::MatrixPageSetup() {}

void TForm1::Button3Click() {}

void TForm1::Button8Click() {}
