// The program's one pseudo-random generator. It is passed to whoever draws
// (the test draw, the choice of the spectrum element); nothing reaches for a
// global. Reseeding takes its seed from an injected source: the clock in the
// program, a fixed value in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace orvel {

class Random {
public:
    using SeedSource = std::function<std::uint32_t()>;

    // Seed taken from the system (wall) clock's current time, its high and
    // low 32 bits folded together: a different seed at every start.
    static std::uint32_t clockSeed();

    explicit Random(SeedSource source = &Random::clockSeed);

    void seed(std::uint32_t value) { engine_.seed(value); }
    void reseed() { engine_.seed(source_()); }
    void setSeedSource(SeedSource source) { source_ = std::move(source); }

    // Uniform integer in 0..n-1; 0 when n <= 0.
    std::int32_t below(std::int32_t n);

private:
    std::mt19937 engine_;
    SeedSource source_;
};

} // namespace orvel
