// Building the lab report: the HTML from the record, and the whole PDF laid
// out and drawn, for a usual lab (N = 4) and for the largest one (N = 16,
// M = 65537 with five-digit negative values, so that every row of numbers is
// split into two parts; both convolution modes, 50 rejected parameter sets,
// 30 failed tests, a 10 000-character name). Saving runs on the interface thread, so the whole
// build must stay under 100 ms.
#include "core/convolution.h"
#include "report/labreport.h"
#include "core/params.h"
#include "paramcheck.h"
#include "report/reportwriter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

orvel::LabRecord fullRecord(bool largest)
{
    orvel::LabRecord r;
    for (int i = 0; i < (largest ? 30 : 1); ++i)
        r.testGraded(5);
    r.testGraded(0);
    orvel::LabState lab;
    for (std::size_t i = 0; i < (largest ? orvel::LabRecord::kMaxRejectedKept : 1); ++i) {
        r.parametersTried("2", "16", "17");
        const orvel::ParamResult rejected = orvel::checkParameters(lab, "2", "16", "17");
        r.parametersRejected(lab, rejected.lines);
    }
    r.tried(orvel::LabStep::Parameters);
    orvel::checkParameters(lab, "4", largest ? "16" : "4", largest ? "65537" : "17");
    r.parametersAccepted(lab);
    r.tried(orvel::LabStep::MatrixRow);
    r.passed(orvel::LabStep::MatrixRow);
    lab.CheckIdx = 2;
    for (std::size_t k = 0; k < 16; ++k) {
        lab.SeqS[k] = static_cast<std::int32_t>(k * 7001 % 65537) - 32768;
        lab.SeqH[k] = static_cast<std::int32_t>(k * 13001 % 65537) - 32768;
    }
    for (orvel::ConvMode mode : {orvel::ConvMode::Automatic, orvel::ConvMode::TwoSequences}) {
        orvel::computeSpectra(lab, mode);
        r.tried(orvel::LabStep::SpectrumElement);
        r.spectrumPassed(lab);
        r.tried(orvel::LabStep::InverseN);
        r.passed(orvel::LabStep::InverseN);
        const orvel::LabArray specP = orvel::productSequence(lab, mode);
        orvel::computeConvolution(lab, specP);
        r.productTried(mode);
        r.convolutionDone(lab, specP, mode);
    }
    for (int s = 0; s < 8; ++s) {
        r.walkTried(s);
        r.walkReached(s + 1, {"16", "16", "16", "16"});
    }
    return r;
}

orvel::ReportHeader header()
{
    orvel::ReportHeader h;
    h.institution = {"Учебный комплекс по теории чисел и цифровой обработке сигналов",
                     "Лаборатория вычислительных методов", "цифровой обработки сигналов",
                     "Кафедра прикладной математики"};
    h.topicIntro = "Лабораторная работа по теме:";
    h.topic = "ТЕОРЕТИКО-ЧИСЛОВЫЕ ПРЕОБРАЗОВАНИЯ";
    h.placeYear = "Учебный класс, 2026";
    h.student = std::string(10000, 'x');
    h.group = "ПМ-21";
    h.dateTime = "16.12.2026 10:30";
    return h;
}

void BM_ReportHtml(benchmark::State &state)
{
    const orvel::LabRecord record = fullRecord(state.range(0) == 16);
    const orvel::ReportHeader h = header();
    for (auto _ : state) {
        std::string html = orvel::reportHtml(record, h);
        benchmark::DoNotOptimize(html);
    }
}

void BM_ReportPdf(benchmark::State &state)
{
    const orvel::LabRecord record = fullRecord(state.range(0) == 16);
    const orvel::ReportHeader h = header();
    int pages = 0;
    for (auto _ : state) {
        const orvel::ui::RenderedReport report = orvel::ui::renderReportPdf(record, h);
        pages = report.pages;
        benchmark::DoNotOptimize(report.pdf.data());
    }
    state.counters["pages"] = pages;
}

} // namespace

// The argument is N.
BENCHMARK(BM_ReportHtml)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportPdf)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Fonts and the PDF writer need the GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
