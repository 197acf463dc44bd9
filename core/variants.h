// The assignment table of the manual: each student gets a numbered set of
// a, N and M. The manual's tables in both languages list exactly these sets,
// and class mode checks a student's parameters against them.
#pragma once

#include <cstdint>
#include <span>

namespace orvel {

struct Variant {
    int number;
    std::int32_t a;
    std::int32_t n;
    std::int32_t m;
};

// The assignment table of the manual (§20 in both editions), in its order.
std::span<const Variant> manualVariants();

// The variant with this number, or nullptr.
const Variant *findVariant(std::span<const Variant> table, int number);

} // namespace orvel
