// Preloaded into a program under measurement: quits the event loop at its
// first turn after a top-level window has been exposed, so that the program
// itself runs unchanged and is timed from exec to its first frame.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

void quitWhenShown()
{
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (w->isExposed()) {
            QCoreApplication::quit();
            return;
        }
    }
    QTimer::singleShot(0, quitWhenShown);
}

void arm()
{
    QTimer::singleShot(0, quitWhenShown);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(arm)
