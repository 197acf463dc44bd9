#include "transform.h"

#include "arith.h"

#include <stdexcept>

namespace orvel {

std::int32_t powAt(const LabState &lab, std::int32_t index)
{
    if (index < 0 || index >= kLabArraySize)
        throw std::out_of_range("power table index out of range");
    return lab.PowA[static_cast<std::size_t>(index)];
}

void fillPowerTable(LabState &lab)
{
    lab.PowA[0] = 1;
    for (std::int32_t k = 1; k <= lab.DimN && k < kLabArraySize; ++k) {
        lab.PowA[static_cast<std::size_t>(k)] =
            mod(wrapMul(lab.PowA[static_cast<std::size_t>(k - 1)], lab.ElemA), lab.ModM);
    }
}

std::int32_t forwardElement(const LabState &lab, std::int32_t r, std::int32_t c)
{
    return powAt(lab, mod(wrapMul(r, c), lab.DimN));
}

std::int32_t inverseElement(const LabState &lab, std::int32_t r, std::int32_t c)
{
    return powAt(lab, wrapSub(lab.DimN, mod(wrapMul(r, c), lab.DimN)));
}

LabArray forwardTransform(const LabState &lab, const LabArray &x)
{
    LabArray out{};
    const std::int32_t n = lab.DimN < kLabArraySize ? lab.DimN : kLabArraySize;
    for (std::int32_t k = 0; k < n; ++k) {
        std::int32_t acc = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t term = wrapMul(forwardElement(lab, k, i), x[static_cast<std::size_t>(i)]);
            acc = mod(wrapAdd(term, acc), lab.ModM);
        }
        out[static_cast<std::size_t>(k)] = acc;
    }
    return out;
}

LabArray inverseTransform(const LabState &lab, const LabArray &Y)
{
    LabArray out{};
    const std::int32_t n = lab.DimN < kLabArraySize ? lab.DimN : kLabArraySize;
    for (std::int32_t m = 0; m < n; ++m) {
        std::int32_t acc = 0;
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t term = wrapMul(inverseElement(lab, m, k), Y[static_cast<std::size_t>(k)]);
            acc = mod(wrapAdd(term, acc), lab.ModM);
        }
        out[static_cast<std::size_t>(m)] = acc;
    }
    return out;
}

} // namespace orvel
