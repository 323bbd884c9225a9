/*
 * Makes offscreen draw contexts for the Cairo back end: the frame-independent factory forwards to
 * CairoOffscreenContext::create, which makes a CairoBitmap and wraps a context around its surface,
 * adopting the bitmap's reference.
 */
#include "kit/cairo/CairoOffscreenContext.h"

COffscreenContext* COffscreenContext::create(CFrame*, CCoord width, CCoord height, double scaleFactor)
{
    return CairoOffscreenContext::create(width, height, scaleFactor);
}

CairoOffscreenContext* CairoOffscreenContext::create(CCoord width, CCoord height, double scaleFactor)
{
    CairoBitmap* bitmap = CairoBitmap::create(width, height, scaleFactor);
    return bitmap ? new CairoOffscreenContext(bitmap) : nullptr;
}

CairoOffscreenContext::CairoOffscreenContext(CairoBitmap* bitmap)
    : CDrawContext(CRect(0, 0, bitmap->getWidth(), bitmap->getHeight())),
      CairoDrawContext(bitmap->getSurface(), CRect(0, 0, bitmap->getWidth(), bitmap->getHeight()),
                       bitmap->getScaleFactor()),
      bitmap_(ObjectRef<CairoBitmap>::adopt(bitmap))
{}

void CairoOffscreenContext::beginDraw()
{
    saveGlobalState();
}

void CairoOffscreenContext::endDraw()
{
    // The state saved in beginDraw is restored before flushing, so pending drawing reaches the
    // bitmap.
    restoreGlobalState();
    flush();
}
