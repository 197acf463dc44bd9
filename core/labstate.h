// The values through which the exercise pages hand their results to one
// another. All 0 at start; the arrays have 17 entries, enough for N up to 16
// plus the entry PowA[N].
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace orvel {

constexpr int kLabArraySize = 17;
constexpr int kMaxN = 16;

using LabArray = std::array<std::int32_t, kLabArraySize>;

struct LabState {
    std::int32_t ElemA = 0;    // transform element a, as typed
    std::int32_t DimN = 0;     // transform length N
    std::int32_t ModM = 0;     // modulus M
    std::int32_t InvN = 0;     // inverse of N modulo M, 0 while none is known
    std::int32_t CheckIdx = 0; // spectrum element the student computes by hand
    std::int32_t FastStep = 0; // step counter of the fast walkthrough

    LabArray PowA{};  // PowA[k] = (PowA[k-1] * a) mod M
    LabArray SeqS{};  // sequence S(n); working vector of the walkthrough
    LabArray SeqH{};  // sequence h(n)
    LabArray SpecS{}; // spectrum of S
    LabArray SpecH{}; // spectrum of h
    LabArray ConvY{}; // convolution from the inverse transform
};

// Number of sequence elements in use: N, kept within 0..16. The parameter
// check never lets another N through; a state set up otherwise still never
// reaches past the arrays.
constexpr std::int32_t elementsInUse(const LabState &lab)
{
    return std::clamp<std::int32_t>(lab.DimN, 0, kMaxN);
}

} // namespace orvel
