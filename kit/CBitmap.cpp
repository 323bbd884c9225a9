/*
 * Draws by handing itself to the context; with a null context nothing is drawn.
 */
#include "kit/CBitmap.h"

#include "kit/CDrawContext.h"

void CBitmap::draw(CDrawContext* context, const CRect& dest, const CPoint& offset, float alpha)
{
    if (context)
        context->drawBitmap(this, dest, offset, alpha);
}
