// Arbitrary parameters and sequences through the three convolution rules in
// both modes: no undefined behaviour, no read outside the arrays, and every
// result smaller in magnitude than M.
#include "convolution.h"
#include "fuzz_input.h"
#include "runerror.h"
#include "transform.h"

#include <cstdint>
#include <cstdlib>

using fuzzinput::reduced;
using fuzzinput::take;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    orvel::LabState lab;
    lab.ElemA = take(data, size);
    lab.DimN = 1 + static_cast<std::int32_t>(static_cast<std::uint32_t>(take(data, size)) % 16u);
    lab.ModM = take(data, size);
    lab.InvN = take(data, size);
    if (lab.ModM == 0)
        return 0; // never accepted; the parameter check stops on it first
    orvel::fillPowerTable(lab);
    for (auto &v : lab.SeqS)
        v = take(data, size);
    for (auto &v : lab.SeqH)
        v = take(data, size);

    for (const auto mode : {orvel::ConvMode::Automatic, orvel::ConvMode::TwoSequences}) {
        orvel::computeSpectra(lab, mode);
        const orvel::LabArray specP = orvel::productSequence(lab, mode);
        orvel::computeConvolution(lab, specP);
        for (int k = 0; k < lab.DimN; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (!reduced(lab.SpecS[i], lab.ModM) || !reduced(specP[i], lab.ModM) || !reduced(lab.ConvY[i], lab.ModM))
                std::abort();
        }
    }
    return 0;
}
