/*
 * Draws a static view: an optional background fill over the whole view, then the drawing or only
 * its layerId layers in drawColor, placed by fitMode, with no dimming.
 */
#include "widgets/svg/KMSVG_View.h"

KMSVG_View::KMSVG_View(const CRect& rect, KMPathContainer* picture, CColor background, CColor color,
                       const char* id)
    : KMView(rect, 1), backgroundColor(background)
{
    drawing = picture;
    owner = this;
    drawColor = color;
    copyCut(layerId, id);
}

KMSVG_View::KMSVG_View(const KMSVG_View& other)
    : KMView(other), KMSVG_Common(other), backgroundColor(other.backgroundColor)
{
    owner = this;
}

KMSVG_View::~KMSVG_View()
{
    drawing = nullptr;
}

float KMSVG_View::drawImage(CDrawContext* context)
{
    const CRect& rect = getViewSize();
    if (backgroundColor != kTransparentCColor) {
        context->setFillColor(backgroundColor);
        context->drawRect(rect, kDrawFilled);
    }
    if (!drawing)
        return 0;
    // fitMode goes where the buttons pass kAlignCentre, so the drawing is placed as the view's fit
    // mode says.
    if (layerId[0])
        drawing->drawLayer(context, rect, layerId, fitMode, drawColor, 1);
    else
        drawing->draw(context, rect, fitMode, drawColor, false, colorMode, CRect(), 0, CPoint(), 0);
    return 0;
}
