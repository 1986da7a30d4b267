#include "orvik_ui/motion/curves.hpp"

#include <algorithm>
#include <cmath>

namespace orvik_ui::motion {

double easeOutCubic(double t) {
    const double u = 1 - t;
    return 1 - u * u * u;
}

double easeInCubic(double t) { return t * t * t; }

double cubicBezierEase(double x1, double y1, double x2, double y2, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto bez = [](double a, double b, double m) {
        return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
    };
    // x(m) is monotone for control x in [0, 1]: bisect for the parameter.
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        if (bez(x1, x2, mid) < t)
            lo = mid;
        else
            hi = mid;
    }
    return bez(y1, y2, (lo + hi) / 2);
}

}  // namespace orvik_ui::motion
