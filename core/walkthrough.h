// The fast self-convolution walkthrough: a 4-point radix-2 decimation-in-time
// transform with a = 4 modulo 17, stepped through one click at a time. The
// student types each intermediate sequence; a step compares the typed row
// with the working vector and, when it is right, writes it into the diagram
// and computes the next sequence.
//
// Steps, by the counter before the click:
//   0  take the typed input unchecked (any integers), then bit-reverse it
//   1  check, first butterfly stage
//   2  check, second butterfly stage (the forward transform is done)
//   3  check, square times 13 (the inverse of 4) and reverse the indices
//   4  check, redraw the diagram, bit-reverse
//   5  check, first butterfly stage
//   6  check, second butterfly stage
//   7  check the self-convolution, end the walk
#pragma once

#include "core/labstate.h"
#include "core/language.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

constexpr std::int32_t kFastModulus = 17;
constexpr std::int32_t kFastTwiddle = 4;   // a^1, the factor of the second stage
constexpr std::int32_t kFastInverseN = 13; // 4 * 13 = 52 = 3 * 17 + 1
constexpr int kFastLength = 4;
constexpr std::int32_t kFastLastStep = 7;

// The four typed texts of the entry row, columns 0 to 3, exactly as typed.
using FastRow = std::array<std::string, kFastLength>;

// The page as the step sees it. The step reports its effects in the order in
// which they happen; a conversion error (ConvertError) thrown by the step
// comes after the effects already reported, so a page that carries out each
// effect as it arrives keeps exactly those and nothing more.
class FastWalkView {
public:
    virtual ~FastWalkView() = default;
    // A typed value differs from the working vector; `line` is the message.
    virtual void wrongColumn(int column, const std::string &line) = 0;
    // Show the error window (once, after all four columns were compared).
    virtual void showErrors() = 0;
    // Draw the empty diagram again over the picture.
    virtual void redrawDiagram() = 0;
    // Write a text into node (column, row) of the diagram, columns 0..3 left
    // to right, rows 0..3 top to bottom: `label` (possibly empty) followed by
    // the typed `value`. Where it goes in pixels is the diagram's business.
    virtual void nodeText(int column, int row, const std::string &label, const std::string &value) = 0;
    // Replace the lines of the caption memo (an empty list empties it).
    virtual void setCaption(const std::vector<std::string> &lines) = 0;
    // The walk is over: hide the caption memo, the entry grid and the button.
    virtual void endWalk() = 0;
    // Empty the four entry cells.
    virtual void clearInputRow() = 0;
};

// One click on the walkthrough's button. `fastStep` is the counter and
// entries 0..3 of `seqS` the working vector; both are updated in place, the
// other entries of `seqS` are never touched. A counter outside 0..7 does
// nothing. Throws ConvertError on a cell that is not an integer; at every
// step, the input step included, the counter, the working vector, the nodes,
// the caption and the typed row are then as they were.
// The messages and captions are in `lang`.
void fastWalkStep(std::int32_t &fastStep, LabArray &seqS, const FastRow &row, FastWalkView &view,
                  Language lang);

// The pieces of the walk, on entries 0..3; every sum and product is formed
// exactly before its remainder, which keeps the sign of the dividend.
void fastBitReverse(LabArray &v);   // swap entries 1 and 2
void fastFirstStage(LabArray &v);   // butterflies on (0, 1) and (2, 3), then normalize
void fastSecondStage(LabArray &v);  // butterflies on (0, 2) and (1, 3) with factor 4, then normalize
void fastSquareStep(LabArray &v);   // v[i] = v[i]^2 * 13 mod 17, then swap entries 1 and 3
// Adds 17 to each negative entry among 1, 2, 3; entry 0 is left as it is.
void normalizeResidues(LabArray &v);

// "Неверно задан <column>-й элемент".
std::string fastWrongColumnLine(int column, Language lang);

// The caption memo's lines after the step with the counter at `step` (0..7)
// was accepted; empty after the last one.
std::vector<std::string> fastCaptionAfter(std::int32_t step, Language lang);

} // namespace orvel
