/*
 * Seeds one Mersenne Twister engine from a replaceable source and draws bounded integers from it;
 * equal seeds repeat the same draws.
 */
#include "core/random.h"

#include <chrono>

namespace orvel {

std::uint32_t Random::clockSeed()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) ^ (static_cast<std::uint64_t>(ticks) >> 32));
}

Random::Random(SeedSource source) : engine_(), source_(std::move(source))
{
    // Needs source_ already set, hence the body.
    reseed();
}

std::int32_t Random::below(std::int32_t n)
{
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<std::int32_t> dist(0, n - 1);
    return dist(engine_);
}

} // namespace orvel
