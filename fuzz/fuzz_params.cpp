// Arbitrary texts for a, N and M through the parameter check: it either
// throws a conversion or division error, or decides; an accepted set meets
// every invariant the later pages rely on. The inverse of N is compared with
// the literal search (exact products) wherever that is cheap, and checked by
// its defining property everywhere.
#include "core/params.h"
#include "core/runerror.h"
#include "core/transform.h"
#include "exactoracle.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>

namespace {

// What the inverse must be for any N and M: 0 exactly when no inverse in
// 1..M-1 exists for a positive N, else one whose exact product leaves 1.
void checkInverse(std::int32_t n, std::int32_t m)
{
    const std::int32_t inv = orvel::inverseSearch(n, m);
    if (m < 2 || n <= 0) {
        if (inv != 0)
            std::abort();
        return;
    }
    if (std::gcd(std::int64_t{n}, std::int64_t{m}) != 1) {
        if (inv != 0)
            std::abort();
        return;
    }
    if (inv < 1 || inv >= m || std::int64_t{n} * inv % m != 1)
        std::abort();
}

void checkAccepted(const orvel::LabState &lab)
{
    if (lab.DimN < 1 || lab.DimN > 16 || lab.ModM < 2)
        std::abort();
    if (lab.PowA[static_cast<std::size_t>(lab.DimN)] != 1)
        std::abort();
    for (std::int32_t k = 1; k < lab.DimN; ++k) {
        if (lab.PowA[static_cast<std::size_t>(k)] == 1)
            std::abort();
    }
    if (lab.InvN < 1 || lab.InvN >= lab.ModM || std::int64_t{lab.DimN} * lab.InvN % lab.ModM != 1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Three texts separated by '\n'.
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t first = input.find('\n');
    const std::size_t second = first == std::string_view::npos ? first : input.find('\n', first + 1);
    const std::string_view a = input.substr(0, first);
    const std::string_view n = first == std::string_view::npos ? std::string_view() : input.substr(first + 1, second - first - 1);
    const std::string_view m = second == std::string_view::npos ? std::string_view() : input.substr(second + 1);

    orvel::LabState lab;
    try {
        const orvel::Lines lowering = orvel::enterParameters(lab, a, n, m, orvel::Language::Russian);
        if (!lowering.empty() && lab.DimN != 16)
            std::abort();
        const orvel::ParamDecision decision = orvel::decideParameters(lab, orvel::Language::Russian);
        if (decision.accepted)
            checkAccepted(lab);
        else if (decision.lines.empty())
            std::abort(); // a rejection always has a reason
    } catch (const orvel::ConvertError &) {
    } catch (const orvel::DivisionByZero &) {
        if (lab.ModM != 0)
            std::abort();
    }

    if (lab.ModM >= -5 && lab.ModM <= 20000 && orvel::inverseSearch(lab.DimN, lab.ModM) != oracle::literalSearch(lab.DimN, lab.ModM))
        std::abort();
    checkInverse(lab.DimN, lab.ModM);
    return 0;
}
