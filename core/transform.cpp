/*
 * Both transforms run on the power table in lab, so fillPowerTable must have run for the current
 * a, N and M. The matrix elements are looked up there through powAt, and applyMatrix does the
 * summing for both directions.
 */
#include "core/transform.h"

#include "core/arith.h"

#include <stdexcept>

namespace orvel {

std::int32_t powAt(const LabState &lab, std::int64_t index)
{
    if (index < 0 || index >= kLabArraySize)
        throw std::out_of_range("power table index out of range");
    return lab.PowA[static_cast<std::size_t>(index)];
}

std::int32_t nextPower(std::int32_t previous, std::int32_t a, std::int32_t m)
{
    return mulMod(previous, a, m);
}

void fillPowerTable(LabState &lab)
{
    lab.PowA[0] = 1;
    // Goes up to N itself, because inverseElement reads PowA[N] whenever r * c is a multiple of N.
    // Entries beyond N keep their old values.
    for (std::int32_t k = 1; k <= lab.DimN && k < kLabArraySize; ++k) {
        lab.PowA[static_cast<std::size_t>(k)] =
            nextPower(lab.PowA[static_cast<std::size_t>(k - 1)], lab.ElemA, lab.ModM);
    }
}

std::vector<std::int32_t> powerSeries(std::int32_t a, std::int32_t m)
{
    std::vector<std::int32_t> series(static_cast<std::size_t>(kPowerSeriesLength));
    series[0] = 1;
    for (std::size_t k = 1; k < series.size(); ++k)
        series[k] = nextPower(series[k - 1], a, m);
    return series;
}

std::int32_t forwardElement(const LabState &lab, std::int32_t r, std::int32_t c)
{
    return powAt(lab, mulMod(r, c, lab.DimN));
}

std::int32_t inverseElement(const LabState &lab, std::int32_t r, std::int32_t c)
{
    // With a = 2, N = 4, M = 5 the table is 1, 2, 4, 3, 1. For r = 1, c = 3 the forward element is
    // PowA[3] = 3 and this one PowA[1] = 2, and 3 * 2 mod 5 = 1.
    return powAt(lab, std::int64_t{lab.DimN} - mulMod(r, c, lab.DimN));
}

namespace {

// out[r] = accumulation over c = 0..N-1 of (element(r, c) * v[c] + acc) mod M,
// reduced after each term in this order.
template <class Element>
LabArray applyMatrix(const LabState &lab, const LabArray &v, Element element)
{
    // Starts as zeros, so entries past the elements in use stay 0.
    LabArray out{};
    const std::int32_t n = elementsInUse(lab);
    for (std::int32_t r = 0; r < n; ++r) {
        std::int32_t acc = 0;
        for (std::int32_t c = 0; c < n; ++c) {
            acc = mulAddMod(element(lab, r, c), v[static_cast<std::size_t>(c)], acc, lab.ModM);
        }
        out[static_cast<std::size_t>(r)] = acc;
    }
    return out;
}

} // namespace

LabArray forwardTransform(const LabState &lab, const LabArray &x)
{
    return applyMatrix(lab, x, forwardElement);
}

LabArray inverseTransform(const LabState &lab, const LabArray &Y)
{
    return applyMatrix(lab, Y, inverseElement);
}

} // namespace orvel
