/*
 * Holds a drawing's layers and gradients, built up in order by the add methods. copyLayers and
 * transformed map layers through a transform. fitPathsTo rescales the path layers to a target box,
 * using pathBounds. mixColour and colourRamp blend 0xRRGGBBAA colours channel by channel.
 */
#include "artwork/KMArtwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// An empty optional yields b, so the first box starts the union instead of joining a zero
// rectangle at the origin.
CRect unite(const std::optional<CRect>& a, const CRect& b)
{
    if (!a) {
        return b;
    }
    return {std::min(a->left, b.left), std::min(a->top, b.top), std::max(a->right, b.right),
            std::max(a->bottom, b.bottom)};
}

}  // namespace

KMArtwork& KMArtwork::add(uint32 colour, KMPathBuilder path, std::string id)
{
    KMArtLayer layer;
    layer.path = std::move(path);
    layer.colour = colour;
    layer.id = std::move(id);
    return addLayer(std::move(layer));
}

KMArtwork& KMArtwork::addFrame(uint32 colour, const CRect& frame)
{
    KMArtLayer layer;
    layer.frame = frame;
    layer.colour = colour;
    return addLayer(std::move(layer));
}

KMArtwork& KMArtwork::addEllipse(uint32 colour, const KMArtEllipse& ellipse, std::string id)
{
    KMArtLayer layer;
    layer.ellipse = ellipse;
    layer.colour = colour;
    layer.id = std::move(id);
    return addLayer(std::move(layer));
}

KMArtwork& KMArtwork::addGradient(KMArtGradient gradient)
{
    gradients_.push_back(std::move(gradient));
    return *this;
}

KMArtwork& KMArtwork::addLayer(KMArtLayer layer)
{
    layers_.push_back(std::move(layer));
    return *this;
}

KMArtwork& KMArtwork::copyLayers(const KMArtwork& other, size_t first, size_t last,
                                 const CGraphicsTransform& t)
{
    // last is clamped to other's size; a first at or beyond it copies nothing.
    last = std::min(last, other.layers_.size());
    for (size_t i = first; i < last; ++i) {
        KMArtLayer copy = other.layers_[i];
        // With the identity transform, layers are copied unchanged.
        if (!t.isIdentity()) {
            copy.path = copy.path.transformed(t);
            if (copy.frame) {
                copy.frame = t.transformed(*copy.frame);
            }
            if (copy.ellipse) {
                // Ellipse layers stay upright: only moves and axis scales apply to them.
                copy.ellipse =
                    KMArtEllipse{t.transformed(copy.ellipse->centre), copy.ellipse->rx * std::abs(t.m11),
                                 copy.ellipse->ry * std::abs(t.m22)};
            }
        }
        layers_.push_back(std::move(copy));
    }
    return *this;
}

KMArtwork& KMArtwork::fitPathsTo(const CRect& box)
{
    const CRect from = pathBounds();
    // A box with zero width or height leaves the drawing unchanged, which avoids dividing by zero.
    if (from.getWidth() <= 0 || from.getHeight() <= 0) {
        return *this;
    }
    const double sx = box.getWidth() / from.getWidth();
    const double sy = box.getHeight() / from.getHeight();
    // Maps from.left to box.left. For paths spanning 10 to 30 and a box from 0 to 100, sx = 5 and
    // the offset is −50, so 30 maps to 100.
    const CGraphicsTransform fit(sx, 0, 0, sy, box.left - from.left * sx, box.top - from.top * sy);
    for (KMArtLayer& layer : layers_) {
        // Frame layers keep their rectangle, so a frame can fix the bounds while the paths are
        // stretched.
        if (!layer.frame) {
            layer.path = layer.path.transformed(fit);
        }
    }
    return *this;
}

KMArtwork KMArtwork::transformed(const CGraphicsTransform& t) const
{
    KMArtwork out;
    out.copyLayers(*this, 0, layers_.size(), t);
    return out;
}

CRect KMArtwork::pathBounds() const
{
    std::optional<CRect> box;
    for (const KMArtLayer& layer : layers_) {
        if (!layer.frame && !layer.path.isEmpty()) {
            box = unite(box, layer.path.bounds());
        }
    }
    return box.value_or(CRect());
}

CRect KMArtwork::bounds() const
{
    std::optional<CRect> box;
    for (const KMArtLayer& layer : layers_) {
        // Unlike pathBounds, this also counts frames and ellipses.
        if (layer.frame || layer.ellipse || !layer.path.isEmpty()) {
            box = unite(box, layer.bounds());
        }
    }
    return box.value_or(CRect());
}

uint32 mixColour(uint32 a, uint32 b, double t)
{
    uint32 out = 0;
    // Shifts 24, 16, 8 and 0 take the red, green, blue and alpha bytes of 0xRRGGBBAA.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const double from = (a >> shift) & 0xff;
        const double to = (b >> shift) & 0xff;
        // Channels are rounded, so 0x00 and 0xFF at t 0.5 give 128; values above 255 are capped.
        const auto channel = static_cast<uint32>(std::lround(from + (to - from) * t));
        out |= std::min<uint32>(channel, 255) << shift;
    }
    return out;
}

std::vector<uint32> colourRamp(uint32 first, uint32 last, size_t count)
{
    std::vector<uint32> ramp;
    ramp.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // Count 3 gives t 0, 0.5 and 1. Count 1 gives only first, and count 0 an empty ramp.
        const double t = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        ramp.push_back(mixColour(first, last, t));
    }
    return ramp;
}
