#pragma once
// One expectation for a whole rectangle, each edge within `tolerance`: for geometry worked out in
// floating point, where exact equality would test the rounding.

#include "kit/CRect.h"

#include <gtest/gtest.h>

namespace qxtest {

inline void expectRect(const CRect& actual, const CRect& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

}  // namespace qxtest
