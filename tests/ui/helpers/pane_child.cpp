// A small program for the hostile-document test: it shows one document in a
// real document pane, as the program does, lays it out, paints it and waits
// for its pictures, then checks that every picture the page holds was
// answered by the pane with an image (Qt opens a name by itself only when it
// is not). It prints "note" or "shown" and exits 0; 3 when a picture was not
// answered.
//
// Just before it reads the document and just after it is done it asks for
// two files that do not exist, "/nonexistent/orvel-pane-begin" and
// "/nonexistent/orvel-pane-end", so that a trace of the files it opens can
// tell the document's part from the start and end of the program.
//
//   pane_child DOCUMENT
#include "panepictures.h"
#include "viewer/documentpane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPixmap>
#include <QTextDocument>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

void mark(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    DocumentPane pane;
    pane.resize(800, 600);
    pane.show();
    QCoreApplication::processEvents();
    mark("/nonexistent/orvel-pane-begin");
    pane.Navigate(QString::fromLocal8Bit(argv[1]));
    (void)pane.document()->documentLayout()->documentSize();
    QPixmap painted = pane.viewport()->grab();
    while (pane.isUnpackingPictures())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    painted = pane.viewport()->grab();
    const bool answered = uitest::everyPictureAnswered(pane);
    mark("/nonexistent/orvel-pane-end");
    std::printf("%s\n", pane.showsNote() ? "note" : "shown");
    std::fflush(stdout);
    return answered ? 0 : 3;
}
