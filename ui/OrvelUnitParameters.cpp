// Parameter page: a, N and M are read, checked and, once accepted, passed on.
#include "OrvelUnit.h"

#include "handlerguard.h"
#include "ui_OrvelUnit.h"

void TForm1::Button2Click() {}
