#include "app/windowset.h"

#include "forms/accessibility.h"
#include "forms/Error.h"
#include "forms/Graphik.h"
#include "manual/manualaccess.h"
#include "manual/manualwindow.h"
#include "report/reportsaver.h"
#include "forms/OrvelUnit.h"
#include "forms/Table.h"

void CreateWindows()
{
    Form1 = new TForm1;
    ErrorForm = new TErrorForm;
    TableForm = new TTableForm;
    GraphForm = new TGraphForm;
    // The program's own manual window comes after the four, hidden; F1 and
    // the page control's corner button open it.
    ManualForm = new ManualWindow;
    orvel::ui::attachManual(ManualForm, Form1);
    orvel::ui::installReportSaver(Form1);
    orvel::ui::makeAccessible();
}

void DestroyWindows()
{
    delete ManualForm;
    ManualForm = nullptr;
    delete GraphForm;
    GraphForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    delete ErrorForm;
    ErrorForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}
