// Convolution page: spectra, inverse of N, product sequence and convolution.
#include "OrvelUnit.h"

#include "handlerguard.h"
#include "ui_OrvelUnit.h"

void TForm1::Button4Click() {}

void TForm1::Button5Click() {}

void TForm1::Button6Click() {}

void TForm1::CheckBox1Click() {}

void TForm1::Button10Click() {}
