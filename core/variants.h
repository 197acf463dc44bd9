// The table of variants the manual lists: one set of transform parameters per
// number, handed out by the teacher.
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

// The manual's table, in the order of its numbers.
std::span<const Variant> manualVariants();

// The row with this number, or nullptr.
const Variant *findVariant(std::span<const Variant> table, int number);

} // namespace orvel
