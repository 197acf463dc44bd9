// A small program for the recovery test: the program's windows with its
// start and its handling of termination signals, the recovery folder given.
//
//   recovery_child work FOLDER STAGE  works up to STAGE, then prints the
//                                     record and the place on a line each,
//                                     "ready", and runs the event loop until
//                                     a signal ends it
//   recovery_child restore FOLDER     accepts the offer to continue, prints
//                                     the record and the place and ends
//
// Stages: "parameters" (a wrong and a right parameter set: the matrix page),
// "convolution" (the matrix rows passed: the convolution page, the element
// asked for named), "walk" (the convolution done in automatic mode, three
// steps of the walkthrough passed). The place line reads "page CheckIdx
// FastStep" followed by what the page shows of them: the columns of the
// forward row's grid, the caption naming the element, the walkthrough's
// caption line and the power series window's state.
#include "app/sessionstart.h"
#include "app/termination.h"
#include "app/windowset.h"
#include "forms/OrvelUnit.h"
#include "forms/Table.h"
#include "record/recordjson.h"
#include "uitest.h"
#include "walks.h"
#include "widgets/confirm.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstring>

namespace {

void workUpTo(const QString &stage, const orvel::LabState &lab)
{
    const uitest::Walk walk = uitest::selfConvolutionWalk();
    uitest::openParameterPage();
    uitest::pressParameters(walk.a, walk.n, QStringLiteral("16"));
    uitest::pressParameters(walk.a, walk.n, walk.m);
    if (stage == QLatin1String("parameters"))
        return;
    uitest::typeRow(uitest::grid("StringGrid2"), 1, 1, walk.forwardRow);
    uitest::typeRow(uitest::grid("StringGrid3"), 1, 1, walk.inverseRow);
    uitest::click("Button3");
    uitest::click("Button8");
    if (stage == QLatin1String("convolution"))
        return;
    uitest::typeRow(uitest::grid("StringGrid4"), 1, 0, walk.s);
    uitest::edit("LabeledEdit2")->setText(walk.specS[lab.CheckIdx]);
    uitest::click("Button4");
    uitest::edit("LabeledEdit1")->setText(walk.inverse);
    uitest::click("Button5");
    uitest::typeRow(uitest::grid("StringGrid6"), 1, 0, walk.product);
    uitest::click("Button6");
    uitest::click("Button7");
    uitest::click("Button11");
    for (int step = 0; step < 3; ++step)
        uitest::walkthroughStep(walk.walkRows[static_cast<std::size_t>(step)]);
}

QByteArray place(const orvel::LabState &lab)
{
    const QStringList parts{uitest::currentPage(),
                            QString::number(lab.CheckIdx),
                            QString::number(lab.FastStep),
                            QString::number(uitest::grid("StringGrid2")->ColCount()),
                            uitest::labelText("LabeledEdit2Label"),
                            uitest::control<QPlainTextEdit>(Form1, "Memo2")->toPlainText().section('\n', 0, 0),
                            QString::number(!TableForm->isHidden())};
    return parts.join(QLatin1Char('|')).toUtf8();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvelProject"));
    if (argc < 3)
        return 2;
    const bool work = std::strcmp(argv[1], "work") == 0;
    if (work && argc != 4)
        return 2;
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
        // Leaving a page before its optional work is done goes on without
        // asking: a modal question would stop the child.
        orvel::app::WindowSet::Hooks hooks;
        hooks.question = [](const orvel::ui::Question &) { return true; };
        orvel::app::WindowSet windows(orvel::Language::Russian, std::move(*start), std::move(hooks));
        windows.finishStartUp();
        Form1->show();
        orvel::app::setBeforeQuit([&windows] { windows.keepUnsavedWork(); });
        if (work)
            workUpTo(QString::fromLocal8Bit(argv[3]), windows.session().lab);
        // The power series window comes up in the first turn of the loop.
        QCoreApplication::processEvents();
        std::printf("%s\n%s\n", orvel::record::encodeRecord(windows.recordDocument()).constData(),
                    place(windows.session().lab).constData());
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
