#include "core/arith.h"

#include "core/runerror.h"

namespace orvel {

namespace {

std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

} // namespace

std::int32_t mod(std::int32_t x, std::int32_t m)
{
    return mod64(x, m);
}

std::int32_t mod64(std::int64_t x, std::int32_t m)
{
    if (m == 0)
        throw DivisionByZero();
    // In 64 bits every 32-bit divisor, -1 included, divides without trapping
    // for the values formed here (none is INT64_MIN).
    if (m == -1)
        return 0;
    return static_cast<std::int32_t>(x % m);
}

std::int32_t mulMod(std::int32_t a, std::int32_t b, std::int32_t m)
{
    return mod64(std::int64_t{a} * b, m);
}

std::int32_t mulAddMod(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t m)
{
    // |a * b| <= 2^62, so the sum stays far inside 64 bits.
    return mod64(std::int64_t{a} * b + c, m);
}

std::int32_t mulMulMod(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t m)
{
    if (m == 0)
        throw DivisionByZero();
    if (a == 0 || b == 0 || c == 0)
        return 0;
    // |x * y * z| mod |m| = ((|x * y| mod |m|) * |z|) mod |m|; each product
    // is below 2^62.
    const std::uint64_t um = magnitude(m);
    const std::uint64_t first = magnitude(a) * magnitude(b) % um;
    const auto rest = static_cast<std::int64_t>(first * magnitude(c) % um);
    const bool negative = ((a < 0) != (b < 0)) != (c < 0);
    return static_cast<std::int32_t>(negative ? -rest : rest);
}

std::int32_t quot(std::int32_t x, std::int32_t m)
{
    if (m == 0)
        throw DivisionByZero();
    if (m == -1)
        return wrapNeg(x);
    return x / m;
}

std::int64_t gcd(std::int64_t x, std::int64_t y)
{
    std::uint64_t a = magnitude(x);
    std::uint64_t b = magnitude(y);
    while (b != 0) {
        const std::uint64_t r = a % b;
        a = b;
        b = r;
    }
    return static_cast<std::int64_t>(a);
}

std::int32_t modularInverse(std::int32_t n, std::int32_t m)
{
    if (m < 2)
        return 0;
    // Invariant: r0 = s0 * n (mod m) and r1 = s1 * n (mod m).
    std::int64_t r0 = m;
    std::int64_t r1 = ((std::int64_t{n} % m) + m) % m;
    std::int64_t s0 = 0;
    std::int64_t s1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        const std::int64_t r2 = r0 - q * r1;
        const std::int64_t s2 = s0 - q * s1;
        r0 = r1;
        r1 = r2;
        s0 = s1;
        s1 = s2;
    }
    if (r0 != 1)
        return 0;
    return static_cast<std::int32_t>(((s0 % m) + m) % m);
}

} // namespace orvel
