#pragma once
// A drawing as its author writes it: layers in painting order, each a path with a colour
// (0xRRGGBBAA) and the optional id, label and gradient name; or a frame layer, a rectangle
// added to the path directly, usually at alpha 0 so that it only fixes the drawing's bounds.
//
// A drawing's buildPaths turns one of these into container layers (KMArtworkBuild.h). Authoring
// apart from building lets one drawing reuse another's layers (copy, transformed) and lets tests
// measure a drawing without a draw context.

#include "artwork/KMArtGradient.h"
#include "artwork/KMPathBuilder.h"
#include "kit/KitTypes.h"

#include <optional>
#include <string>
#include <vector>

// An ellipse layer: the container's own ellipse, no path text.
struct KMArtEllipse
{
    CPoint centre;
    double rx = 0;
    double ry = 0;

    CRect bounds() const { return {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry}; }
};

struct KMArtLayer
{
    KMPathBuilder path;
    std::optional<CRect> frame;  // set for a frame layer, which has no path text
    std::optional<KMArtEllipse> ellipse;
    uint32 colour = 0;
    std::string id;
    std::string label;
    std::string gradientId;

    CRect bounds() const
    {
        if (frame) {
            return *frame;
        }
        return ellipse ? ellipse->bounds() : path.bounds();
    }
};

class KMArtwork
{
public:
    KMArtwork& add(uint32 colour, KMPathBuilder path, std::string id = {});
    KMArtwork& addFrame(uint32 colour, const CRect& frame);
    KMArtwork& addEllipse(uint32 colour, const KMArtEllipse& ellipse, std::string id = {});
    KMArtwork& addLayer(KMArtLayer layer);
    // Gradients are built before the layers, in the order added; a layer names one by its
    // gradientId.
    KMArtwork& addGradient(KMArtGradient gradient);
    // Layers first to last - 1 of other, in their order, mapped through t.
    KMArtwork& copyLayers(const KMArtwork& other, size_t first, size_t last,
                          const CGraphicsTransform& t = CGraphicsTransform());

    // Maps every path (not the frames) so that their common box becomes box exactly: the
    // finishing step of a drawing authored near its box.
    KMArtwork& fitPathsTo(const CRect& box);
    KMArtwork transformed(const CGraphicsTransform& t) const;

    const std::vector<KMArtLayer>& layers() const { return layers_; }
    const std::vector<KMArtGradient>& gradients() const { return gradients_; }
    KMArtLayer& layer(size_t index) { return layers_.at(index); }
    size_t size() const { return layers_.size(); }
    // The union of the path layers' boxes, and of every layer's, frames included.
    CRect pathBounds() const;
    CRect bounds() const;

private:
    std::vector<KMArtLayer> layers_;
    std::vector<KMArtGradient> gradients_;
};

// count colours from first to last, byte by byte; the ends are exactly first and last.
std::vector<uint32> colourRamp(uint32 first, uint32 last, size_t count);
// The colour between a and b at t (0 gives a, 1 gives b).
uint32 mixColour(uint32 a, uint32 b, double t);
