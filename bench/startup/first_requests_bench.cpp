// What the program builds only when a student first asks for it, timed as
// the student waits for it: the manual window on the first press of its
// corner button (as F1 does), and the graph window's chart on the first
// graph shown. Each iteration starts a fresh window set whose build queue
// has settled, as a student finds it after the first seconds; the time is
// the press and the repaint of every window then on screen.
#include "app/windowset.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<orvel::app::WindowSet> g_windows;

void settled()
{
    QElapsedTimer clock;
    clock.start();
    while (!g_windows->buildQueue().settled() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void repaintShown()
{
    QCoreApplication::sendPostedEvents();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->repaint();
    }
}

// Arg 0: the manual's corner button on the theory page; 1: the graph window
// shown for the first time.
void BM_FirstRequest(benchmark::State &state)
{
    const bool graph = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        g_windows.reset();
        g_windows = std::make_unique<orvel::app::WindowSet>(orvel::Language::Russian);
        Form1->show();
        Form1->showPage(orvel::Page::Theory);
        settled();
        auto *manualButton = Form1->findChild<QToolButton *>(QStringLiteral("manualButton"));
        state.ResumeTiming();
        if (graph)
            GraphForm->ShowWindow();
        else
            manualButton->click();
        repaintShown();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    g_windows.reset();
}
BENCHMARK(BM_FirstRequest)->ArgName("graph")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    QDir::setCurrent(QStringLiteral(ORVEL_DOCUMENTS_DIR));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
