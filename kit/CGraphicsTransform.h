#pragma once
// An affine transform: (x, y) maps to (m11·x + m12·y + dx, m21·x + m22·y + dy).
//
// translate(), scale() and rotate() apply their step after what the transform already does, so
// T.translate(-c).rotate(a).translate(c) turns by a about c. Angles are in degrees; positive
// angles turn clockwise on the screen (y grows downwards). A * B applies B first, then A.

#include "kit/CRect.h"

struct CGraphicsTransform
{
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;

    constexpr CGraphicsTransform() = default;
    constexpr CGraphicsTransform(double a11, double a12, double a21, double a22, double tx, double ty)
        : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty)
    {}

    CGraphicsTransform& translate(double tx, double ty);
    CGraphicsTransform& translate(const CPoint& by) { return translate(by.x, by.y); }
    CGraphicsTransform& scale(double sx, double sy);
    CGraphicsTransform& rotate(double degrees);
    CGraphicsTransform& rotate(double degrees, const CPoint& centre);

    // The transform that undoes this one; the identity when this one cannot be undone.
    CGraphicsTransform inverse() const;
    bool isInvertible() const;
    bool isIdentity() const { return *this == CGraphicsTransform(); }

    CPoint transformed(const CPoint& p) const
    {
        return {m11 * p.x + m12 * p.y + dx, m21 * p.x + m22 * p.y + dy};
    }
    // The smallest upright rectangle holding the transformed corners of r.
    CRect transformed(const CRect& r) const;
    void transform(CPoint& p) const { p = transformed(p); }
    void transform(CRect& r) const { r = transformed(r); }

    CGraphicsTransform operator*(const CGraphicsTransform& first) const;
    CGraphicsTransform& operator*=(const CGraphicsTransform& first) { return *this = *this * first; }
    constexpr bool operator==(const CGraphicsTransform&) const = default;
};
