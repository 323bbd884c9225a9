#pragma once
// A bitmap held in a Cairo image surface (32-bit, premultiplied alpha).

#include "kit/CBitmap.h"
#include "kit/cairo/CairoHandles.h"

class CairoBitmap : public CBitmap
{
public:
    // Null when the size is below one pixel or the image cannot be made.
    static CairoBitmap* create(CCoord width, CCoord height, double scaleFactor = 1.0);
    // Null when the file is missing or is not a PNG.
    static CairoBitmap* loadPNG(const char* path);

    CCoord getWidth() const override;
    CCoord getHeight() const override;
    double getScaleFactor() const override { return scaleFactor_; }
    CColor getPixel(int32 x, int32 y) const override;
    bool writePNG(const char* path) const override;

    // The pixels a bitmap of `units` at `scaleFactor` has along one side.
    static double pixelsFor(CCoord units, double scaleFactor);
    int32 getPixelWidth() const;
    int32 getPixelHeight() const;
    cairo_surface_t* getSurface() const { return surface_.get(); }

private:
    CairoBitmap(qxcairo::SurfacePtr surface, double scaleFactor);

    qxcairo::SurfacePtr surface_;
    double scaleFactor_;
};
