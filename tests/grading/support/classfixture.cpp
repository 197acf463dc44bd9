/*
 * Plays a student's lab through the core without any window and turns the outcome into report
 * PDFs. labDocument feeds a LabRecord event by event and copies its contents into a
 * RecordDocument; reportPdf restores a record from that document, renders it and seals the bytes.
 * A test may alter the document between the two calls, and the change then lies under the seal.
 * Times and session id numbers come from the Student's fields, not from the machine.
 */
#include "classfixture.h"

#include "core/classsettings.h"
#include "core/convolution.h"
#include "core/labrecord.h"
#include "core/params.h"
#include "core/sessionfacts.h"
#include "core/variants.h"
#include "pdfmeta/pdfseal.h"
#include "report/labreport.h"
#include "report/reportwriter.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace gradingtest {

namespace {

// fastWalkStep needs a view to report to; only its effect on the step and the row matters here, so
// the callbacks do nothing.
class NoView : public orvel::FastWalkView {
public:
    void wrongColumn(int, const std::string &) override {}
    void showErrors() override {}
    void redrawDiagram() override {}
    void nodeText(int, int, const std::string &, const std::string &) override {}
    void setCaption(const std::vector<std::string> &) override {}
    void endWalk() override {}
    void clearInputRow() override {}
};

// Repeats `values` until n elements are set, the rest staying zero: {1, 2, 3} with n = 8 gives 1 2
// 3 1 2 3 1 2. Empty `values` gives zeros and avoids a modulo by zero.
void typeSequence(orvel::LabArray &into, const std::vector<std::int32_t> &values, std::int32_t n)
{
    into.fill(0);
    for (std::int32_t i = 0; i < n; ++i)
        into[static_cast<std::size_t>(i)] = values.empty() ? 0 : values[static_cast<std::size_t>(i) % values.size()];
}

} // namespace

QByteArray classKey()
{
    QByteArray key;
    for (int i = 0; i < 32; ++i)
        key += static_cast<char>(17 * i + 3);
    return key;
}

std::string classFileText(bool twoSequencesRequired)
{
    std::string text = orvel::newClassFileText(classKey().toStdString());
    if (twoSequencesRequired) {
        const std::size_t at = text.find("convolution = optional");
        if (at != std::string::npos)
            text.replace(at, 22, "convolution = required");
    }
    return text;
}

orvel::record::RecordDocument labDocument(const Student &st, bool classMode, bool twoSequences)
{
    using namespace orvel;
    LabRecord rec;
    std::int64_t clock = st.started;
    const std::int64_t step = st.stepMs;
    // Each reading moves the clock on by one step, so the first event falls at started + stepMs.
    // Holding `clock` by reference leaves the last event's time in it for the save below.
    rec.setClock([&clock, step] { return clock += step; });
    const Variant *variant = findVariant(manualVariants(), st.variant);

    for (int i = 0; i < st.failedTests; ++i)
        rec.testGraded(2);
    rec.testGraded(0);

    LabState lab;
    const std::string a = std::to_string(variant->a), n = std::to_string(variant->n), m = std::to_string(variant->m);
    rec.parametersTried(a, n, m);
    enterParameters(lab, a, n, m, orvel::Language::Russian);
    if (decideParameters(lab, orvel::Language::Russian).accepted)
        rec.parametersAccepted(lab);
    rec.tried(LabStep::MatrixRow);
    rec.passed(LabStep::MatrixRow);

    if (st.reached == Reached::Everything) {
        typeSequence(lab.SeqS, st.s, lab.DimN);
        computeSpectra(lab, ConvMode::Automatic);
        // The seed picks the element to check, and the modulo keeps it within 0..N-1: seed 6 with
        // N = 4 gives 2.
        lab.CheckIdx = static_cast<std::int32_t>(st.seed % static_cast<std::uint64_t>(lab.DimN));
        rec.tried(LabStep::SpectrumElement);
        rec.spectrumPassed(lab);
        rec.tried(LabStep::InverseN);
        rec.passed(LabStep::InverseN);
        rec.productTried(ConvMode::Automatic);
        LabArray specP = productSequence(lab, ConvMode::Automatic);
        computeConvolution(lab, specP);
        rec.convolutionDone(lab, specP, ConvMode::Automatic);
        if (twoSequences) {
            typeSequence(lab.SeqH, st.h, lab.DimN);
            computeSpectra(lab, ConvMode::TwoSequences);
            rec.productTried(ConvMode::TwoSequences);
            specP = productSequence(lab, ConvMode::TwoSequences);
            computeConvolution(lab, specP);
            rec.convolutionDone(lab, specP, ConvMode::TwoSequences);
        }
        // The walkthrough: the input, then each working vector as expected.
        NoView view;
        std::int32_t fastStep = 0;
        // The walk works in lab.SeqS, where the convolution's input was typed, so it runs after
        // the convolutions are recorded. Step 0 enters the student's own row; later rows are read
        // from SeqS before the next call changes it.
        for (int s = 0; s <= kFastLastStep; ++s) {
            FastRow row = st.walkInput;
            if (s > 0) {
                for (int c = 0; c < kFastLength; ++c)
                    row[static_cast<std::size_t>(c)] = std::to_string(lab.SeqS[static_cast<std::size_t>(c)]);
            }
            rec.walkTried(fastStep);
            fastWalkStep(fastStep, lab.SeqS, row, view, orvel::Language::Russian);
            rec.walkReached(fastStep, row);
        }
    }

    record::RecordDocument d;
    // The same seed repeats the same numbers. The multiplier is odd, so different seeds start
    // apart even when the product wraps.
    d.facts.sessionId = newSessionId([n = st.seed * 0x9E3779B97F4A7C15ULL]() mutable { return n += 0x632BE59BD9B4E019ULL; });
    d.facts.program = "1.0.0";
    d.facts.started = st.started;
    d.facts.saves = {{clock + step, "report.pdf", rec.revision()}};
    d.student = st.name;
    d.group = st.group;
    if (classMode) {
        d.facts.course = "Теоретико-числовые преобразования";
        d.facts.assignment = "Лабораторная работа";
        d.facts.variantTable = "manual";
        d.facts.convolutionRequired = twoSequences;
        // The identity holds its own copy of the name, so a test that renames the student changes
        // both places.
        d.facts.identity = ClassIdentity{st.name, st.group, *variant};
        d.sealed = true;
    }
    d.lab = rec.contents();
    return d;
}

QByteArray reportPdf(const orvel::record::RecordDocument &doc, const QByteArray &key)
{
    orvel::LabRecord rec;
    rec.restore(doc.lab);
    orvel::ReportHeader header;
    header.topic = "ТЧП";
    header.student = doc.student;
    header.group = doc.group;
    QByteArray pdf = orvel::ui::renderReportPdf(rec, header, &doc).pdf;
    // Sealing comes last because it works on the finished bytes.
    if (doc.sealed)
        orvel::pdfmeta::applySeal(pdf, key);
    return pdf;
}

QByteArray foreignPdf()
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Курсовая работа"));
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("Отчёт, сделанный другой программой"));
    // Ending the painter completes the PDF in the buffer before its bytes are returned.
    painter.end();
    return pdf;
}

} // namespace gradingtest
