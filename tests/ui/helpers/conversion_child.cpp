// A small program for the converter lifecycle test: it opens one Word
// document with the given converter, prints the conversion's temporary
// folder, and runs its event loop, handling termination signals the way the
// real program does.
//
//   conversion_child DOCUMENT CONVERTER
#include "app/termination.h"
#include "viewer/documentpane.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    orvel::app::quitOnTerminationSignals();
    int rc = 0;
    {
        DocumentPane pane;
        pane.setConverterProgram(QString::fromLocal8Bit(argv[2]));
        pane.setConversionTimeout(120000);
        pane.Navigate(QString::fromLocal8Bit(argv[1]));
        std::printf("%s\n", pane.conversionFolder().toLocal8Bit().constData());
        std::fflush(stdout);
        rc = QApplication::exec();
    }
    orvel::app::endBySignal();
    return rc;
}
