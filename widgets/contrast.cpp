#include "widgets/contrast.h"

#include <algorithm>
#include <cmath>

namespace orvel::ui {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto channel = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

} // namespace

double relativeLuminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &ink, const QColor &ground, double minimum)
{
    if (contrastRatio(ink, ground) >= minimum)
        return ink;
    const QColor target = contrastRatio(Qt::white, ground) > contrastRatio(Qt::black, ground) ? QColor(Qt::white)
                                                                                              : QColor(Qt::black);
    // Contrast grows steadily along the mix towards the far end, so halving
    // finds the least mix that reaches the minimum (or the end itself).
    double lo = 0;
    double hi = 1;
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        if (contrastRatio(mix(ink, target, mid), ground) >= minimum)
            hi = mid;
        else
            lo = mid;
    }
    QColor result = mix(ink, target, hi);
    // Rounding of the channels may land a hair short of the minimum.
    for (double t = hi; contrastRatio(result, ground) < minimum && t < 1;) {
        t = std::min(1.0, t + 0.01);
        result = mix(ink, target, t);
    }
    result.setAlpha(ink.alpha());
    return result;
}

} // namespace orvel::ui
