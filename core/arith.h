// Integer arithmetic of the exercises. Values are 32-bit, as they are typed
// and shown; every product and sum of them is formed exactly (in 64 bits, and
// by sign and magnitude where three factors meet) before its remainder is
// taken, so a remainder is always the true residue. The remainder keeps the
// sign of the dividend and quotients truncate toward zero. No operation here
// has undefined behaviour or traps: a zero divisor throws DivisionByZero.
#pragma once

#include <cstdint>

namespace orvel {

// Two's-complement helpers for values that are not the lab's residues (the
// conversion's reading of hexadecimal text, counters); they wrap to 32 bits.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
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

// The same remainder of an exact 64-bit value; it always fits in 32 bits
// since its magnitude is below |m|.
std::int32_t mod64(std::int64_t x, std::int32_t m);

// (a * b) mod m, the product formed exactly.
std::int32_t mulMod(std::int32_t a, std::int32_t b, std::int32_t m);

// (a * b + c) mod m, the multiply-add formed exactly.
std::int32_t mulAddMod(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t m);

// ((a * b) * c) mod m with one remainder at the end, as if the product of
// the three were formed exactly (it can need 94 bits): the magnitude is
// reduced after the first product, which leaves the final remainder as it is,
// and the sign is the product's.
std::int32_t mulMulMod(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t m);

// Quotient truncated toward zero. Throws DivisionByZero for m == 0;
// INT32_MIN div -1 wraps to INT32_MIN instead of trapping.
std::int32_t quot(std::int32_t x, std::int32_t m);

// The inverse of n modulo m in 1..m-1 when m >= 2 and gcd(n, m) = 1, else 0;
// any n, negative ones by their residue. By the extended Euclidean algorithm.
std::int32_t modularInverse(std::int32_t n, std::int32_t m);

// Greatest common divisor of |x| and |y| (gcd(0, 0) = 0), as a 64-bit value
// so that |INT32_MIN| fits.
std::int64_t gcd(std::int64_t x, std::int64_t y);

} // namespace orvel
