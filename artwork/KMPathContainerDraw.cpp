// Fitting a drawing into a rectangle and colouring its layers.

#include "artwork/KMPathContainer.h"
#include "kit/CView.h"

#include <algorithm>
#include <cmath>

namespace {

// Zero, negative, NaN and infinite widths or heights all fail.
bool hasExtent(const CRect& r)
{
    return r.getWidth() > 0 && r.getHeight() > 0 && std::isfinite(r.getWidth()) &&
           std::isfinite(r.getHeight());
}

// Alpha times a factor in [0, 1], cut to a whole byte.
CColor withAlphaTimes(CColor c, float factor)
{
    // Truncated: alpha 255 with factor 0.5 gives 127.
    c.alpha = static_cast<uint8>(c.alpha * factor);
    return c;
}

// The factor applied to alpha for a dimming amount: 1 undimmed, 0 invisible.
float dimFactor(float dim)
{
    // dim 0.5 gives 0.75, dim 2 or more gives 0, and a negative dim is held at 1.
    const double factor = 1.0 - dim * 0.5;
    return static_cast<float>(factor >= 0 ? std::min(factor, 1.0) : 0.0);
}

// The rectangle the fitted source occupies in `dest`, before any turn.
CRect drawnRectangle(const CRect& src, const CRect& dest, float scale, int align)
{
    // Repeats createTransform()'s placement with no offset, so the two must change together.
    // Example: a 100×50 source in a 200×200 destination at scale 2 is 200×100, with its top 50
    // below dest.top when centred and 100 below with kAlignBottom.
    const double w = src.getWidth() * scale;
    const double h = src.getHeight() * scale;
    double left = dest.left + (dest.getWidth() - w) / 2;
    double top = dest.top + (dest.getHeight() - h) / 2;
    if (align == KMPathContainer::kAlignLeft)
        left = dest.left;
    else if (align == KMPathContainer::kAlignBottom)
        top = dest.bottom - h;
    return {left, top, left + w, top + h};
}

CColor stopColour(const CGradient& gradient, std::size_t index)
{
    const auto& stops = gradient.getColorStops();
    return index < stops.size() ? stops[index].color : kWhiteCColor;
}

}  // namespace

float KMPathContainer::createTransform(CGraphicsTransform* transform, CRect src, CRect dst, float dx,
                                       float dy, int align, float angle, CPoint centre)
{
    // A null transform returns 0 untouched. Otherwise it is reset first, so an early 0 leaves the
    // identity.
    if (transform == nullptr)
        return 0;
    *transform = CGraphicsTransform();
    if (!hasExtent(src) || !hasExtent(dst))
        return 0;
    // The smaller of the two ratios wins, so the whole source stays visible.
    float scale = static_cast<float>(dst.getWidth() / src.getWidth());
    if (scale > dst.getHeight() / src.getHeight())
        scale = static_cast<float>(dst.getHeight() / src.getHeight());
    double tx = dst.left + (dst.getWidth() - src.getWidth() * scale) * 0.5 + dx;
    double ty = dst.top + (dst.getHeight() - src.getHeight() * scale) * 0.5 + dy;
    // Any align other than left or bottom centres, kAlignCentre included.
    if (align == kAlignLeft)
        tx = dst.left + dx;
    else if (align == kAlignBottom)
        ty = dst.top + (dst.getHeight() - src.getHeight() * scale) + dy;
    // The translation subtracts src.left·scale and src.top·scale, so the scaled source's corner
    // lands on (tx, ty). The turn is about `centre`, given in destination coordinates.
    transform->scale(scale, scale)
        .translate(tx - src.left * scale, ty - src.top * scale)
        .rotate(angle, centre);
    return scale;
}

CRect KMPathContainer::getBounds(CDrawContext* context)
{
    // This does nothing when the drawing is already built or the context is null.
    build(context);
    bool any = false;
    CRect bounds(0, 0, 0, 0);
    for (const auto& layer : layers_) {
        if (!layer->path)
            continue;
        const CRect box = layer->path->getBoundingBox();
        // The first box is taken as it is, so the origin joins the union only if some box contains
        // it.
        bounds = any ? CRect(std::min(bounds.left, box.left), std::min(bounds.top, box.top),
                             std::max(bounds.right, box.right), std::max(bounds.bottom, box.bottom))
                     : box;
        any = true;
    }
    return bounds;
}

bool KMPathContainer::draw(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke,
                           int colourMode, CRect srcBounds, float angle, CPoint centre, float dim,
                           CRect* drawnRect)
{
    // This runs before the context check, so even a null context marks the drawing requested.
    if (!built_) {
        requested_ = true;
        CView::markDrawnIncomplete();
        return false;
    }
    if (context == nullptr)
        return false;
    // Only the width tells whether a source was given: a zero width with any height falls back to
    // the bounds.
    if (srcBounds.getWidth() == 0)
        srcBounds = getBounds(context);
    if (!hasExtent(srcBounds) || !hasExtent(dest))
        return false;
    // (0, 0) means the default, so a turn about the true origin cannot be asked for.
    if (centre == CPoint(0, 0))
        centre = dest.getCenter();
    CGraphicsTransform transform;
    const float scale = createTransform(&transform, srcBounds, dest, 0, 0, align, angle, centre);
    const CRect drawn = drawnRectangle(srcBounds, dest, scale, align);
    const float factor = dimFactor(dim);
    const bool override = colour != kTransparentCColor;

    for (const auto& layer : layers_) {
        if (!layer->path)
            continue;
        CColor fill = layer->colour;
        // Only the front entry of layers_ takes the colour. If its path is null it was skipped
        // above, and no layer takes the colour. The override escapes dimming.
        if (layer.get() == firstLayer() && override)
            fill = colour;
        else if (dim != 0)
            fill = withAlphaTimes(fill, factor);
        // Modes 1 and 2 replace whatever fill was chosen above and dim the result. Mode 1 tints
        // each layer's own colour.
        if (colourMode == kOneColour)
            fill = withAlphaTimes(colour, factor);
        else if (colourMode == kTinted)
            fill = withAlphaTimes(convert(layer->colour, colour), factor);
        context->setFillColor(fill);
        if (stroke)
            context->setFrameColor(colourMode == kTinted || colourMode == kOneColour ? colour
                                                                                     : layer->colour);

        // Gradient layers are never stroked. When the name finds no gradient, the layer draws
        // nothing, but the fill colour set above stays on the context.
        if (!layer->gradientId.empty()) {
            if (const KMGradient* gradient = getKMGradient(layer->gradientId.c_str()))
                drawGradientLayer(*context, *layer, *gradient, transform, scale, srcBounds, drawn, colour,
                                  colourMode);
            continue;
        }
        context->drawGraphicsPath(layer->path.get(), CDrawContext::kPathFilled, &transform);
        if (stroke)
            context->drawGraphicsPath(layer->path.get(), CDrawContext::kPathStroked, &transform);
    }
    if (drawnRect != nullptr)
        *drawnRect = drawn;
    return true;
}

void KMPathContainer::drawGradientLayer(CDrawContext& context, const KMPathLayer& layer,
                                        const KMGradient& gradient, const CGraphicsTransform& transform,
                                        float scale, const CRect& src, const CRect& drawn, CColor colour,
                                        int colourMode)
{
    if (!gradient.gradient)
        return;
    ObjectRef<CGradient> fill(gradient.gradient.get());
    // In modes 1 and 2 both stops go through convert(), mode 2 included, and a missing stop reads
    // as white.
    if (colourMode == kTinted || colourMode == kOneColour) {
        const CGradient& stored = *gradient.gradient;
        fill = ObjectRef<CGradient>::adopt(layer.path->createGradient(
            0.0, 1.0, convert(stopColour(stored, 0), colour), convert(stopColour(stored, 1), colour)));
    }
    if (gradient.kind == KMGradient::kRadial) {
        const auto& r = gradient.radial;
        // The point (r[0] + r[3], r[1] + r[4]) is taken relative to the source centre, scaled, and
        // placed about the drawn rectangle's centre. r[2], scaled, is the radius.
        const CPoint centre((r[0] + r[3] - src.getCenter().x) * scale + drawn.getCenter().x,
                            (r[1] + r[4] - src.getCenter().y) * scale + drawn.getCenter().y);
        CGraphicsTransform radialTransform = transform;
        // The gradient's own matrix applies only in mode 0.
        if (colourMode != kTinted && colourMode != kOneColour)
            radialTransform = transform * gradient.matrix.toTransform();
        context.fillRadialGradient(layer.path.get(), *fill, centre, r[2] * scale, CPoint(0, 0), false,
                                   &radialTransform);
        return;
    }
    const auto& l = gradient.linear;
    // Source points map into the drawn rectangle: with l[0] = 10, src.left = 0, scale 2 and
    // drawn.left = 50, the start's x is 70.
    const CPoint start((l[0] - src.left) * scale + drawn.left, (l[2] - src.top) * scale + drawn.top);
    const CPoint end((l[1] - src.left) * scale + drawn.left, (l[3] - src.top) * scale + drawn.top);
    context.fillLinearGradient(layer.path.get(), *fill, start, end, false, &transform);
}

void KMPathContainer::drawLayer(CDrawContext* context, CRect dest, const char* id, int align, CColor colour,
                                float alpha)
{
    if (context == nullptr)
        return;
    build(context);
    CGraphicsTransform transform;
    // A zero scale means the bounds or dest have no extent, so nothing is drawn.
    if (createTransform(&transform, getBounds(context), dest, 0, 0, align, 0, CPoint(0, 0)) == 0)
        return;
    const bool override = colour != kTransparentCColor;
    for (int n = 0;; ++n) {
        const KMPathLayer* layer = getLayer(id, n);
        // Drawing stops at the first missing match, or at a match without a path, and later
        // matches with the id are not drawn.
        if (layer == nullptr || !layer->path)
            return;
        CColor fill = override ? colour : layer->colour;
        // Rounded half up, and kept within a byte whatever factor the caller gives.
        const double scaled = fill.alpha * static_cast<double>(alpha) + 0.5;
        // Example: alpha 200 with factor 0.5 gives 100.5, stored as 100. A factor of 3 on alpha
        // 200 is held at 255.
        fill.alpha = static_cast<uint8>(scaled >= 0 ? std::min(scaled, 255.0) : 0.0);
        context->setFillColor(fill);
        context->drawGraphicsPath(layer->path.get(), CDrawContext::kPathFilled, &transform);
    }
}

CColor KMPathContainer::convert(CColor own, CColor colour)
{
    double h1 = 0, s1 = 0, l1 = 0;
    double h2 = 0, s2 = 0, l2 = 0;
    own.toHSL(h1, s1, l1);
    colour.toHSL(h2, s2, l2);
    const float red = colour.red / 255.0f;
    const float green = colour.green / 255.0f;
    const float blue = colour.blue / 255.0f;
    const float product = red * green * blue;
    const float average = (red + green + blue) / 3.0f;
    // t grows with own's saturation s1, with the distance of colour's RGB product from 0.5, and
    // with how much lighter colour is than own. Example: own mid grey (s1 = 0, l1 = 0.5) tinted
    // pure red gives t = 0, lightness 0.2·(1/3 − 0.5) + 0.5 ≈ 0.467, and saturation s1·s2 = 0
    // keeps it grey.
    const auto t = static_cast<float>(1.8 * s1 * std::abs(product - 0.5) + s1 * s1 * (1 + l2 - l1));
    auto lightness = static_cast<float>(0.2 * (average - 0.5) + t * (l2 + 0.5) * l1 + (1 - t) * l1);
    lightness = std::clamp(lightness, 0.0f, 1.0f);
    // Own's alpha is kept when colour is opaque; otherwise colour's alpha is used.
    CColor result(0, 0, 0, colour.alpha == 255 ? own.alpha : colour.alpha);
    result.fromHSL(h2, s1 * s2, lightness);
    return result;
}
