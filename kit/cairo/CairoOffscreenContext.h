#pragma once
// The offscreen context of the Cairo back end: a Cairo draw context onto a CairoBitmap.

#include "kit/COffscreenContext.h"
#include "kit/ObjectRef.h"
#include "kit/cairo/CairoBitmap.h"
#include "kit/cairo/CairoDrawContext.h"

class CairoOffscreenContext : public COffscreenContext, public CairoDrawContext
{
public:
    // Null for a width or height below 1, as COffscreenContext::create.
    static CairoOffscreenContext* create(CCoord width, CCoord height, double scaleFactor = 1.0);

    void beginDraw() override;
    void endDraw() override;
    CBitmap* getBitmap() const override { return bitmap_.get(); }
    CairoBitmap* getCairoBitmap() const { return bitmap_.get(); }

private:
    explicit CairoOffscreenContext(CairoBitmap* bitmap);

    ObjectRef<CairoBitmap> bitmap_;
};
