// Every handler of the main window on its worst case, driving the real
// windows under the offscreen platform. One iteration is the press and the
// events it leaves behind (layout, the repaint of what changed), so the time
// is what the student waits for. State a handler needs (the page it sits on,
// typed cells) is restored outside the timing.
//
// Worst cases: N = 16 (the largest), a negative, M as large as an accepted
// set allows (a = -8, N = 16, M = 1056964671) or M = 2^31 - 1 when rejected,
// large typed values everywhere, every check failing on every element where
// failing costs more than passing.
#include "core/convolution.h"
#include "core/matrices.h"
#include "viewer/documentpane.h"
#include "forms/Error.h"
#include "forms/Graphik.h"
#include "widgets/confirm.h"
#include "forms/OrvelUnit.h"
#include "widgets/stringgrid.h"
#include "forms/Table.h"
#include "app/windowset.h"

#include "designedpresses.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The program's windows, as the program owns them.
std::unique_ptr<orvel::app::WindowSet> g_windows;

// Error boxes shown in the run, counted instead of shown.
int g_errorBoxes = 0;

// Leaving a page before its optional work is done goes on without asking: a
// modal question would stop the run.
void CreateWindows()
{
    orvel::app::WindowSet::Hooks hooks;
    hooks.errorBox = [](const QString &) { ++g_errorBoxes; };
    hooks.question = [](const orvel::ui::Question &) { return true; };
    g_windows = std::make_unique<orvel::app::WindowSet>(orvel::Language::Russian, orvel::app::SessionStart{},
                                                        std::move(hooks));
}

void DestroyWindows()
{
    g_windows.reset();
}

const QString kA = QStringLiteral("-8");
const QString kN = QStringLiteral("16");
const QString kM = QStringLiteral("1056964671");

// The press and everything it queued: posted events, layout, paint.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// What a press changed, on screen: its posted events and the repaint of
// every window then shown.
void repaintShown()
{
    QCoreApplication::sendPostedEvents();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->repaint();
    }
}

// A control of the main window, by its object name.
template <typename T = QWidget>
T *control(const char *name)
{
    T *const w = Form1->findChild<T *>(QLatin1String(name));
    if (!w) {
        std::fprintf(stderr, "bench_handlers: no control %s\n", name);
        std::abort();
    }
    return w;
}

// A fresh program after its first frames: the documents read and laid out
// in idle time, as before any press of the student.
void settleStartUp()
{
    // The documents, the graph's chart and the manual window are built by
    // the build queue in the idle turns after the first frame.
    QElapsedTimer clock;
    clock.start();
    while (!g_windows->buildQueue().settled() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Idle time for the layout the documents finish in steps.
    clock.restart();
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    settle();
}

void showOnly(QWidget *sheet)
{
    for (const orvel::Page page : orvel::kPageOrder) {
        if (Form1->pageWidget(page) == sheet)
            Form1->showPage(page);
    }
}

void typeParameters(const QString &a, const QString &n, const QString &m)
{
    control<QComboBox>("ComboBox2")->setCurrentText(a);
    control<QComboBox>("ComboBox1")->setCurrentText(n);
    control<QLineEdit>("Edit1")->setText(m);
}

// Parameters accepted with the largest N and a large modulus: the matrix
// page is set up and its grids filled.
void acceptParameters()
{
    showOnly(control("TabSheet2"));
    typeParameters(kA, kN, kM);
    Form1->Button2Click();
    settle();
}

// The convolution page with both sequences typed (large values) and the
// spectra computed.
void openConvolutionPage()
{
    acceptParameters();
    showOnly(control("TabSheet4"));
    control<QCheckBox>("CheckBox1")->setChecked(false);
    Form1->CheckBox1Click();
    const int n = g_windows->session().lab.DimN;
    for (int k = 0; k < n; ++k) {
        control<StringGrid>("StringGrid4")->setCells(k, 1, QString::number(1056964600 - 7 * k));
        control<StringGrid>("StringGrid10")->setCells(k, 1, QString::number(-1056964000 + 13 * k));
    }
    g_windows->session().lab.CheckIdx = n - 1;
    control<QLineEdit>("LabeledEdit2")->setText(QStringLiteral("0"));
    Form1->Button4Click();
    control<QLineEdit>("LabeledEdit1")->setText(QString::number(g_windows->session().lab.InvN));
    Form1->Button5Click();
    settle();
}

// The start-up handler again in a shown program, with the documents it
// names read and laid out by the build queue at once: the handler's whole
// work with nothing put off.
void BM_FormCreate(benchmark::State &state)
{
    for (auto _ : state) {
        Form1->FormCreate();
        g_windows->finishStartUp();
        settle();
    }
}
BENCHMARK(BM_FormCreate);

// Building the program's windows, start-up handler included, up to the
// first show: the documents are only named here.
void BM_CreateWindows(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        DestroyWindows();
        state.ResumeTiming();
        CreateWindows();
        state.PauseTiming();
        Form1->show();
        settleStartUp();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateWindows)->Iterations(5);

// The three page turns of the pages without an exercise.
void BM_PageTurn(benchmark::State &state)
{
    QWidget *from = nullptr;
    void (TForm1::*handler)() = nullptr;
    switch (state.range(0)) {
    case 13:
        from = control("TabSheet8"), handler = &TForm1::Button13Click;
        break;
    case 12:
        from = control("TabSheet7"), handler = &TForm1::Button12Click;
        break;
    default:
        from = control("TabSheet6"), handler = &TForm1::Button11Click;
        break;
    }
    for (auto _ : state) {
        state.PauseTiming();
        showOnly(from);
        settle();
        state.ResumeTiming();
        (Form1->*handler)();
        settle();
    }
}
BENCHMARK(BM_PageTurn)->ArgName("Button")->Arg(13)->Arg(12)->Arg(11);

// Every answer wrong: five lines in the error window and a new test drawn.
void BM_Button1_WrongAnswers(benchmark::State &state)
{
    showOnly(control("TabSheet1"));
    settle();
    for (auto _ : state) {
        Form1->Button1Click();
        settle();
    }
}
BENCHMARK(BM_Button1_WrongAnswers);

// 0: accepted (power series window filled, matrices, every grid sized);
// 1: N lowered from 99 and rejected with M = 2^31 - 1;
// 2: rejected with a = -3, M = 46341 (the error window's list shown).
void BM_Button2(benchmark::State &state)
{
    const QString sets[][3] = {{kA, kN, kM},
                               {QStringLiteral("-2"), QStringLiteral("99"), QStringLiteral("2147483647")},
                               {QStringLiteral("-3"), kN, QStringLiteral("46341")}};
    const auto &set = sets[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        showOnly(control("TabSheet2"));
        typeParameters(set[0], set[1], set[2]);
        settle();
        state.ResumeTiming();
        Form1->Button2Click();
        settle();
    }
}
BENCHMARK(BM_Button2)->ArgName("case")->Arg(0)->Arg(1)->Arg(2);

// 0: all 32 typed elements wrong; 1: all right, the full matrices shown.
void BM_Button3(benchmark::State &state)
{
    acceptParameters();
    const bool right = state.range(0) == 1;
    const orvel::IntRow forward = orvel::expectedForwardRow(g_windows->session().lab);
    const orvel::IntRow inverse = orvel::expectedInverseRow(g_windows->session().lab);
    for (std::size_t j = 0; j < forward.size(); ++j) {
        const int col = static_cast<int>(j) + 1;
        control<StringGrid>("StringGrid2")
            ->setCells(col, 1, QString::number(right ? forward[j] : forward[j] ^ 0x40000000));
        control<StringGrid>("StringGrid3")
            ->setCells(col, 1, QString::number(right ? inverse[j] : inverse[j] ^ 0x40000000));
    }
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        for (const char *name : {"Button8", "StringGrid1", "StringGrid9", "Label9", "Label11"})
            control(name)->setVisible(false);
        settle();
        state.ResumeTiming();
        Form1->Button3Click();
        settle();
    }
}
BENCHMARK(BM_Button3)->ArgName("right")->Arg(0)->Arg(1);

void BM_Button8(benchmark::State &state)
{
    acceptParameters();
    for (auto _ : state) {
        state.PauseTiming();
        showOnly(control("TabSheet3"));
        settle();
        state.ResumeTiming();
        Form1->Button8Click();
        settle();
    }
}
BENCHMARK(BM_Button8);

// Spectra of two sequences of 16 large values; 0: the checked element
// wrong, 1: right (the spectra grids and the next step shown).
void BM_Button4(benchmark::State &state)
{
    openConvolutionPage();
    const bool right = state.range(0) == 1;
    const std::int32_t checked = g_windows->session().lab.SpecS.at(static_cast<std::size_t>(g_windows->session().lab.CheckIdx));
    control<QLineEdit>("LabeledEdit2")->setText(QString::number(right ? checked : checked ^ 1));
    for (auto _ : state) {
        state.PauseTiming();
        for (const char *name : {"Label7", "StringGrid5", "Label8", "StringGrid11"})
            control(name)->setVisible(false);
        settle();
        state.ResumeTiming();
        Form1->Button4Click();
        settle();
    }
}
BENCHMARK(BM_Button4)->ArgName("right")->Arg(0)->Arg(1);

void BM_Button5(benchmark::State &state)
{
    openConvolutionPage();
    const bool right = state.range(0) == 1;
    control<QLineEdit>("LabeledEdit1")->setText(QString::number(right ? g_windows->session().lab.InvN : g_windows->session().lab.InvN ^ 1));
    for (auto _ : state) {
        state.PauseTiming();
        control("StringGrid6")->setVisible(!right);
        control("Memo4")->setVisible(false);
        settle();
        state.ResumeTiming();
        Form1->Button5Click();
        settle();
    }
}
BENCHMARK(BM_Button5)->ArgName("right")->Arg(0)->Arg(1);

// The product sequence right: the convolution computed, written and plotted
// (16 bars of large values) in the graph window, shown.
void BM_Button6(benchmark::State &state)
{
    openConvolutionPage();
    const orvel::LabArray specP = orvel::productSequence(g_windows->session().lab, orvel::ConvMode::TwoSequences);
    for (int k = 0; k < g_windows->session().lab.DimN; ++k)
        control<StringGrid>("StringGrid6")->setCells(k, 1, QString::number(specP[static_cast<std::size_t>(k)]));
    GraphForm->ShowWindow();
    settle();
    for (auto _ : state) {
        Form1->Button6Click();
        settle();
    }
}
BENCHMARK(BM_Button6);

void BM_CheckBox1(benchmark::State &state)
{
    openConvolutionPage();
    QCheckBox *const autoCheck = control<QCheckBox>("CheckBox1");
    for (auto _ : state) {
        autoCheck->toggle();
        Form1->CheckBox1Click();
        settle();
    }
}
BENCHMARK(BM_CheckBox1);

// Shows the graph window holding the largest plot.
void BM_Button10(benchmark::State &state)
{
    openConvolutionPage();
    const orvel::LabArray specP = orvel::productSequence(g_windows->session().lab, orvel::ConvMode::TwoSequences);
    for (int k = 0; k < g_windows->session().lab.DimN; ++k)
        control<StringGrid>("StringGrid6")->setCells(k, 1, QString::number(specP[static_cast<std::size_t>(k)]));
    Form1->Button6Click();
    for (auto _ : state) {
        state.PauseTiming();
        GraphForm->hide();
        settle();
        state.ResumeTiming();
        Form1->Button10Click();
        settle();
    }
}
BENCHMARK(BM_Button10);

// Moves to the fast-transform theory page and draws the butterfly diagram.
void BM_Button7(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        showOnly(control("TabSheet4"));
        settle();
        state.ResumeTiming();
        Form1->Button7Click();
        settle();
    }
}
BENCHMARK(BM_Button7);

// 0: step 4, the typed row right (the diagram redrawn, node texts written);
// 1: step 1, all four typed values wrong.
void BM_Button9(benchmark::State &state)
{
    showOnly(control("TabSheet5"));
    const bool right = state.range(0) == 0;
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        g_windows->session().lab.FastStep = right ? 4 : 1;
        for (int i = 0; i < 4; ++i) {
            g_windows->session().lab.SeqS[static_cast<std::size_t>(i)] = 3 * i + 1;
            control<StringGrid>("StringGrid8")->setCells(i, 1, QString::number(right ? 3 * i + 1 : -2147483647 + i));
        }
        settle();
        state.ResumeTiming();
        Form1->Button9Click();
        settle();
    }
}
BENCHMARK(BM_Button9)->ArgName("wrong")->Arg(0)->Arg(1);

// Presses ButtonN of the main window by its handler; -2 is Button2 too.
void pressButton(int n)
{
    switch (n) {
    case 13:
        Form1->Button13Click();
        break;
    case 12:
        Form1->Button12Click();
        break;
    case 7:
        Form1->Button7Click();
        break;
    default:
        Form1->Button2Click();
        break;
    }
}

// The first press of a page's button in a fresh program: the next page is
// shown for the first time, so its widgets get their first layout (a
// document pane lays out its whole document at its width). 13: the theory
// document's page; 2: the matrix page with its short document (accepted
// parameters); 7: the fast-transform document's page.
void BM_FirstPress(benchmark::State &state)
{
    const int button = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        DestroyWindows();
        CreateWindows();
        Form1->show();
        settleStartUp();
        if (button == 2) {
            showOnly(control("TabSheet2"));
            typeParameters(kA, kN, kM);
        } else if (button == 7) {
            showOnly(control("TabSheet4"));
        }
        settle();
        state.ResumeTiming();
        pressButton(button);
        settle();
    }
}
BENCHMARK(BM_FirstPress)->ArgName("Button")->Arg(13)->Arg(2)->Arg(7)->Iterations(3);

// The first press in a program shown but not yet idle: the press meets the
// build queue untouched. 13: the theory page (its document still waiting in
// the queue); 12: the test page; 2: the matrix page and the power series'
// grid (the parameter page typed into first); -2: parameters rejected, the
// error window's list shown. The press and the
// window's repaint are timed, not the idle turns the press leaves behind.
void BM_FirstPressBuilding(benchmark::State &state)
{
    const int button = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        DestroyWindows();
        CreateWindows();
        Form1->show();
        if (button == 2) {
            Form1->showPage(orvel::Page::Parameters);
            typeParameters(kA, kN, kM);
        } else if (button == -2) {
            // Rejected: the press builds the error window's list and shows it.
            Form1->showPage(orvel::Page::Parameters);
            typeParameters(QStringLiteral("-3"), kN, QStringLiteral("46341"));
        }
        state.ResumeTiming();
        pressButton(button);
        Form1->repaint();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPressBuilding)->ArgName("Button")->Arg(13)->Arg(12)->Arg(2)->Arg(-2)->Iterations(3);

// Types a wide wrong value into every empty cell and field a student types
// into on `page`, so that each press there takes its checking path: an empty
// field would end in the error box of an unreadable number instead.
void fillTypedFields(orvel::Page page)
{
    QWidget *const sheet = Form1->pageWidget(page);
    int value = -1056964600;
    for (StringGrid *grid : sheet->findChildren<StringGrid *>()) {
        if (!grid->Editing())
            continue;
        for (int row = grid->FixedRows(); row < grid->RowCount(); ++row) {
            for (int col = grid->FixedCols(); col < grid->ColCount(); ++col) {
                if (grid->Cells(col, row).isEmpty())
                    grid->setCells(col, row, QString::number(value += 7919));
            }
        }
    }
    for (QLineEdit *edit : sheet->findChildren<QLineEdit *>()) {
        if (!edit->isReadOnly() && edit->text().isEmpty() && !qobject_cast<QComboBox *>(edit->parentWidget()))
            edit->setText(QString::number(value += 7919));
    }
}

// Every designed button's first press in a fresh program, timed with the
// repaint that shows what it changed (the main window and any window the
// press showed); the pages past the parameters are reached by accepting
// them first. Arg 0: before any idle turn, so the press meets the build
// queue untouched and builds what it needs itself; 1: after the queue has
// settled. The counter is the worst press of all the runs, in milliseconds,
// and the label names it.
// The longest step of a document read in slices, over the program's long
// documents on a hidden page of the designed size: each step is one turn
// of the build queue at most, and the layout Qt finishes on its own timer
// after the last one counts as turns too (the longest gap between two 1 ms
// ticks while it runs). Reports the longest of each.
void BM_LongestDocumentSlice(benchmark::State &state)
{
    double worstSlice = 0;
    double worstTurn = 0;
    int slices = 0;
    const QStringList files = {QString::fromUtf8("Теория.doc"), QStringLiteral("Theory.doc"),
                               QString::fromUtf8("Быстрое ТЧП.doc")};
    for (auto _ : state) {
        for (const QString &file : files) {
            QWidget window;
            window.resize(760, 560);
            auto *pane = new DocumentPane(&window);
            pane->setGeometry(0, 0, 760, 560);
            pane->setLoadInSlices(true);
            pane->Navigate(QDir::current().absoluteFilePath(file));
            for (bool more = true; more;) {
                QElapsedTimer clock;
                clock.start();
                more = pane->loadSlice();
                worstSlice = std::max(worstSlice, static_cast<double>(clock.nsecsElapsed()) / 1e6);
                ++slices;
            }
            // Qt's own layout steps after the last slice.
            QElapsedTimer tick;
            tick.start();
            QElapsedTimer span;
            span.start();
            while (span.elapsed() < 300) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                worstTurn = std::max(worstTurn, static_cast<double>(tick.nsecsElapsed()) / 1e6);
                tick.restart();
            }
        }
    }
    state.counters["slice_ms"] = worstSlice;
    state.counters["turn_ms"] = worstTurn;
    state.counters["slices"] = benchmark::Counter(slices, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongestDocumentSlice)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_WorstFirstPress(benchmark::State &state)
{
    const bool idle = state.range(0) == 1;
    double worst = 0;
    std::string worstName;
    for (auto _ : state) {
        for (const uitest::DesignedPress &p : uitest::kDesignedPresses) {
            state.PauseTiming();
            DestroyWindows();
            CreateWindows();
            Form1->show();
            if (idle)
                settleStartUp();
            else
                QCoreApplication::sendPostedEvents();
            if (p.page == orvel::Page::Parameters || p.page > orvel::Page::Parameters) {
                Form1->showPage(orvel::Page::Parameters);
                typeParameters(kA, kN, kM);
                if (p.page != orvel::Page::Parameters)
                    Form1->Button2Click();
            }
            Form1->showPage(p.page);
            fillTypedFields(p.page);
            if (idle)
                settle();
            else
                QCoreApplication::sendPostedEvents();
            QElapsedTimer clock;
            clock.start();
            control<QAbstractButton>(p.control)->click();
            repaintShown();
            const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            if (ms > worst) {
                worst = ms;
                worstName = p.control;
            }
            settle();
            state.ResumeTiming();
        }
    }
    state.counters["worst_ms"] = worst;
    state.SetLabel(worstName);
}
BENCHMARK(BM_WorstFirstPress)->ArgName("idle")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// What the program builds only when a student first asks for it, timed as
// the student waits for it, in a fresh program whose build queue has
// settled. Arg 0: the manual's corner button on the theory page (as F1
// does) builds the manual window; 1: the graph window shown for the first
// time builds its chart.
void BM_FirstRequest(benchmark::State &state)
{
    const bool graph = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        DestroyWindows();
        CreateWindows();
        Form1->show();
        Form1->showPage(orvel::Page::Theory);
        settleStartUp();
        auto *const manualButton = control<QToolButton>("manualButton");
        state.ResumeTiming();
        if (graph)
            GraphForm->ShowWindow();
        else
            manualButton->click();
        repaintShown();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRequest)->ArgName("graph")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform warns on every raise(); keep the table readable.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    // The documents the program reads at start.
    QDir::setCurrent(QStringLiteral(ORVEL_DOCUMENTS_DIR));
    CreateWindows();
    Form1->show();
    settle();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    DestroyWindows();
    // No worst case above may end in an error box: it would measure the
    // wrong path.
    if (g_errorBoxes != 0) {
        std::fprintf(stderr, "bench_handlers: %d error boxes\n", g_errorBoxes);
        return 1;
    }
    return 0;
}
