// Fast self-convolution walkthrough and its butterfly diagram.
#include "OrvelUnit.h"

#include "handlerguard.h"
#include "ui_OrvelUnit.h"

void TForm1::Button7Click() {}

void TForm1::Button9Click() {}

void TForm1::DrawButterflies() {}

void TForm1::ClearInputRow() {}

void TForm1::NormalizeResidues() {}
