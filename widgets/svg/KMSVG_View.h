#pragma once
// A passive view that shows one drawing of the catalogue, or only the layers of one id: the
// picture of a tile-selector tile.
//
// The drawing is fitted into the view with `fitMode` as its alignment (3 centred, 4 at the left),
// over an optional background. A whole drawing is drawn in `drawColor` and `colorMode`; a layer
// id draws only those layers, in `drawColor` (their own colours without one). Whichever way, a
// drawing not built before the draw leaves the view dirty, so it draws once more at a later pass.

#include "widgets/KMView.h"
#include "widgets/svg/KMSVG_Common.h"

class KMSVG_View : public KMView, public KMSVG_Common
{
public:
    // The layer id keeps at most 7 characters; null draws the whole drawing.
    KMSVG_View(const CRect& rect, KMPathContainer* drawing, CColor backgroundColor, CColor drawColor,
               const char* layerId);
    KMSVG_View(const KMSVG_View& other);
    // Forgets the drawing; the catalogue keeps it.
    ~KMSVG_View() override;

    CView* newCopy() const override { return new KMSVG_View(*this); }
    float drawImage(CDrawContext* context) override;

    // kTransparentCColor: no background.
    CColor backgroundColor;
};
