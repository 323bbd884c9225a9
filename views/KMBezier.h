#pragma once
// The unit-square cubic Bézier of a response curve: through (0, 0) and (1, 1), bent by two inner
// control points, as the device evaluates it.

class KMBezier
{
public:
    // The curve's output for input x: t with Bx(t) = x by five Newton steps from t = x (t kept in
    // 0..1), then By(t). For control points of equal x and y the curve is the identity.
    static double cubicBezier(double x, double c1x, double c1y, double c2x, double c2y);
};
