// A small program for the recovery test: the program's windows with its
// start and its handling of termination signals, the recovery folder given.
//
//   recovery_child work FOLDER     a wrong and a right parameter set, then
//                                  the record on one line, "ready", and the
//                                  event loop until a signal ends it
//   recovery_child restore FOLDER  accepts the offer to continue, prints the
//                                  record on one line and ends
#include "app/sessionstart.h"
#include "app/termination.h"
#include "app/windowset.h"
#include "forms/OrvelUnit.h"
#include "record/recordjson.h"
#include "uitest.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    if (argc != 3)
        return 2;
    const bool work = std::strcmp(argv[1], "work") == 0;
    orvel::app::quitOnTerminationSignals();
    orvel::app::StartDialogs dialogs;
    dialogs.classFileError = [](const QString &) {};
    dialogs.askRestore = [work] { return !work; };
    dialogs.askIdentity = [](std::span<const orvel::Variant>, const QString &) {
        return std::optional<orvel::ClassIdentity>();
    };
    std::optional<orvel::app::SessionStart> start =
        orvel::app::prepareSession({}, QString::fromLocal8Bit(argv[2]), orvel::Language::Russian, dialogs);
    if (!start)
        return 2;
    int rc = 0;
    {
        orvel::app::WindowSet windows(orvel::Language::Russian, std::move(*start));
        windows.finishStartUp();
        Form1->show();
        orvel::app::setBeforeQuit([&windows] { windows.keepUnsavedWork(); });
        if (work) {
            uitest::openParameterPage();
            uitest::pressParameters(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("16"));
            uitest::pressParameters(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("17"));
        }
        std::printf("%s\n", orvel::record::encodeRecord(windows.recordDocument()).constData());
        if (!work)
            return 0;
        std::printf("ready\n");
        std::fflush(stdout);
        rc = QApplication::exec();
        orvel::app::setBeforeQuit({});
    }
    orvel::app::endBySignal();
    return rc == 0 ? 3 : rc;
}
