// Arbitrary a, N, M and sequences through the power table and the forward
// and inverse transforms: no undefined behaviour, no read outside the
// arrays, every reduced value smaller in magnitude than M, and each one the
// true residue: the power a^k and the exact sum of the transform, modulo M.
#include "core/runerror.h"
#include "core/transform.h"
#include "fuzz_input.h"

#include <cstdint>
#include <cstdlib>

using fuzzinput::reduced;
using fuzzinput::take;

// 128-bit integers, a compiler extension: wide enough for any sum here.
__extension__ typedef __int128 Wide;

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
    Wide power = 1;
    for (int k = 1; k <= lab.DimN; ++k) {
        power = power * lab.ElemA % lab.ModM;
        if ((power - lab.PowA[static_cast<std::size_t>(k)]) % lab.ModM != 0)
            std::abort();
    }
    if (lab.DimN == 0)
        return 0;
    const orvel::LabArray X = orvel::forwardTransform(lab, x);
    const orvel::LabArray y = orvel::inverseTransform(lab, X);
    for (int k = 0; k < lab.DimN; ++k) {
        if (!reduced(X[static_cast<std::size_t>(k)], lab.ModM) || !reduced(y[static_cast<std::size_t>(k)], lab.ModM))
            std::abort();
        Wide sum = 0;
        for (int i = 0; i < lab.DimN; ++i)
            sum += static_cast<Wide>(lab.PowA[static_cast<std::size_t>(k * i % lab.DimN)]) * x[static_cast<std::size_t>(i)];
        if ((sum - X[static_cast<std::size_t>(k)]) % lab.ModM != 0)
            std::abort();
    }
    return 0;
}
