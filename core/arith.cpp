#include "core/arith.h"

#include "core/runerror.h"

namespace orvel {

std::int32_t mod(std::int32_t x, std::int32_t m)
{
    if (m == 0)
        throw DivisionByZero();
    if (m == -1)
        return 0;
    return x % m;
}

std::int32_t quot(std::int32_t x, std::int32_t m)
{
    if (m == 0)
        throw DivisionByZero();
    if (m == -1)
        return wrapNeg(x);
    return x / m;
}

} // namespace orvel
