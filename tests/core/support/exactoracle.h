// An exact model of the lab's rules for the tests, written apart from the
// core: every value in 128 bits, plain loops, the language's truncating
// remainder (0 or the sign of the dividend). Beside it, the parameter sets
// the tests run through: every N the page offers, small primes, 65537,
// 2^31 - 1 with the N that divide 2^31 - 2, another large prime, and
// composite moduli.
#pragma once

#include <cstdint>
#include <vector>

namespace oracle {

// 128-bit integers are a compiler extension (GCC and Clang).
__extension__ typedef __int128 Wide;

inline std::int32_t rem(Wide x, std::int32_t m)
{
    return static_cast<std::int32_t>(x % m);
}

// PowA[0..n]: 1, then each power times a, reduced.
inline std::vector<std::int32_t> powers(std::int32_t a, std::int32_t n, std::int32_t m)
{
    std::vector<std::int32_t> p{1};
    for (std::int32_t k = 1; k <= n; ++k)
        p.push_back(rem(Wide{p.back()} * a, m));
    return p;
}

// The i in 1..M-1 with N * i = 1 (mod M), for 1 <= N <= 16 and M >= 2: then
// N * i = k * M + 1 for one k in 0..N-1. 0 when there is none, or N <= 0,
// or M < 2 (no product leaves the remainder 1).
inline std::int32_t inverse(std::int32_t n, std::int32_t m)
{
    if (n <= 0 || m < 2)
        return 0;
    for (Wide k = 0; k < n; ++k) {
        if ((k * m + 1) % n == 0)
            return static_cast<std::int32_t>((k * m + 1) / n);
    }
    return 0;
}

// The search exactly as the rule states it, one try per i: the last i in
// 1..M with (N * i) mod M = 1, the product exact and the remainder
// truncated; 0 when there is none. Any N and M, so it costs M tries.
inline std::int32_t literalSearch(std::int32_t n, std::int32_t m)
{
    std::int32_t found = 0;
    for (std::int64_t i = 1; i <= m; ++i) {
        if (std::int64_t{n} * i % m == 1)
            found = static_cast<std::int32_t>(i);
    }
    return found;
}

// Whether the page accepts a, N, M.
inline bool accepted(std::int32_t a, std::int32_t n, std::int32_t m)
{
    if (n < 1 || n > 16 || inverse(n, m) == 0)
        return false;
    const std::vector<std::int32_t> p = powers(a, n, m);
    for (std::int32_t k = 1; k < n; ++k) {
        if (p[static_cast<std::size_t>(k)] == 1)
            return false;
    }
    return p[static_cast<std::size_t>(n)] == 1;
}

// acc := (w(r, c) * v[c] + acc) mod M over c = 0..N-1 for each row r, with
// w(r, c) = p[(r * c) mod N] forward and p[N - (r * c) mod N] inverse.
inline std::vector<std::int32_t> transform(const std::vector<std::int32_t> &p, const std::vector<std::int32_t> &v,
                                           std::int32_t m, bool inverseMatrix)
{
    const auto n = static_cast<std::int32_t>(v.size());
    std::vector<std::int32_t> out;
    for (std::int32_t r = 0; r < n; ++r) {
        Wide acc = 0;
        for (std::int32_t c = 0; c < n; ++c) {
            const std::int32_t idx = inverseMatrix ? n - r * c % n : r * c % n;
            acc = (Wide{p[static_cast<std::size_t>(idx)]} * v[static_cast<std::size_t>(c)] + acc) % m;
        }
        out.push_back(static_cast<std::int32_t>(acc));
    }
    return out;
}

// The cyclic convolution by its definition, summed whole and reduced once.
inline std::vector<Wide> cyclicConvolution(const std::vector<std::int32_t> &s, const std::vector<std::int32_t> &h)
{
    const auto n = s.size();
    std::vector<Wide> y(n, 0);
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < n; ++i)
            y[j] += Wide{s[i]} * h[(j + n - i) % n];
    }
    return y;
}

// Whether x and y stand for the same residue modulo m.
inline bool congruent(Wide x, Wide y, std::int32_t m)
{
    return (x - y) % m == 0;
}

struct Set {
    const char *name;
    std::int32_t a, n, m;
    bool accepted;  // what the page must decide
    bool transform; // accepted and a true transform: the convolution holds
};

// Every N the page offers (4, 5, 7, 16) and the N that divide 2^31 - 2.
inline const std::vector<Set> &labSets()
{
    static const std::vector<Set> sets{
        {"a=2 N=4 M=5", 2, 4, 5, true, true},
        {"a=-2 N=4 M=5", -2, 4, 5, true, true},
        {"a=7 N=4 M=5", 7, 4, 5, true, true},
        {"a=4 N=4 M=17", 4, 4, 17, true, true},
        {"a=5 N=4 M=13", 5, 4, 13, true, true},
        {"a=3 N=5 M=11", 3, 5, 11, true, true},
        {"a=2 N=5 M=31", 2, 5, 31, true, true},
        {"a=7 N=7 M=29", 7, 7, 29, true, true},
        {"a=4 N=7 M=43", 4, 7, 43, true, true},
        {"a=2 N=16 M=257", 2, 16, 257, true, true},
        {"a=3 N=16 M=17", 3, 16, 17, true, true},
        {"a=8 N=16 M=97", 8, 16, 97, true, true},
        {"a=256 N=4 M=65537", 256, 4, 65537, true, true},
        {"a=4 N=16 M=65537", 4, 16, 65537, true, true},
        {"a=64 N=16 M=65537", 64, 16, 65537, true, true},
        {"a=-4 N=16 M=65537", -4, 16, 65537, true, true},
        {"a=3 N=16 M=65537 (generator)", 3, 16, 65537, false, false},
        {"a=4 N=5 M=65537", 4, 5, 65537, false, false},
        {"a=4 N=7 M=65537", 4, 7, 65537, false, false},
        {"a=2^31-2 N=2 M=2^31-1", 2147483646, 2, 2147483647, true, true},
        {"a=-1 N=2 M=2^31-1", -1, 2, 2147483647, true, true},
        {"N=3 M=2^31-1", 1513477735, 3, 2147483647, true, true},
        {"N=6 M=2^31-1", 1513477736, 6, 2147483647, true, true},
        {"N=7 M=2^31-1", 1205362885, 7, 2147483647, true, true},
        {"N=9 M=2^31-1", 309107220, 9, 2147483647, true, true},
        {"N=11 M=2^31-1", 1969212174, 11, 2147483647, true, true},
        {"N=14 M=2^31-1", 610312904, 14, 2147483647, true, true},
        {"a=2 N=4 M=2^31-1", 2, 4, 2147483647, false, false},
        {"a=16807 N=16 M=2^31-1", 16807, 16, 2147483647, false, false},
        {"N=16 M=998244353", 929031873, 16, 998244353, true, true},
        {"N=7 M=998244353", 779057549, 7, 998244353, true, true},
        {"a=2 N=4 M=15", 2, 4, 15, true, false},
        {"a=4 N=4 M=51", 4, 4, 51, true, false},
        {"a=2 N=16 M=771", 2, 16, 771, true, false},
        // 16777476 is 4 modulo 65537 and 2 modulo 257: order 16 modulo both.
        {"N=16 M=65537*257", 16777476, 16, 16843009, true, true},
        {"a=2 N=4 M=6", 2, 4, 6, false, false},
        {"a=8 N=3 M=9", 8, 3, 9, false, false},
        {"a=4 N=4 M=2^31-3", 4, 4, 2147483645, false, false},
    };
    return sets;
}

} // namespace oracle
