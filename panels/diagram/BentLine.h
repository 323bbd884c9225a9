#pragma once
// One switchable wire of the routing matrix: from its start point straight down, then across to
// its end point. The end may lie left of the start, so the view keeps the two points and its
// rect is their bounding box.

#include "widgets/KMView.h"

class BentLine : public KMView
{
public:
    BentLine(CPoint start, CPoint end, float scale);

    CPoint getStart() const { return start; }
    CPoint getEnd() const { return end; }

    float drawImage(CDrawContext* context) override;
    // Follows a rescale of the window: the points keep their places in the new rect.
    void afterResize() override;

private:
    CPoint start;
    CPoint end;
    CRect placedIn;
};
