#include "convolution.h"

#include "arith.h"
#include "transform.h"

#include <algorithm>

namespace orvel {

namespace {

// Number of sequence elements in use: N, kept inside the arrays.
std::size_t length(const LabState &lab)
{
    return static_cast<std::size_t>(std::clamp<std::int32_t>(lab.DimN, 0, kLabArraySize));
}

// Elements N..16 of the lab arrays are never written by these rules.
void storeHead(LabArray &target, const LabArray &values, std::size_t n)
{
    std::copy_n(values.begin(), n, target.begin());
}

} // namespace

void computeSpectra(LabState &lab, ConvMode mode)
{
    const std::size_t n = length(lab);
    storeHead(lab.SpecS, forwardTransform(lab, lab.SeqS), n);
    if (mode == ConvMode::TwoSequences)
        storeHead(lab.SpecH, forwardTransform(lab, lab.SeqH), n);
}

LabArray productSequence(const LabState &lab, ConvMode mode)
{
    const LabArray &other = mode == ConvMode::Automatic ? lab.SpecS : lab.SpecH;
    LabArray out{};
    const std::size_t n = length(lab);
    for (std::size_t k = 0; k < n; ++k)
        out[k] = mod(wrapMul(wrapMul(lab.SpecS[k], other[k]), lab.InvN), lab.ModM);
    return out;
}

void computeConvolution(LabState &lab, const LabArray &specP)
{
    storeHead(lab.ConvY, inverseTransform(lab, specP), length(lab));
}

} // namespace orvel
