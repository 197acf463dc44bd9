#include "core/walkthrough.h"

#include "core/arith.h"
#include "core/convert.h"

#include <utility>

namespace orvel {

namespace {

// Column of the diagram the sequence typed at a step belongs to: steps 0..3
// fill the four columns left to right, and steps 4..7 fill them again.
int nodeColumn(std::int32_t step)
{
    return static_cast<int>(step % kFastLength);
}

const std::string kAfterFirst = "Последовательность после первой итерации";
const std::string kAfterSecond = "Последовательность после второй итерации";

// What the caption memo holds after each accepted step; after step 7 it is
// emptied.
std::vector<std::string> captionAfter(std::int32_t step)
{
    switch (step) {
    case 0:
        return {"Последовательность {S(n)} после двоично-инверсной перестановки"};
    case 1:
    case 5:
        return {kAfterFirst};
    case 2:
    case 6:
        return {kAfterSecond};
    case 3:
        return {"Последовательность после возведения в квадрат, умножения на число обратное N",
                "и изменения знака степени"};
    case 4:
        return {"Последовательность после двоично-инверсной перестановки"};
    default:
        return {};
    }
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
void takeInput(std::int32_t &fastStep, LabArray &seqS, const FastRow &row, FastWalkView &view)
{
    std::array<std::int32_t, kFastLength> typed{};
    for (int i = 0; i < kFastLength; ++i)
        typed[static_cast<std::size_t>(i)] = strToInt(row[static_cast<std::size_t>(i)]);

    fastStep = wrapAdd(fastStep, 1);
    for (int i = 0; i < kFastLength; ++i) {
        at(seqS, i) = typed[static_cast<std::size_t>(i)];
        view.nodeText(nodeColumn(0), i, nodeLabel(0, i), row[static_cast<std::size_t>(i)]);
    }
    fastBitReverse(seqS);
    view.setCaption(captionAfter(0));
    view.clearInputRow();
}

// Steps 1..7: compare every column, then either report or move on.
void checkedStep(std::int32_t &fastStep, LabArray &seqS, const FastRow &row, FastWalkView &view)
{
    const std::int32_t step = fastStep;
    bool anyWrong = false;
    for (int i = 0; i < kFastLength; ++i) {
        if (strToInt(row[static_cast<std::size_t>(i)]) != at(seqS, i)) {
            anyWrong = true;
            view.wrongColumn(i, fastWrongColumnLine(i));
        }
    }
    if (anyWrong) {
        view.showErrors();
        return;
    }

    if (step == 4)
        view.redrawDiagram();
    fastStep = wrapAdd(fastStep, 1);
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
    view.setCaption(captionAfter(step));
    if (fastStep > kFastLastStep)
        view.endWalk();
    view.clearInputRow();
}

} // namespace

void fastWalkStep(std::int32_t &fastStep, LabArray &seqS, const FastRow &row, FastWalkView &view)
{
    if (fastStep < 0 || fastStep > kFastLastStep)
        return;
    if (fastStep == 0)
        takeInput(fastStep, seqS, row, view);
    else
        checkedStep(fastStep, seqS, row, view);
}

void fastBitReverse(LabArray &v)
{
    std::swap(v[1], v[2]);
}

void fastFirstStage(LabArray &v)
{
    const LabArray c = v;
    v[0] = mod(wrapAdd(c[0], c[1]), kFastModulus);
    v[1] = mod(wrapSub(c[0], c[1]), kFastModulus);
    v[2] = mod(wrapAdd(c[2], c[3]), kFastModulus);
    v[3] = mod(wrapSub(c[2], c[3]), kFastModulus);
    normalizeResidues(v);
}

void fastSecondStage(LabArray &v)
{
    const LabArray c = v;
    v[0] = mod(wrapAdd(c[0], c[2]), kFastModulus);
    v[2] = mod(wrapSub(c[0], c[2]), kFastModulus);
    v[1] = mod(wrapAdd(c[1], wrapMul(kFastTwiddle, c[3])), kFastModulus);
    v[3] = mod(wrapSub(c[1], wrapMul(kFastTwiddle, c[3])), kFastModulus);
    normalizeResidues(v);
}

void fastSquareStep(LabArray &v)
{
    for (std::size_t i = 0; i < kFastLength; ++i)
        v[i] = mod(wrapMul(wrapMul(v[i], v[i]), kFastInverseN), kFastModulus);
    std::swap(v[1], v[3]);
}

void normalizeResidues(LabArray &v)
{
    for (std::size_t i = 1; i < kFastLength; ++i) {
        if (v[i] < 0)
            v[i] = wrapAdd(v[i], kFastModulus);
    }
}

std::string fastWrongColumnLine(int column)
{
    return "Неверно задан " + intToStr(column) + "-й элемент";
}

} // namespace orvel
