/*
 * Builds the program's four windows, then calls makeAccessible() once their pointers are all set;
 * teardown deletes them in reverse order of creation, nulling each pointer so it never dangles.
 */
#include "windows.h"

#include "Error.h"
#include "Graphik.h"
#include "OrvelUnit.h"
#include "Table.h"
#include "accessibility.h"

void CreateWindows()
{
    // The window icon lives in this static library's resources.
    Q_INIT_RESOURCE(resources);
    Form1 = new TForm1;
    ErrorForm = new TErrorForm;
    TableForm = new TTableForm;
    GraphForm = new TGraphForm;
    orvel::ui::makeAccessible();
}

void DestroyWindows()
{
    delete GraphForm;
    GraphForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    delete ErrorForm;
    ErrorForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}
