// Arbitrary parameters and sequences through the three convolution rules in
// both modes: no undefined behaviour, no read outside the arrays, and every
// result smaller in magnitude than M. Where the parameter check accepts a
// prime M, the result must be the cyclic convolution by its definition. The page's checks take the right values,
// typed back as text, and refuse a value one off.
#include "core/arith.h"
#include "core/convert.h"
#include "core/convolution.h"
#include "core/params.h"
#include "core/runerror.h"
#include "core/transform.h"
#include "fuzz_input.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

using fuzzinput::reduced;
using fuzzinput::take;

// 128-bit integers, a compiler extension: wide enough for any sum here.
__extension__ typedef __int128 Wide;

namespace {

bool isPrime(std::int32_t m)
{
    if (m < 2)
        return false;
    for (std::int32_t d = 2; d * d <= m; ++d) {
        if (m % d == 0)
            return false;
    }
    return true;
}

// Large primes and the lengths they offer (N divides M - 1).
constexpr std::int32_t kLargePrimes[] = {257, 7681, 12289, 65537, 998244353, 2147483647};

// base^e modulo m, in 0..m-1.
std::int32_t powMod(std::int64_t base, std::int64_t e, std::int32_t m)
{
    std::int64_t result = 1 % m;
    base = (base % m + m) % m;
    for (; e > 0; e >>= 1) {
        if (e & 1)
            result = result * base % m;
        base = base * base % m;
    }
    return static_cast<std::int32_t>(result);
}

// Accepted parameters with a prime M: the transform route against the
// definition, residue by residue. A small M with any a, or a large one with
// a = r^((M-1)/N), whose order divides N; the parameter check keeps those of
// order exactly N. Values anywhere in 32 bits.
void compareWithDefinition(const std::uint8_t *data, std::size_t size)
{
    orvel::LabState lab;
    const auto pick = static_cast<std::uint32_t>(take(data, size));
    lab.DimN = 1 + static_cast<std::int32_t>(static_cast<std::uint32_t>(take(data, size)) % 16u);
    const auto r = static_cast<std::uint32_t>(take(data, size));
    if (pick % 2 == 0) {
        lab.ModM = 2 + static_cast<std::int32_t>(pick / 2 % 1290u);
        if (!isPrime(lab.ModM))
            return;
        lab.ElemA = static_cast<std::int32_t>(r % static_cast<std::uint32_t>(lab.ModM));
    } else {
        lab.ModM = kLargePrimes[pick / 2 % std::size(kLargePrimes)];
        if ((lab.ModM - 1) % lab.DimN != 0)
            return;
        lab.ElemA = powMod(r, (lab.ModM - 1) / lab.DimN, lab.ModM);
    }
    lab.PowA[0] = 1;
    if (!orvel::decideParameters(lab, orvel::Language::Russian).accepted)
        return;
    const auto n = static_cast<std::size_t>(lab.DimN);
    for (std::size_t i = 0; i < n; ++i) {
        lab.SeqS[i] = take(data, size);
        lab.SeqH[i] = take(data, size);
    }
    for (const auto mode : {orvel::ConvMode::Automatic, orvel::ConvMode::TwoSequences}) {
        const orvel::LabArray &h = mode == orvel::ConvMode::TwoSequences ? lab.SeqH : lab.SeqS;
        orvel::computeSpectra(lab, mode);
        orvel::computeConvolution(lab, orvel::productSequence(lab, mode));
        for (std::size_t j = 0; j < n; ++j) {
            Wide sum = 0;
            for (std::size_t i = 0; i < n; ++i)
                sum += static_cast<Wide>(lab.SeqS[i]) * h[(j + n - i) % n];
            if ((sum - lab.ConvY[j]) % lab.ModM != 0)
                std::abort();
        }
    }
}

// The right values typed back as text pass each check; one off, each fails
// with its one line. The typed sequences read back give the same values.
void checkTheChecks(orvel::LabState &lab, const orvel::LabArray &specP, std::size_t checkIdx)
{
    const auto n = static_cast<std::size_t>(orvel::elementsInUse(lab));
    lab.CheckIdx = static_cast<std::int32_t>(checkIdx);
    const std::int32_t spectrum = lab.SpecS[checkIdx];
    if (!orvel::checkSpectrumElement(lab, orvel::intToStr(spectrum), orvel::Language::Russian).empty()
        || orvel::checkSpectrumElement(lab, orvel::intToStr(orvel::wrapAdd(spectrum, 1)), orvel::Language::Russian).size() != 1)
        std::abort();
    if (!orvel::checkInverseN(lab, orvel::intToStr(lab.InvN), orvel::Language::Russian).empty()
        || orvel::checkInverseN(lab, orvel::intToStr(orvel::wrapSub(lab.InvN, 1)), orvel::Language::Russian).size() != 1)
        std::abort();

    std::vector<std::string> product;
    std::vector<std::string> s;
    std::vector<std::string> h;
    for (std::size_t k = 0; k < n; ++k) {
        product.push_back(orvel::intToStr(specP[k]));
        s.push_back(orvel::intToStr(lab.SeqS[k]));
        h.push_back(orvel::intToStr(lab.SeqH[k]));
    }
    if (!orvel::checkProductSequence(specP, product, orvel::Language::Russian).empty())
        std::abort();
    product[checkIdx % n] = orvel::intToStr(orvel::wrapAdd(specP[checkIdx % n], 1));
    if (orvel::checkProductSequence(specP, product, orvel::Language::Russian).size() != 1)
        std::abort();

    const orvel::LabArray seqS = lab.SeqS;
    const orvel::LabArray seqH = lab.SeqH;
    orvel::enterSequences(lab, orvel::ConvMode::TwoSequences, s, h);
    if (lab.SeqS != seqS || lab.SeqH != seqH)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    compareWithDefinition(data, size);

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
        checkTheChecks(lab, specP, static_cast<std::size_t>(static_cast<std::uint32_t>(take(data, size)) % 17u));
    }
    return 0;
}
