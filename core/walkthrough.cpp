#include "core/walkthrough.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/framed.h"

#include <array>
#include <string_view>
#include <utility>

namespace orvel {

namespace {

// Column of the diagram the sequence typed at a step belongs to: steps 0..3
// fill the four columns left to right, and steps 4..7 fill them again.
int nodeColumn(std::int32_t step)
{
    return static_cast<int>(step % kFastLength);
}

// The walk's texts.
struct WalkTexts {
    std::string_view afterReversal0;       // after step 0: the input bit-reversed
    std::string_view afterFirst, afterSecond;
    std::array<std::string_view, 2> afterSquare;
    std::string_view afterReversal4;
    Framed wrongColumn;
};

constexpr PerLanguage<WalkTexts> kTexts{
    {"Последовательность {S(n)} после двоично-инверсной перестановки",
     "Последовательность после первой итерации",
     "Последовательность после второй итерации",
     {"Последовательность после возведения в квадрат, умножения на число обратное N",
      "и изменения знака степени"},
     "Последовательность после двоично-инверсной перестановки",
     {"Неверно задан ", "-й элемент"}},
    {"Sequence {S(n)} after the bit-reversal permutation",
     "Sequence after the first iteration",
     "Sequence after the second iteration",
     {"Sequence after squaring, multiplying by the inverse of N", "and changing the sign of the exponent"},
     "Sequence after the bit-reversal permutation",
     {"Element ", " is wrong"}},
};

const WalkTexts &texts(Language lang)
{
    return kTexts[lang];
}

// Label in front of the typed text in node i.
std::string nodeLabel(std::int32_t step, int i)
{
    switch (step) {
    case 0:
        return "S(" + intToStr(i) + ")=";
    case 1: {
        // The entries after the bit-reversal are S(0), S(2), S(1), S(3).
        static constexpr std::array<int, 4> kOrigin = {0, 2, 1, 3};
        return "S(" + intToStr(kOrigin[static_cast<std::size_t>(i)]) + ")=";
    }
    case 3:
        return "a(" + intToStr(i) + ")=";
    case 7:
        return "S*(" + intToStr(i) + ")=";
    default:
        return {};
    }
}

std::int32_t &at(LabArray &v, int i)
{
    return v[static_cast<std::size_t>(i)];
}

void writeNodes(std::int32_t step, const FastRow &row, FastWalkView &view)
{
    for (int i = 0; i < kFastLength; ++i)
        view.nodeText(nodeColumn(step), i, nodeLabel(step, i), row[static_cast<std::size_t>(i)]);
}

// Step 0: the typed values are taken as they are, but only once all four
// cells have converted. A bad cell throws before anything is stored, drawn or
// counted, so the student corrects the cell and presses again, as at the
// checked steps.
void takeInput(std::int32_t &fastStep, LabArray &seqS, const FastRow &row, FastWalkView &view, Language lang)
{
    std::array<std::int32_t, kFastLength> typed{};
    for (int i = 0; i < kFastLength; ++i)
        typed[static_cast<std::size_t>(i)] = strToInt(row[static_cast<std::size_t>(i)]);

    ++fastStep; // 0..7 here
    for (int i = 0; i < kFastLength; ++i) {
        at(seqS, i) = typed[static_cast<std::size_t>(i)];
        view.nodeText(nodeColumn(0), i, nodeLabel(0, i), row[static_cast<std::size_t>(i)]);
    }
    fastBitReverse(seqS);
    view.setCaption(fastCaptionAfter(0, lang));
    view.clearInputRow();
}

// Steps 1..7: compare every column, then either report or move on.
void checkedStep(std::int32_t &fastStep, LabArray &seqS, const FastRow &row, FastWalkView &view, Language lang)
{
    const std::int32_t step = fastStep;
    bool anyWrong = false;
    for (int i = 0; i < kFastLength; ++i) {
        if (strToInt(row[static_cast<std::size_t>(i)]) != at(seqS, i)) {
            anyWrong = true;
            view.wrongColumn(i, fastWrongColumnLine(i, lang));
        }
    }
    if (anyWrong) {
        view.showErrors();
        return;
    }

    if (step == 4)
        view.redrawDiagram();
    ++fastStep; // 0..7 here
    writeNodes(step, row, view);
    switch (step) {
    case 1:
    case 5:
        fastFirstStage(seqS);
        break;
    case 2:
    case 6:
        fastSecondStage(seqS);
        break;
    case 3:
    case 7:
        fastSquareStep(seqS);
        break;
    case 4:
        fastBitReverse(seqS);
        break;
    default:
        break;
    }
    view.setCaption(fastCaptionAfter(step, lang));
    if (fastStep > kFastLastStep)
        view.endWalk();
    view.clearInputRow();
}

} // namespace

void fastWalkStep(std::int32_t &fastStep, LabArray &seqS, const FastRow &row, FastWalkView &view, Language lang)
{
    if (fastStep < 0 || fastStep > kFastLastStep)
        return;
    if (fastStep == 0)
        takeInput(fastStep, seqS, row, view, lang);
    else
        checkedStep(fastStep, seqS, row, view, lang);
}

std::vector<std::string> fastCaptionAfter(std::int32_t step, Language lang)
{
    const WalkTexts &t = texts(lang);
    switch (step) {
    case 0:
        return {std::string(t.afterReversal0)};
    case 1:
    case 5:
        return {std::string(t.afterFirst)};
    case 2:
    case 6:
        return {std::string(t.afterSecond)};
    case 3:
        return {std::string(t.afterSquare[0]), std::string(t.afterSquare[1])};
    case 4:
        return {std::string(t.afterReversal4)};
    default:
        return {};
    }
}

void fastBitReverse(LabArray &v)
{
    std::swap(v[1], v[2]);
}

void fastFirstStage(LabArray &v)
{
    const LabArray c = v;
    v[0] = mod64(std::int64_t{c[0]} + c[1], kFastModulus);
    v[1] = mod64(std::int64_t{c[0]} - c[1], kFastModulus);
    v[2] = mod64(std::int64_t{c[2]} + c[3], kFastModulus);
    v[3] = mod64(std::int64_t{c[2]} - c[3], kFastModulus);
    normalizeResidues(v);
}

void fastSecondStage(LabArray &v)
{
    const LabArray c = v;
    v[0] = mod64(std::int64_t{c[0]} + c[2], kFastModulus);
    v[2] = mod64(std::int64_t{c[0]} - c[2], kFastModulus);
    v[1] = mulAddMod(kFastTwiddle, c[3], c[1], kFastModulus);
    v[3] = mulAddMod(-kFastTwiddle, c[3], c[1], kFastModulus);
    normalizeResidues(v);
}

void fastSquareStep(LabArray &v)
{
    for (std::size_t i = 0; i < kFastLength; ++i)
        v[i] = mulMulMod(v[i], v[i], kFastInverseN, kFastModulus);
    std::swap(v[1], v[3]);
}

void normalizeResidues(LabArray &v)
{
    for (std::size_t i = 1; i < kFastLength; ++i) {
        if (v[i] < 0)
            v[i] += kFastModulus; // a negative value plus 17 cannot overflow
    }
}

std::string fastWrongColumnLine(int column, Language lang)
{
    return texts(lang).wrongColumn.with(column);
}

} // namespace orvel
