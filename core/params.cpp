/*
 * Turns three typed texts into transform parameters and judges whether a has order exactly N
 * modulo M and N has an inverse. LabState carries the values between the two steps, so
 * enterParameters must run before decideParameters, which relies on the reset InvN and PowA[0].
 * The obstacle test stands apart and works on plain numbers.
 */
#include "core/params.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/transform.h"

#include <algorithm>
#include <array>

namespace orvel {

namespace {

// The lines in the order of ParamsLine.
using ParamsTable = std::array<std::string_view, 5>;
// Indexed by the numeric value of ParamsLine, so a new enumerator needs its text at the same
// position in both languages.
constexpr PerLanguage<ParamsTable> kParamsLines{
    {kLineNTooLarge, kLineNLowered, kLineWrongOrder, kLineNoInverse, kLineNotTheOrder},
    {"The size N must not exceed 16.", "The order is changed to N=16.", "The order N is chosen wrongly.",
     "No inverse element exists for these parameters.",
     "N is not the order of the element a of the ring modulo M."},
};

} // namespace

std::string_view paramsLine(ParamsLine line, Language lang)
{
    return kParamsLines[lang][static_cast<std::size_t>(line)];
}

std::int32_t inverseSearch(std::int32_t n, std::int32_t m)
{
    if (m < 2 || n <= 0)
        return 0;
    return modularInverse(n, m);
}

std::optional<TransformObstacle> transformObstacle(std::int32_t a, std::int32_t n, std::int32_t m)
{
    if (m < 2)
        return std::nullopt;
    const std::int32_t last = std::min(n, kMaxN);
    // power = a^k as a remainder in 0..M-1.
    std::int64_t power = 1;
    for (std::int32_t k = 1; k < last; ++k) {
        power = (power * mod(a, m) % m + m) % m;
        // For a = 2, N = 4, M = 15 the powers are 2, 4, 8: k = 1 gives gcd(1, 15) = 1, k = 2 gives
        // gcd(3, 15) = 3, so {2, 3} is returned although 2 has order 4.
        const std::int64_t divisor = gcd(power - 1, m);
        if (divisor > 1)
            return TransformObstacle{k, divisor};
    }
    return std::nullopt;
}

Lines enterParameters(LabState &lab, std::string_view a, std::string_view n, std::string_view m, Language lang)
{
    lab.ElemA = strToInt(a);
    lab.DimN = strToInt(n);
    lab.ModM = strToInt(m);
    // Clears the previous inverse; decideParameters skips the search for M <= 0 and would
    // otherwise judge by a stale value.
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
    // N = 0 reads PowA[0] = 1 and passes this test, so it is rejected through InvN = 0 alone.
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
