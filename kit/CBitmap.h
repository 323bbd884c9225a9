#pragma once
// A pixel image with alpha, made by a drawing back end (an offscreen context's result, say);
// reference counted.
//
// Width and height are in context units; a bitmap made at a scale factor holds that many more
// pixels per unit and draws at its unit size.

#include "kit/CBaseObject.h"
#include "kit/CColor.h"
#include "kit/CRect.h"

class CDrawContext;

class CBitmap : public CBaseObject
{
public:
    virtual CCoord getWidth() const = 0;
    virtual CCoord getHeight() const = 0;
    virtual double getScaleFactor() const = 0;
    // The colour of one pixel (pixel coordinates, not units), alpha not premultiplied;
    // kTransparentCColor outside the image.
    virtual CColor getPixel(int32 x, int32 y) const = 0;
    // Writes the image as a PNG file; false when it could not be written.
    virtual bool writePNG(const char* path) const = 0;

    // Draws the part of the image from `offset` onwards into `dest`, unscaled.
    void draw(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint(), float alpha = 1.0f);
};
