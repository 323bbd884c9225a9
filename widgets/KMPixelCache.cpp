/*
 * Caches drawing at device-pixel level so it can be put back without painting again.
 * KMPixelPicture paints into one offscreen bitmap per layer, lined up with the device pixel that
 * holds an anchor point. It later draws those bitmaps at the same grid position, but only when the
 * current clip cuts them the way a fresh paint would. KMPixelReplay reads an area's surface pixels
 * before and after a paint, and later writes the after-pixels back only over a surface that still
 * matches the before-pixels. Both measure in device pixels from the anchor's pixel.
 */
#include "widgets/KMPixelCache.h"

#include "kit/COffscreenContext.h"
#include "kit/TextProbe.h"

#include <cmath>

namespace {

// Clip edges this close count as the same: the coverage they change is far below one level.
constexpr double kSame = 1e-6;

bool whole(double v)
{
    // Edges within kSame of an integer count as lying on pixel boundaries.
    return std::abs(v - std::round(v)) < kSame;
}

// The device pixel holding `anchor`.
CPoint anchorPixel(const CDrawContext& context, const CPoint& anchor)
{
    const CPoint p = context.getCurrentTransform().transformed(anchor);
    const double s = context.getScaleFactor();
    // Example: an anchor transformed to x 10.3 at scale factor 2 lies in device pixel 20.
    return {std::floor(p.x * s), std::floor(p.y * s)};
}

// `surface` (surface coordinates) in device pixels from `origin`.
CRect onGrid(const CDrawContext& context, const CRect& surface, const CPoint& origin)
{
    const double s = context.getScaleFactor();
    return {surface.left * s - origin.x, surface.top * s - origin.y, surface.right * s - origin.x,
            surface.bottom * s - origin.y};
}

// `r` (device pixels from `origin`) in current coordinates.
CRect offGrid(const CDrawContext& context, const CRect& r, const CPoint& origin)
{
    const double s = context.getScaleFactor();
    const CRect surface((r.left + origin.x) / s, (r.top + origin.y) / s, (r.right + origin.x) / s,
                        (r.bottom + origin.y) / s);
    return context.getCurrentTransform().inverse().transformed(surface);
}

CRect roundedOut(const CRect& r)
{
    // Rounds outward to whole pixels while ignoring overshoots below kSame, so 1.9999999 to
    // 6.0000001 stays 2 to 6 instead of growing to 1 to 7.
    return {std::floor(r.left + kSame), std::floor(r.top + kSame), std::ceil(r.right - kSame),
            std::ceil(r.bottom - kSame)};
}

}  // namespace

bool KMPixelPicture::canShow(const CDrawContext& context)
{
    const CGraphicsTransform& t = context.getCurrentTransform();
    // Only pixel-drawing contexts qualify: no TextProbe may be active, alpha must be full, and the
    // transform must be a pure translation.
    return context.drawsPixels() && !TextProbe::current() && context.getGlobalAlpha() == 1 &&
           context.getScaleFactor() > 0 && t.m11 == 1 && t.m22 == 1 && t.m12 == 0 && t.m21 == 0;
}

CPoint KMPixelPicture::phase(const CDrawContext& context, const CPoint& anchor)
{
    const double s = context.getScaleFactor();
    const CPoint p = context.getCurrentTransform().transformed(anchor);
    const CPoint origin = anchorPixel(context, anchor);
    // Returns the anchor's offset inside its device pixel: x 10.3 at scale 2 is 20.6, which lies
    // in pixel 20, so the phase is 0.6.
    return {p.x * s - origin.x, p.y * s - origin.y};
}

KMPixelPicture KMPixelPicture::render(const CDrawContext& context, const CPoint& anchor, const CRect& bounds,
                                      int layers, const Paint& paint)
{
    KMPixelPicture picture;
    const CPoint origin = anchorPixel(context, anchor);
    // Bounds are converted to device pixels measured from the anchor's pixel, then rounded out to
    // whole pixels to give the bitmap size.
    picture.bounds = onGrid(context, context.getCurrentTransform().transformed(bounds), origin);
    picture.pixels = roundedOut(picture.bounds);
    const double s = context.getScaleFactor();
    const CGraphicsTransform& t = context.getCurrentTransform();
    // Shifts drawing so that the top-left covered pixel lands at the offscreen origin, keeping the
    // painting's sub-pixel position the same as on screen.
    const CGraphicsTransform shift = CGraphicsTransform().translate(
        t.dx - (origin.x + picture.pixels.left) / s, t.dy - (origin.y + picture.pixels.top) / s);
    for (int layer = 0; layer < layers; ++layer) {
        // Each layer gets its own offscreen of the covered pixel size at the context's scale; if
        // one can't be made, the whole picture comes back empty.
        const auto offscreen = ObjectRef<COffscreenContext>::adopt(COffscreenContext::create(
            nullptr, picture.pixels.getWidth() / s, picture.pixels.getHeight() / s, s));
        if (!offscreen)
            return {};
        offscreen->beginDraw();
        offscreen->setDrawMode(context.getDrawMode());
        {
            const CDrawContext::Transform place(*offscreen, shift);
            offscreen->setClipRect(bounds);
            paint(*offscreen, layer);
        }
        offscreen->endDraw();
        picture.images.emplace_back(offscreen->getBitmap());
    }
    return picture;
}

bool KMPixelPicture::show(CDrawContext& context, const CPoint& anchor) const
{
    if (images.empty())
        return false;
    const CPoint origin = anchorPixel(context, anchor);
    // The surface clip, in the same anchor-relative device pixels as bounds.
    const CRect clip = onGrid(context, context.getSurfaceClip(), origin);
    if (!clipKeeps(clip))
        return false;
    // On whole pixels the clip cuts the bitmap exactly where it cut the painting; where it ran
    // inside a pixel, the bitmap holds the cut already or has nothing there.
    const CDrawContext::GlobalState keep(context);
    context.setClipRect(offGrid(context, roundedOut(clip), origin));
    const CRect dest = offGrid(context, pixels, origin);
    for (const ObjectRef<CBitmap>& image : images)
        context.drawBitmap(image.get(), dest);
    return true;
}

bool KMPixelPicture::clipKeeps(const CRect& clip) const
{
    // Each edge passes if it lies on a pixel boundary, lies outside the painted bounds, or falls
    // in a column or row without ink. Example: clip.left 3.5 with ink in columns 2 to 5 fails,
    // since pixel 3 would be cut mid-pixel.
    const bool left = whole(clip.left) || bounds.left > clip.left - kSame || !inkInColumn(clip.left);
    const bool right = whole(clip.right) || bounds.right < clip.right + kSame || !inkInColumn(clip.right);
    const bool top = whole(clip.top) || bounds.top > clip.top - kSame || !inkInRow(clip.top);
    const bool bottom = whole(clip.bottom) || bounds.bottom < clip.bottom + kSame || !inkInRow(clip.bottom);
    return left && right && top && bottom;
}

bool KMPixelPicture::inkInColumn(double x) const
{
    const CRect& inked = inkPixels();
    const double column = std::floor(x);
    return !inked.isEmpty() && column >= inked.left && column < inked.right;
}

bool KMPixelPicture::inkInRow(double y) const
{
    const CRect& inked = inkPixels();
    const double row = std::floor(y);
    return !inked.isEmpty() && row >= inked.top && row < inked.bottom;
}

const CRect& KMPixelPicture::inkPixels() const
{
    // The ink box is computed on first use and cached in ink.
    if (ink)
        return *ink;
    const auto width = static_cast<int32>(pixels.getWidth());
    const auto height = static_cast<int32>(pixels.getHeight());
    // Starts inverted, with left at the width and right at 0, so the first inked pixel sets all
    // four sides.
    CRect found(width, height, 0, 0);
    const auto inked = [&](int32 x, int32 y) {
        // A pixel counts as ink if any layer has non-zero alpha there.
        return std::any_of(images.begin(), images.end(),
                           [&](const ObjectRef<CBitmap>& image) { return image->getPixel(x, y).alpha != 0; });
    };
    for (int32 y = 0; y < height; ++y) {
        for (int32 x = 0; x < width; ++x) {
            if (!inked(x, y))
                continue;
            found.left = std::min<CCoord>(found.left, x);
            found.top = std::min<CCoord>(found.top, y);
            found.right = std::max<CCoord>(found.right, x + 1);
            found.bottom = std::max<CCoord>(found.bottom, y + 1);
        }
    }
    // Moved from bitmap coordinates into the anchor-relative grid that the clip edges use.
    ink = found.offset(pixels.left, pixels.top);
    return *ink;
}

CRect KMPixelReplay::area(const CDrawContext& context, const CPoint& anchor, const CRect& bounds)
{
    // The area is the transformed bounds within the surface clip, and it is empty when the two
    // don't meet.
    CRect shared = context.getCurrentTransform().transformed(bounds);
    shared.bound(context.getSurfaceClip());
    if (shared.isEmpty())
        return CRect();
    return roundedOut(onGrid(context, shared, anchorPixel(context, anchor)));
}

KMPixelReplay KMPixelReplay::record(CDrawContext& context, const CPoint& anchor, const CRect& area,
                                    const std::function<void()>& paint)
{
    KMPixelReplay replay;
    replay.pixels = area;
    const CPoint origin = anchorPixel(context, anchor);
    const CRect onSurface = CRect(area).offset(origin.x, origin.y);
    // The paint runs even when the first read fails; the replay then comes back empty.
    const bool read = context.readPixels(onSurface, replay.before);
    paint();
    if (!read || !context.readPixels(onSurface, replay.after))
        return {};
    return replay;
}

bool KMPixelReplay::show(CDrawContext& context, const CPoint& anchor) const
{
    if (isEmpty())
        return false;
    const CPoint origin = anchorPixel(context, anchor);
    const CRect onSurface = CRect(pixels).offset(origin.x, origin.y);
    std::vector<std::uint32_t> now;
    // The after-pixels are written only where the surface still holds the before-pixels, so a
    // replay never lands on a changed background.
    if (!context.readPixels(onSurface, now) || now != before)
        return false;
    return context.writePixels(onSurface, after);
}
