// Starts the program: creates the four windows and runs the event loop until
// the main window is closed.
#include "OrvelUnit.h"
#include "windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    CreateWindows();
    Form1->show();
    const int rc = QApplication::exec();
    DestroyWindows();
    return rc;
}
