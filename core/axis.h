// The value axis of the convolution graph, shared by the graph window and the
// graph printed in the report: the same range and the same round tick step.
#pragma once

#include <cstdint>
#include <span>

namespace orvel {

// Upper end of the value axis: the largest value plus 2, at least 0. The axis
// starts at 0; an empty sequence gives the collapsed range 0..0.
double graphTop(std::span<const std::int32_t> values);

// Distance between value ticks placed at 0, step, 2 step, ... up to top: the
// smallest of 1, 2 or 5 times a power of ten that gives at most maxTicks
// ticks (at least one tick is always allowed).
double tickStep(double top, int maxTicks);

} // namespace orvel
