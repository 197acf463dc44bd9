// Transform rules over the lab state. N = DimN, M = ModM. Every product is
// formed exactly and reduced right after it is formed; a running sum is
// reduced after each multiply-add. Remainders keep the sign of the dividend, so the
// order of the sums below is part of the rules.
#pragma once

#include "core/labstate.h"

#include <cstdint>
#include <vector>

namespace orvel {

// The power recurrence: the power after `previous` is (previous * a) mod M,
// the product formed exactly. Throws DivisionByZero when M = 0.
std::int32_t nextPower(std::int32_t previous, std::int32_t a, std::int32_t m);

// PowA[0] = 1, then PowA[k] = nextPower(PowA[k-1]) for k = 1..N.
// Throws DivisionByZero when M = 0 and N >= 1.
void fillPowerTable(LabState &lab);

// Length of the power series the power series window lists: exponents 0..999.
constexpr int kPowerSeriesLength = 1000;

// The power series of a modulo M by the same recurrence as PowA: 1, then
// nextPower of the one before, for the exponents 0..999. Throws
// DivisionByZero when M = 0.
std::vector<std::int32_t> powerSeries(std::int32_t a, std::int32_t m);

// Forward matrix element of row r, column c: PowA[(r * c) mod N].
std::int32_t forwardElement(const LabState &lab, std::int32_t r, std::int32_t c);

// Inverse matrix element of row r, column c: PowA[N - ((r * c) mod N)].
// No factor InvN.
std::int32_t inverseElement(const LabState &lab, std::int32_t r, std::int32_t c);

// X[k] = accumulation over n = 0..N-1 of (PowA[(k*n) mod N] * x[n] + acc) mod M.
LabArray forwardTransform(const LabState &lab, const LabArray &x);

// y[m] = accumulation over k = 0..N-1 of (PowA[N - ((m*k) mod N)] * Y[k] + acc) mod M.
LabArray inverseTransform(const LabState &lab, const LabArray &Y);

// PowA entry by index, throwing std::out_of_range outside 0..16 instead of
// reading past the array.
std::int32_t powAt(const LabState &lab, std::int64_t index);

} // namespace orvel
