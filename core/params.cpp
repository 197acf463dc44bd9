#include "core/params.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/transform.h"

#include <array>
#include <bit>

namespace orvel {

namespace {

// Up to this modulus the literal search is cheaper than the solving one
// (about sqrt(2^31): the literal one tries M values of i, the solving one
// about 2^31 / M values of t).
constexpr std::int32_t kLinearSearchLimit = 46341;

// Inverse of an odd number modulo 2^32, by Newton's iteration: x = b is
// correct to 3 bits, and every step doubles the number of correct bits.
std::uint32_t oddInverse(std::uint32_t b)
{
    std::uint32_t x = b;
    for (int step = 0; step < 4; ++step)
        x *= 2u - b * x;
    return x;
}

// The lines in the order of ParamsLine, one table per language.
using ParamsTable = std::array<std::string_view, 5>;
constexpr std::array<ParamsTable, kLanguageCount> kParamsLines{{
    {kLineNTooLarge, kLineNLowered, kLineWrongOrder, kLineNoInverse, kLineNotTheOrder},
    {"The size N must not exceed 16.", "The order is changed to N=16.", "The order N is chosen wrongly.",
     "No inverse element exists for these parameters.",
     "N is not the order of the element a of the ring modulo M."},
}};

} // namespace

std::string_view paramsLine(ParamsLine line, Language lang)
{
    return kParamsLines[languageIndex(lang)][static_cast<std::size_t>(line)];
}

std::int32_t inverseSearchLinear(std::int32_t n, std::int32_t m)
{
    std::int32_t found = 0;
    for (std::int64_t i = 1; i <= m; ++i) {
        const auto i32 = static_cast<std::int32_t>(i);
        if (mod(wrapMul(n, i32), m) == 1)
            found = i32;
    }
    return found;
}

std::int32_t inverseSearch(std::int32_t n, std::int32_t m)
{
    return m <= kLinearSearchLimit ? inverseSearchLinear(n, m) : inverseSearchBySolving(n, m);
}

std::int32_t inverseSearchBySolving(std::int32_t n, std::int32_t m)
{
    if (m < 2 || n == 0)
        return 0; // no remainder can be 1, or the product is always 0

    // A passing i has a wrapped product s = N*i (low 32 bits, signed) with
    // s mod M = 1 under the truncating remainder, i.e. s = 1 + M*t with
    // t >= 0 and s <= 2^31 - 1. For each such t, solve N*i = s (mod 2^32):
    // with N = 2^v * b, b odd, a solution needs 2^v | s, and then
    // i = (s / 2^v) * b^-1 (mod 2^(32-v)). Keep the largest solution in
    // 1..M over all t: that is the last i the literal search would keep.
    const auto un = static_cast<std::uint32_t>(n);
    const int v = std::countr_zero(un);
    const std::uint32_t bInverse = oddInverse(un >> v);
    const std::uint64_t step = std::uint64_t{1} << (32 - v);
    const std::uint64_t lowMask = (std::uint64_t{1} << v) - 1;
    const auto um = static_cast<std::uint64_t>(m);
    const std::uint64_t tMax = (std::uint64_t{0x7FFFFFFF} - 1) / um;

    std::uint64_t best = 0;
    for (std::uint64_t t = 0; t <= tMax; ++t) {
        const std::uint64_t s = 1 + um * t;
        if ((s & lowMask) != 0)
            continue;
        const std::uint64_t i0 =
            static_cast<std::uint32_t>(static_cast<std::uint32_t>(s >> v) * bInverse) & (step - 1);
        if (i0 == 0 || i0 > um)
            continue;
        const std::uint64_t i = i0 + (um - i0) / step * step;
        if (i > best)
            best = i;
    }
    return static_cast<std::int32_t>(best);
}

Lines enterParameters(LabState &lab, std::string_view a, std::string_view n, std::string_view m, Language lang)
{
    lab.ElemA = strToInt(a);
    lab.DimN = strToInt(n);
    lab.ModM = strToInt(m);
    lab.InvN = 0;
    lab.PowA[0] = 1;

    Lines lines;
    if (lab.DimN > kMaxN) {
        lines.emplace_back(paramsLine(ParamsLine::NTooLarge, lang));
        lines.emplace_back(paramsLine(ParamsLine::NLowered, lang));
        lab.DimN = kMaxN;
    }
    return lines;
}

ParamDecision decideParameters(LabState &lab, Language lang)
{
    const std::int32_t n = lab.DimN;

    if (lab.ModM > 0)
        lab.InvN = inverseSearch(n, lab.ModM);

    // a^k = 1 for some 1 <= k <= N-1 means the order of a is below N.
    bool orderFlag = true;
    if (n >= 1) {
        fillPowerTable(lab);
        for (std::int32_t k = 1; k < n && k < kLabArraySize; ++k) {
            if (lab.PowA[static_cast<std::size_t>(k)] == 1)
                orderFlag = false;
        }
    }

    // An N outside the table (only a negative one gets here) has no power
    // a^N to compare, so it can never be the order of a.
    const bool nInTable = n >= 0 && n <= kMaxN;
    const bool powerIsOne = nInTable && lab.PowA[static_cast<std::size_t>(nInTable ? n : 0)] == 1;

    ParamDecision decision;
    decision.accepted = lab.InvN != 0 && powerIsOne && orderFlag;
    if (!decision.accepted) {
        if (!orderFlag)
            decision.lines.emplace_back(paramsLine(ParamsLine::WrongOrder, lang));
        if (lab.InvN == 0)
            decision.lines.emplace_back(paramsLine(ParamsLine::NoInverse, lang));
        if (!powerIsOne)
            decision.lines.emplace_back(paramsLine(ParamsLine::NotTheOrder, lang));
    }
    return decision;
}

} // namespace orvel
