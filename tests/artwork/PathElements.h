/*
 * Lets tests write an expected path as M, L, C and Z calls that mirror the SVG commands, then
 * compare it with a built path element by element. Each helper fills its unused point slots with
 * default points. sameElements compares all three slots of every element, so the actual elements
 * must carry default points there too. On a mismatch, describe prints both lists in the same
 * letter form.
 */
#pragma once
// Expected path elements written as the commands they come from, and a comparison that allows
// for the rounding of computed control points.

#include "kit/CGraphicsPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace qxtest {

using Elements = CGraphicsPath::ElementList;
using Element = CGraphicsPath::Element;

inline Element M(double x, double y)
{
    return {Element::kBeginSubpath, {CPoint(x, y), {}, {}}};
}
inline Element L(double x, double y)
{
    return {Element::kLine, {CPoint(x, y), {}, {}}};
}
inline Element C(double x1, double y1, double x2, double y2, double x, double y)
{
    return {Element::kBezierCurve, {CPoint(x1, y1), CPoint(x2, y2), CPoint(x, y)}};
}
inline Element Z()
{
    return {Element::kCloseSubpath, {}};
}

inline std::string describe(const Elements& elements)
{
    std::ostringstream out;
    for (const Element& e : elements) {
        // Picks the letter by the type's numeric value, so the letters must follow the order of
        // the element-type enumerators.
        out << "MLCZ"[e.type];
        const int points = e.type == Element::kBezierCurve ? 3 : e.type == Element::kCloseSubpath ? 0 : 1;
        for (int i = 0; i < points; ++i)
            out << ' ' << e.points[i].x << ',' << e.points[i].y;
        out << "; ";
    }
    return out.str();
}

inline testing::AssertionResult sameElements(const Elements& actual, const Elements& expected)
{
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) {
        same = actual[i].type == expected[i].type;
        for (int p = 0; same && p < 3; ++p) {
            // Allows an absolute difference of up to 1e-9 per coordinate. This absorbs rounding in
            // computed control points but not a real difference.
            same = std::abs(actual[i].points[p].x - expected[i].points[p].x) < 1e-9 &&
                   std::abs(actual[i].points[p].y - expected[i].points[p].y) < 1e-9;
        }
    }
    if (same)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got      " << describe(actual) << "\nexpected " << describe(expected);
}

}  // namespace qxtest
