// Knowledge test page: the bank, the draw of five questions, grading.
#include "OrvelUnit.h"

#include "handlerguard.h"
#include "ui_OrvelUnit.h"

void TForm1::SetQuestion(int, const QString &, const QString &, const QString &, const QString &) {}

void TForm1::NewTest() {}

void TForm1::Button1Click() {}
