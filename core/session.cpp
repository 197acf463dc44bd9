/*
 * Presses that take typed text follow one pattern: the record notes the try first, the check runs
 * in a try block, and a RunError is kept in stop for the page to rethrow, while other exceptions
 * pass through. A pass is recorded only after the check has returned. The operations build on one
 * another through lab: submitParameters settles N and M, openConvolution draws the element that
 * submitSequences checks, and submitProduct works on the state submitSequences left.
 */
#include "core/session.h"

#include "core/params.h"
#include "core/runerror.h"

#include <utility>

namespace orvel {

namespace {

// Collects the effects of one walkthrough step in their order.
class CollectedWalk : public FastWalkView {
public:
    // The effects go straight into the caller's result, so those collected before a throw in the
    // step are kept. The result must outlive this object.
    explicit CollectedWalk(WalkResult &out) : out_(out) {}

    void wrongColumn(int, const std::string &line) override { out_.lines.push_back(line); }
    void showErrors() override { out_.showErrors = true; }
    void redrawDiagram() override { out_.redrawDiagram = true; }
    void nodeText(int column, int row, const std::string &label, const std::string &value) override
    {
        out_.nodes.push_back({column, row, label, value});
    }
    void setCaption(const std::vector<std::string> &lines) override { out_.caption = lines; }
    void endWalk() override { out_.endWalk = true; }
    void clearInputRow() override { out_.clearInputRow = true; }

private:
    WalkResult &out_;
};

void append(Lines &to, const Lines &lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

} // namespace

LabSession::LabSession(Language lang) : language(lang)
{
    // Questions are numbered from 1, so slot 0 of the bank is not filled here.
    for (int n = 1; n <= 10; ++n)
        Questions[static_cast<std::size_t>(n)] = standardQuestion(n, language);
}

TestDraw LabSession::newTest()
{
    rng.reseed();
    TestDraw draw = drawTest(Questions, rng);
    // answerTest grades against RightPos, so both members must describe the same draw that is
    // returned to the page.
    QuestionUsed = draw.QuestionUsed;
    RightPos = draw.RightPos;
    return draw;
}

TestResult LabSession::answerTest(const std::array<std::int32_t, kTestSize> &selected)
{
    TestResult out;
    out.lines = gradeTest(selected, RightPos, language);
    record.testGraded(static_cast<int>(out.lines.size()));
    out.passed = out.lines.empty();
    // Drawn only after grading, because newTest overwrites the RightPos that the answers are
    // graded against.
    if (!out.passed)
        out.redraw = newTest();
    return out;
}

ParametersResult LabSession::submitParameters(std::string_view a, std::string_view n, std::string_view m)
{
    ParametersResult out;
    record.parametersTried(a, n, m);
    try {
        out.lines = enterParameters(lab, a, n, m, language);
        // Set before decideParameters runs, so that a throw there still leaves the lines found so
        // far marked for the error window.
        out.showErrors = !out.lines.empty();
        ParamDecision decision = decideParameters(lab, language);
        // Runs before accepted is read, because in class mode it can turn an accepted set into a
        // rejected one; its line then reaches both the record and the page.
        checkVariant(facts, lab, language, decision);
        if (decision.accepted) {
            record.parametersAccepted(lab);
            out.passed = true;
        } else {
            record.parametersRejected(lab, decision.lines);
            append(out.lines, decision.lines);
            out.showErrors = true;
        }
    } catch (const RunError &) {
        // The record keeps the press as a try that stopped on its entry.
        out.stop = std::current_exception();
    }
    return out;
}

MatrixPage LabSession::matrixPage() const
{
    MatrixPage page;
    page.n = lab.DimN;
    page.forward = forwardMatrix(lab);
    page.negative = negativeResidueMatrix(lab);
    // One row number serves both prompts, so the student types the same row K of the forward and
    // the inverse matrix.
    page.row = promptRow(lab.DimN);
    page.forwardPrompt = forwardPrompt(page.row, language);
    page.inversePrompt = inversePrompt(page.row, language);
    return page;
}

PressResult LabSession::submitMatrixRows(std::span<const std::string> forward, std::span<const std::string> inverse)
{
    PressResult out;
    record.tried(LabStep::MatrixRow);
    try {
        // Lines arrive one by one through the callback, so those found before a throw stay in
        // out.lines; a returned list would be lost with the exception.
        out.passed = checkMatrixRows(
            lab, forward, inverse, [&out](const std::string &line) { out.lines.push_back(line); }, language);
    } catch (const RunError &) {
        out.stop = std::current_exception();
    }
    out.showErrors = !out.lines.empty();
    if (out.passed)
        record.passed(LabStep::MatrixRow);
    return out;
}

ConvolutionOpening LabSession::openConvolution()
{
    // Kept in lab because submitSequences passes no index to the check, only lab and the typed
    // element.
    lab.CheckIdx = drawCheckIdx(rng, lab.DimN);
    return {Page::Convolution, checkIdxCaption(lab.CheckIdx, language)};
}

std::string LabSession::productCaptionFor(ConvMode mode) const
{
    return productCaption(mode, language);
}

SpectrumResult LabSession::submitSequences(ConvMode mode, std::span<const std::string> s,
                                           std::span<const std::string> h, std::string_view element)
{
    SpectrumResult out;
    record.tried(LabStep::SpectrumElement);
    try {
        enterSequences(lab, mode, s, h);
        computeSpectra(lab, mode);
        // Set before the element is checked: an element that is not an integer stops the press,
        // yet the spectra are still reported as ready.
        out.spectraReady = true;
        out.lines = checkSpectrumElement(lab, element, language);
        out.passed = out.lines.empty();
    } catch (const RunError &) {
        out.stop = std::current_exception();
    }
    out.showErrors = !out.lines.empty();
    // passed is assigned last in the try block, so after any RunError it is still false and
    // nothing is recorded as passed.
    if (out.passed)
        record.spectrumPassed(lab);
    return out;
}

PressResult LabSession::submitInverseN(std::string_view typed)
{
    PressResult out;
    record.tried(LabStep::InverseN);
    try {
        out.lines = checkInverseN(lab, typed, language);
        out.passed = out.lines.empty();
    } catch (const RunError &) {
        out.stop = std::current_exception();
    }
    out.showErrors = !out.lines.empty();
    if (out.passed)
        record.passed(LabStep::InverseN);
    return out;
}

PressResult LabSession::submitProduct(ConvMode mode, std::span<const std::string> typed)
{
    PressResult out;
    record.productTried(mode);
    try {
        // The expected product is worked out once; the typed texts are compared with it, and the
        // convolution is computed from it rather than from the texts.
        const LabArray specP = productSequence(lab, mode);
        out.lines = checkProductSequence(specP, typed, language);
        if (out.lines.empty()) {
            computeConvolution(lab, specP);
            // Must follow computeConvolution, since the record is handed lab with the finished
            // result.
            record.convolutionDone(lab, specP, mode);
            out.passed = true;
        }
    } catch (const RunError &) {
        out.stop = std::current_exception();
    }
    out.showErrors = !out.lines.empty();
    return out;
}

WalkResult LabSession::submitWalkRow(const FastRow &row)
{
    WalkResult out;
    // After the last step the record and the step both ignore the press.
    record.walkTried(lab.FastStep);
    CollectedWalk collected(out);
    // Taken before the step, which may move lab.FastStep on; a press that leaves the step number
    // unchanged does not count as passed.
    const std::int32_t before = lab.FastStep;
    try {
        fastWalkStep(lab.FastStep, lab.SeqS, row, collected, language);
        record.walkReached(lab.FastStep, row);
        out.passed = lab.FastStep > before;
    } catch (const RunError &) {
        out.stop = std::current_exception();
    }
    return out;
}

} // namespace orvel
