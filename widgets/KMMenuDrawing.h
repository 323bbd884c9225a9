#pragma once
// The painters the two self-drawn drop-down menus share: the gold arrow of the closed face, the
// drop shadow of the open list, the hover highlight of a row, the check mark and the separator
// line. `s` is the menu's effective scale; every length below is multiplied by it.

#include "kit/CDrawContext.h"
#include "kit/CRect.h"

class KMMenuDrawing
{
public:
    // A downward triangle in the centred 60 % of r, gold (lighter when highlighted, darker when
    // disabled) with a black outline; highlighted, a white glow of nested triangles behind it.
    static void drawArrow(CDrawContext* context, const CRect& r, double s, bool highlighted, bool enabled);
    // A soft black shadow: `layers` rounded rectangles at alpha 16, the first of radius 5s, each
    // next one s smaller on every side and of radius s less.
    static void drawShadow(CDrawContext* context, const CRect& r, double s, int layers);
    // The blue rounded frame of the row under the pointer, r shrunk by s/2 on every side.
    static void drawHighLight(CDrawContext* context, const CRect& r, double s);
    // A black tick through fixed fractions of r.
    static void drawCheck(CDrawContext* context, const CRect& r, double s);
    // A grey line from x0 to x1 at y with a white line one s below it.
    static void drawSeparator(CDrawContext* context, double x0, double x1, double y, double s);

    static constexpr CColor kArrowGold{212, 176, 92, 255};
    static constexpr CColor kHighlightBlue{174, 207, 247, 255};
    static constexpr CColor kDividerGrey{226, 227, 227, 255};
};
