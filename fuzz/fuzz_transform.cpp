// Arbitrary a, N, M and sequences through the power table and the forward
// and inverse transforms: no undefined behaviour, no read outside the
// arrays, and every reduced value smaller in magnitude than M.
#include "core/runerror.h"
#include "core/transform.h"
#include "fuzz_input.h"

#include <cstdint>
#include <cstdlib>

using fuzzinput::reduced;
using fuzzinput::take;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    orvel::LabState lab;
    lab.ElemA = take(data, size);
    lab.DimN = static_cast<std::int32_t>(static_cast<std::uint32_t>(take(data, size)) % 17u);
    lab.ModM = take(data, size);
    orvel::LabArray x{};
    for (auto &v : x)
        v = take(data, size);
    try {
        orvel::fillPowerTable(lab);
    } catch (const orvel::DivisionByZero &) {
        if (lab.ModM != 0)
            std::abort();
        return 0;
    }
    if (lab.DimN == 0)
        return 0;
    const orvel::LabArray X = orvel::forwardTransform(lab, x);
    const orvel::LabArray y = orvel::inverseTransform(lab, X);
    for (int k = 0; k < lab.DimN; ++k) {
        if (!reduced(X[static_cast<std::size_t>(k)], lab.ModM) || !reduced(y[static_cast<std::size_t>(k)], lab.ModM))
            std::abort();
    }
    return 0;
}
