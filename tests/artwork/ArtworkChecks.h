#pragma once
// Small checks the artwork tests share: boxes compared edge by edge and a drawing's layers in
// order.

#include "artwork/KMPathContainer.h"
#include "kit/CRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qxtest {

// Every edge of `actual` within `tolerance` of the same edge of `expected`.
inline void expectBox(const CRect& actual, const CRect& expected, double tolerance = 0.05)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

// The smallest rectangle holding both.
inline CRect unite(const CRect& a, const CRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The drawing's layers, first to last.
inline std::vector<const KMPathLayer*> layersOf(const KMPathContainer& drawing)
{
    std::vector<const KMPathLayer*> out;
    for (const KMPathLayer* layer = drawing.firstLayer(); layer != nullptr; layer = layer->next) {
        out.push_back(layer);
    }
    return out;
}

}  // namespace qxtest
