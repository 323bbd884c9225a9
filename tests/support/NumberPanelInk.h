#pragma once
// What a number with its own caption, panel and arrows shows, read from a window's pixels: the ink
// on its panel and the pixels beside the panel, for tests that type into one.

#include "kit/CBitmap.h"
#include "kit/CRect.h"
#include "tests/support/PixelProbe.h"
#include "widgets/KMNumericTextEdit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qxtest {

// `area`, in the coordinates of `view`'s parent, in window points.
inline CRect inWindow(const CView& view, CRect area)
{
    CPoint origin;
    view.getParentView()->localToFrame(origin);
    return area.offset(origin.x, origin.y);
}

// The pixels beside the number's panel: its caption on one side, its arrows on the other.
inline std::vector<std::vector<CColor>> pixelsBesideThePanel(const CBitmap& image,
                                                             const KMNumericTextEdit& number)
{
    const CRect view = number.getViewSize();
    const CRect panel = number.getPanelRect();
    return {pixelsIn(image, inWindow(number, CRect(view.left, view.top, panel.left, view.bottom))),
            pixelsIn(image, inWindow(number, CRect(panel.right, view.top, view.right, view.bottom)))};
}

// The box (in the image's pixels) of what is drawn in the middle of the number's panel, where its
// text goes, in another colour than the panel's; with `caret`, the point-wide column from the
// pixel column holding the most ink is left out: the caret's, taller than a digit.
inline CRect inkOnThePanel(const CBitmap& image, const KMNumericTextEdit& number, bool caret)
{
    constexpr int kTolerance = 40;
    const double s = image.getScaleFactor();
    const CRect text = inWindow(number, number.getTextRect());
    const CRect area(std::ceil(text.left * s), std::ceil(text.top * s), std::floor(text.right * s),
                     std::floor(text.bottom * s));
    const CColor fill = image.getPixel(static_cast<int32>(area.left), static_cast<int32>(area.getCenter().y));
    const auto isInk = [&](const CColor& c) { return !colorNear(c, fill, kTolerance); };
    if (!caret)
        return inkBoxIn(image, area, isInk);
    return inkBoxIn(image, area, isInk, inkiestColumn(image, area, isInk),
                    static_cast<int32>(std::max(1L, std::lround(s))));
}

}  // namespace qxtest
