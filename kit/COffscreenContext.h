#pragma once
// A draw context onto an image in memory, whose result is a bitmap.
//
// create() is provided by the drawing back end that the program links (qx_kit_cairo). It answers
// null for a width or height below 1 and when the image cannot be made. The image starts fully
// transparent. Draw between beginDraw() and endDraw(); getBitmap() answers the image, which the
// context keeps a reference to: remember() it to keep it beyond the context.

#include "kit/CDrawContext.h"

class CBitmap;
class CFrame;

class COffscreenContext : public virtual CDrawContext
{
public:
    // `frame` may be null; the image holds width × height × scaleFactor² pixels.
    static COffscreenContext* create(CFrame* frame, CCoord width, CCoord height, double scaleFactor = 1.0);

    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
    virtual CBitmap* getBitmap() const = 0;

protected:
    COffscreenContext() : CDrawContext(CRect()) {}
};
