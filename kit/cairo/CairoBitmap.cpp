/*
 * Wraps a Cairo ARGB32 image surface as a bitmap whose size in units is its pixel size divided by
 * its scale factor. create() sizes a blank surface from units and scale, loadPNG() reads a file at
 * scale 1 and redraws any other pixel format into ARGB32, and getPixel() reads one stored
 * premultiplied pixel back as a straight-alpha colour.
 */
#include "kit/cairo/CairoBitmap.h"

#include <cmath>
#include <cstring>

namespace {

// Cairo refuses image surfaces wider or taller than this.
constexpr double kMaxPixels = 32767;

// Reverses premultiplication, rounding to nearest; e.g. channel 64 at alpha 128 gives (16320 + 64)
// / 128 = 128. A fully transparent pixel keeps no colour and reads as 0.
uint8 unpremultiply(uint32 channel, uint32 alpha)
{
    return static_cast<uint8>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
}

}  // namespace

// E.g. 10.2 units at scale 2 is 20.4, which becomes 21 pixels.
double CairoBitmap::pixelsFor(CCoord units, double scaleFactor)
{
    // Whole pixels that cover the size; a product a rounding error above a whole number (500 / 1.5
    // · 1.5) stays that number.
    return std::ceil(units * scaleFactor - 1e-6);
}

CairoBitmap::CairoBitmap(qxcairo::SurfacePtr surface, double scaleFactor)
    : surface_(std::move(surface)), scaleFactor_(scaleFactor)
{}

CairoBitmap* CairoBitmap::create(CCoord width, CCoord height, double scaleFactor)
{
    // The negated comparisons also reject NaN sizes and scale factors.
    if (!(width >= 1) || !(height >= 1) || !(scaleFactor > 0))
        return nullptr;
    const double pixelWidth = pixelsFor(width, scaleFactor);
    const double pixelHeight = pixelsFor(height, scaleFactor);
    // Checked while still in doubles, before the casts to int.
    if (pixelWidth > kMaxPixels || pixelHeight > kMaxPixels)
        return nullptr;
    qxcairo::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(pixelWidth),
                                                           static_cast<int>(pixelHeight)));
    // A failed Cairo surface is an error object rather than null, so its status is what tells
    // failure apart.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return new CairoBitmap(std::move(surface), scaleFactor);
}

CairoBitmap* CairoBitmap::loadPNG(const char* path)
{
    if (!path)
        return nullptr;
    qxcairo::SurfacePtr surface(cairo_image_surface_create_from_png(path));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    if (cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32) {
        // Opaque files load as RGB24; redraw them so that every bitmap has one layout.
        const int w = cairo_image_surface_get_width(surface.get());
        const int h = cairo_image_surface_get_height(surface.get());
        qxcairo::SurfacePtr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        qxcairo::ContextPtr cr(cairo_create(argb.get()));
        cairo_set_source_surface(cr.get(), surface.get(), 0, 0);
        cairo_paint(cr.get());
        surface = std::move(argb);
    }
    // A loaded file has one pixel per unit.
    return new CairoBitmap(std::move(surface), 1.0);
}

int32 CairoBitmap::getPixelWidth() const
{
    return cairo_image_surface_get_width(surface_.get());
}

int32 CairoBitmap::getPixelHeight() const
{
    return cairo_image_surface_get_height(surface_.get());
}

CCoord CairoBitmap::getWidth() const
{
    // Units are pixels over the scale factor; a 21-pixel surface at scale 2 is 10.5 units wide.
    return getPixelWidth() / scaleFactor_;
}

CCoord CairoBitmap::getHeight() const
{
    return getPixelHeight() / scaleFactor_;
}

CColor CairoBitmap::getPixel(int32 x, int32 y) const
{
    if (x < 0 || y < 0 || x >= getPixelWidth() || y >= getPixelHeight())
        return kTransparentCColor;
    // Flushes so that drawing still pending on the surface reaches memory before it is read
    // directly.
    cairo_surface_flush(surface_.get());
    const unsigned char* row =
        cairo_image_surface_get_data(surface_.get()) +
        static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_.get());
    uint32 argb = 0;
    // Cairo keeps an ARGB32 pixel as one native-endian 32-bit word with alpha in the top byte, so
    // the word is read whole and split by shifts.
    std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof argb);
    const uint32 a = argb >> 24;
    return {unpremultiply((argb >> 16) & 0xff, a), unpremultiply((argb >> 8) & 0xff, a),
            unpremultiply(argb & 0xff, a), static_cast<uint8>(a)};
}

bool CairoBitmap::writePNG(const char* path) const
{
    if (!path)
        return false;
    // Flushed for the same reason as in getPixel, so the file holds everything drawn so far.
    cairo_surface_flush(surface_.get());
    return cairo_surface_write_to_png(surface_.get(), path) == CAIRO_STATUS_SUCCESS;
}
