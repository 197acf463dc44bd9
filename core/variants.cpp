#include "core/variants.h"

#include <array>

namespace orvel {

namespace {

// A few rows of the manual's table, one or more for each N.
constexpr std::array<Variant, 8> kManual{{
    {1, 2, 4, 5},
    {2, 5, 4, 13},
    {3, 4, 4, 17},
    {17, 28, 4, 157},
    {35, 2, 8, 17},
    {45, 4, 8, 257},
    {83, 3, 16, 17},
    {88, 2, 16, 257},
}};

} // namespace

std::span<const Variant> manualVariants()
{
    return kManual;
}

const Variant *findVariant(std::span<const Variant> table, int number)
{
    for (const Variant &v : table) {
        if (v.number == number)
            return &v;
    }
    return nullptr;
}

} // namespace orvel
