/*
 * Fills a container from a KMArtwork through a draw context, gradients first and then each layer.
 * Each layer gets a fresh path filled from its frame, its ellipse or its path text.
 */
#include "artwork/KMArtworkBuild.h"

void buildArtwork(KMPathContainer& into, CDrawContext* context, const KMArtwork& art)
{
    // Without a context the container is left untouched.
    if (context == nullptr) {
        return;
    }
    for (const KMArtGradient& g : art.gradients()) {
        // The scratch path only serves to create the gradient and is released right after.
        // Coordinates go in as start x, end x, start y, end y, the order of KMGradient::linear.
        CGraphicsPath* scratch = context->createGraphicsPath();
        into.addGradient(
            scratch->createGradient(0.0, 1.0, CColor::fromRGBA(g.startColour), CColor::fromRGBA(g.endColour)),
            g.name.c_str(), g.start.x, g.end.x, g.start.y, g.end.y);
        scratch->forget();
    }
    for (const KMArtLayer& layer : art.layers()) {
        CGraphicsPath* path = context->createGraphicsPath();
        if (layer.frame) {
            path->addRect(*layer.frame);
        } else if (layer.ellipse) {
            const KMArtEllipse& e = *layer.ellipse;
            KMPathContainer::addSVGEllipse(path, e.centre.x, e.centre.y, e.rx, e.ry);
        } else {
            KMPathContainer::addSVGPath(path, layer.path.text());
        }
        // Empty strings become null, so an unset id, label or gradient name reaches addPath as
        // nullptr.
        const auto text = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
        into.addPath(path, CColor::fromRGBA(layer.colour), text(layer.id), text(layer.label),
                     text(layer.gradientId));
    }
}
