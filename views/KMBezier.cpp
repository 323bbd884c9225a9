/*
 * Evaluates the response curve: it solves for the parameter t whose x equals the input, then
 * returns the curve's y at that t.
 */
#include "views/KMBezier.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNewtonSteps = 5;

// One coordinate of the Bézier from 0 through a and b to 1.
double bezier(double t, double a, double b)
{
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double slope(double t, double a, double b)
{
    const double u = 1 - t;
    return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}

}  // namespace

double KMBezier::cubicBezier(double x, double c1x, double c1y, double c2x, double c2y)
{
    double t = x;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const double d = slope(t, c1x, c2x);
        // A near-flat slope stops the iteration instead of dividing by it, and the last t is kept.
        if (std::fabs(d) < 1e-12)
            break;
        // Clamping keeps every Newton estimate inside 0..1.
        t = std::clamp(t - (bezier(t, c1x, c2x) - x) / d, 0.0, 1.0);
    }
    return bezier(t, c1y, c2y);
}
