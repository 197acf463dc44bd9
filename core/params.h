// The check of the transform parameters a, N and M typed on the parameter
// page. It runs in two steps so that the page can show the lines about the
// cap on N before the rest of the check runs (and possibly fails with a
// division by zero):
//
//   enterParameters  converts a, N, M (in this order, each stored as soon as
//                    it is converted), sets InvN = 0 and PowA[0] = 1, and
//                    lowers N above 16, returning the two lines it reports;
//   decideParameters searches the inverse of N, fills the power table and
//                    decides, returning the rejection lines.
#pragma once

#include "core/labstate.h"
#include "core/language.h"
#include "core/lines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// Lines of the parameter check, in the order in which one check can add them.
enum class ParamsLine { NTooLarge, NLowered, WrongOrder, NoInverse, NotTheOrder };

// The line in the given language.
std::string_view paramsLine(ParamsLine line, Language lang);

// The Russian lines, by the names the program has always used.
inline constexpr const char *kLineNTooLarge = "Размерность N не должна превышать 16.";
inline constexpr const char *kLineNLowered = "Порядок изменен N=16.";
inline constexpr const char *kLineWrongOrder = "Порядок N выбран неверно.";
inline constexpr const char *kLineNoInverse = "Для данных параметров не существует обратного элемента.";
inline constexpr const char *kLineNotTheOrder = "N не является порядком элемента а кольца для модуля М.";

// Converts the three texts into ElemA, DimN and ModM, in this order; a text
// that is not an integer throws ConvertError and leaves the values converted
// before it stored. Then InvN := 0 and PowA[0] := 1, and an N above 16 is
// lowered to 16. Returns the two lowering lines, or nothing.
Lines enterParameters(LabState &lab, std::string_view a, std::string_view n, std::string_view m,
                      Language lang);

struct ParamDecision {
    bool accepted = false;
    Lines lines; // reasons of a rejection, in report order; empty on acceptance
};

// Finds InvN (only for M > 0), fills PowA[1..N] (only for N >= 1) and
// decides. M = 0 with N >= 1 throws DivisionByZero at the first power, after
// InvN and PowA[0] were set. A negative N is rejected without reading outside
// PowA: it counts as "not the order", plus "no inverse" when InvN is 0.
ParamDecision decideParameters(LabState &lab, Language lang);

// InvN as the search "the last i in 1..M for which (N * i) mod M = 1" gives
// it, the product formed exactly: the inverse of N in 1..M-1 when N >= 1,
// M >= 2 and gcd(N, M) = 1 (i = M leaves 0, and no other i passes); 0
// otherwise, since for N <= 0 no product leaves 1 and for M <= 0 there is no
// search. Found directly, in about log M steps.
std::int32_t inverseSearch(std::int32_t n, std::int32_t m);

// Why an accepted a, N, M can still give no transform with the convolution
// property: some a^k - 1 with 0 < k < N is not invertible modulo M. That
// needs a composite M, or an a^k that is 1 modulo M without being the
// remainder 1 (a negative representative passes the order check).
struct TransformObstacle {
    std::int32_t k = 0;   // the smallest such exponent
    std::int64_t gcd = 0; // gcd(a^k - 1, M), above 1
    bool operator==(const TransformObstacle &) const = default;
};

// The obstacle for a, N, M when there is one; nothing for M < 2, for N < 2
// and when every a^k - 1 (0 < k < N) is invertible modulo M. N above 16 is
// taken as 16, the largest the lab lets through.
std::optional<TransformObstacle> transformObstacle(std::int32_t a, std::int32_t n, std::int32_t m);

} // namespace orvel
