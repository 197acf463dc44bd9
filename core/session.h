// One run of the exercise: what the pages hand on to one another, what the
// student did (for the report), the one pseudo-random generator and the
// knowledge test's bank and current draw. The program owns one session and
// hands it to the main window and the report.
//
// Every designed press that checks or decides something is one operation
// here: it takes the texts as typed, updates the lab state and the record
// together, and returns what the page shows (the lines for the error window,
// whether the check passed, what comes next). The page only reads its
// controls, calls the operation and writes the result. Every text the
// operations return is in the session's language.
#pragma once

#include "core/convolution.h"
#include "core/labrecord.h"
#include "core/labstate.h"
#include "core/language.h"
#include "core/lines.h"
#include "core/matrices.h"
#include "core/page.h"
#include "core/questions.h"
#include "core/random.h"
#include "core/sessionfacts.h"
#include "core/walkthrough.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// What a checked press gives back. A text that is not an integer (or a
// division by zero) ends the check where it happens: `stop` then holds that
// error, and `lines` what the check found before it. The page lists the
// lines, shows the error window when `showErrors` says so, and then lets
// the error end the press (rethrowStop), as if the check had thrown it.
struct PressResult {
    Lines lines;
    bool showErrors = false;
    bool passed = false;
    std::exception_ptr stop;

    void rethrowStop() const
    {
        if (stop)
            std::rethrow_exception(stop);
    }
};

// The knowledge test graded: passed, the next page; failed, a new draw.
struct TestResult {
    Lines lines; // one per wrong or missing answer
    bool passed = false;
    Page next = Page::Parameters;   // once passed
    std::optional<TestDraw> redraw; // once failed
};

// The parameters a, N, M checked. The lines are the lowering lines first
// (listed even when the check then stops), then the reasons of a rejection.
struct ParametersResult : PressResult {
    Page next = Page::Matrices; // once accepted, after the power series
};

// What the matrix page shows once the parameters are accepted.
struct MatrixPage {
    std::int32_t n = 0;         // the transform length
    IntMatrix forward;          // the forward matrix
    IntMatrix negative;         // the same with negative residues
    std::int32_t row = 0;       // the row K the student types
    std::string forwardPrompt;  // "Введите K-ую строку матрицы ТЧП"
    std::string inversePrompt;
};

// The move to the convolution page and the spectrum element asked there.
struct ConvolutionOpening {
    Page next = Page::Convolution;
    std::string caption; // "<idx>-й элемент ТЧП преобразования для {S(n)}"
};

// The sequences taken and the spectrum element checked. Once the sequences
// converted, the spectra are computed and shown whatever the check says.
struct SpectrumResult : PressResult {
    bool spectraReady = false;
};

// One node text of the walkthrough's diagram: `label` followed by `value`.
struct WalkNode {
    int column = 0, row = 0;
    std::string label, value;
};

// One step of the walkthrough, in the order the page carries it out: the
// wrong columns' lines (and the error window), the diagram drawn again, the
// node texts, the caption, the end of the walk, the emptied entry row.
struct WalkResult : PressResult {
    bool redrawDiagram = false;
    std::vector<WalkNode> nodes;
    std::optional<Lines> caption;
    bool endWalk = false;
    bool clearInputRow = false;
};

class LabSession {
public:
    // A session speaking `language`, its question bank filled.
    explicit LabSession(Language language);

    const Language language;
    LabState lab;
    LabRecord record;
    // The session's id, saves and, in class mode, who does the lab.
    SessionFacts facts;
    Random rng;
    QuestionBank Questions;
    std::array<bool, 11> QuestionUsed{};
    std::array<std::int32_t, 6> RightPos{}; // 1..5 used

    // A new test: the generator reseeded, five questions drawn from the
    // bank; QuestionUsed and RightPos describe the draw.
    TestDraw newTest();
    // "Далее" on the test page. selected[k - 1] is the item chosen in group
    // k (0..2), or -1. A failed test is recorded and drawn anew.
    TestResult answerTest(const std::array<std::int32_t, kTestSize> &selected);

    // "Далее" on the parameter page with a, N and M as typed.
    ParametersResult submitParameters(std::string_view a, std::string_view n, std::string_view m);
    // The matrix page for the accepted parameters.
    MatrixPage matrixPage() const;
    // "Проверить" on the matrix page: rows K of the forward and the inverse
    // matrix, one text per element in use each.
    PressResult submitMatrixRows(std::span<const std::string> forward, std::span<const std::string> inverse);
    // "Далее" on the matrix page: the spectrum element to compute is drawn.
    ConvolutionOpening openConvolution();

    // "Автосверка" changed: the caption over the product sequence.
    std::string productCaptionFor(ConvMode mode) const;
    // "Выполнить ТЧП": the typed S (and, in two-sequence mode, h), and the
    // spectrum element computed by hand.
    SpectrumResult submitSequences(ConvMode mode, std::span<const std::string> s, std::span<const std::string> h,
                                   std::string_view element);
    // "Проверить ": the inverse of N.
    PressResult submitInverseN(std::string_view typed);
    // "Выполнить обратное ТЧП": the product sequence; once right, the
    // convolution is computed into lab.ConvY.
    PressResult submitProduct(ConvMode mode, std::span<const std::string> typed);
    // Whether the convolution of two sequences has been done.
    bool twoSequencesDone() const { return record.run(ConvMode::TwoSequences).has_value(); }

    // "Далее" on the walkthrough page with the entry row as typed.
    WalkResult submitWalkRow(const FastRow &row);
};

} // namespace orvel
