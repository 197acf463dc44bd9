// 32-bit integer arithmetic of the exercises: sums and products wrap to their
// low 32 bits, the remainder keeps the sign of the dividend, quotients
// truncate toward zero. Everything goes through unsigned arithmetic, so no
// operation here has undefined behaviour.
#pragma once

#include <cstdint>

namespace orvel {

inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapMul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapNeg(std::int32_t a)
{
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
}

// Remainder of the division truncated toward zero: 0 or the sign of x.
// Throws DivisionByZero for m == 0. Any x mod -1 is 0; this also covers
// INT32_MIN mod -1, whose quotient does not fit and which would trap in
// hardware.
std::int32_t mod(std::int32_t x, std::int32_t m);

// Quotient truncated toward zero. Throws DivisionByZero for m == 0;
// INT32_MIN div -1 wraps to INT32_MIN instead of trapping.
std::int32_t quot(std::int32_t x, std::int32_t m);

} // namespace orvel
