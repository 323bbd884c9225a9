/*
 * Implements the affine transform's builders, inverse and composition; each builder composes its
 * step on the left, so it applies after the existing mapping.
 */
#include "kit/CGraphicsTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CGraphicsTransform& CGraphicsTransform::translate(double tx, double ty)
{
    // A translation applied last only shifts the output offset, so the linear part stays
    // untouched.
    dx += tx;
    dy += ty;
    return *this;
}

CGraphicsTransform& CGraphicsTransform::scale(double sx, double sy)
{
    return *this = CGraphicsTransform(sx, 0, 0, sy, 0, 0) * *this;
}

CGraphicsTransform& CGraphicsTransform::rotate(double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // x' = c·x − s·y, y' = s·x + c·y: with y pointing down, 90° takes (1, 0) to (0, 1), a
    // clockwise turn.
    return *this = CGraphicsTransform(c, -s, s, c, 0, 0) * *this;
}

CGraphicsTransform& CGraphicsTransform::rotate(double degrees, const CPoint& centre)
{
    // Moving the centre to the origin, turning, then moving back keeps the centre fixed.
    translate(-centre.x, -centre.y);
    rotate(degrees);
    return translate(centre.x, centre.y);
}

bool CGraphicsTransform::isInvertible() const
{
    const double det = m11 * m22 - m12 * m21;
    return std::isfinite(det) && det != 0;
}

CGraphicsTransform CGraphicsTransform::inverse() const
{
    if (!isInvertible())
        return {};
    const double det = m11 * m22 - m12 * m21;
    const double i11 = m22 / det;
    const double i12 = -m12 / det;
    const double i21 = -m21 / det;
    const double i22 = m11 / det;
    // The inverse translation is the inverted linear part applied to the negated offset.
    return {i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy)};
}

CRect CGraphicsTransform::transformed(const CRect& r) const
{
    const CPoint corners[4] = {transformed(r.getTopLeft()), transformed(r.getTopRight()),
                               transformed(r.getBottomLeft()), transformed(r.getBottomRight())};
    // Seeding with the first corner avoids comparing against an empty rectangle.
    CRect out(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const CPoint& p : corners) {
        out.left = std::min(out.left, p.x);
        out.top = std::min(out.top, p.y);
        out.right = std::max(out.right, p.x);
        out.bottom = std::max(out.bottom, p.y);
    }
    return out;
}

CGraphicsTransform CGraphicsTransform::operator*(const CGraphicsTransform& first) const
{
    return {m11 * first.m11 + m12 * first.m21,    m11 * first.m12 + m12 * first.m22,
            m21 * first.m11 + m22 * first.m21,    m21 * first.m12 + m22 * first.m22,
            m11 * first.dx + m12 * first.dy + dx, m21 * first.dx + m22 * first.dy + dy};
}
