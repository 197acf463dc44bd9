#include "core/axis.h"

#include <algorithm>
#include <cmath>

namespace orvel {

double graphTop(std::span<const std::int32_t> values)
{
    double top = 0;
    for (const std::int32_t v : values)
        top = std::max(top, static_cast<double>(v) + 2); // exact, so v + 2 cannot wrap
    return top;
}

double tickStep(double top, int maxTicks)
{
    // floor(top / step) + 1 ticks fit under top. A step above top leaves the
    // single tick 0.
    const double limit = std::max(maxTicks, 1);
    const double span = std::max(top, 0.0);
    double decade = 1;
    for (int i = 0; i < 12; ++i, decade *= 10) {
        for (const double m : {1.0, 2.0, 5.0}) {
            const double step = m * decade;
            if (std::floor(span / step) + 1 <= limit)
                return step;
        }
    }
    return decade;
}

} // namespace orvel
