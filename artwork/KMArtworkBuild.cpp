#include "artwork/KMArtworkBuild.h"

void buildArtwork(KMPathContainer& into, CDrawContext* context, const KMArtwork& art)
{
    if (context == nullptr) {
        return;
    }
    for (const KMArtLayer& layer : art.layers()) {
        CGraphicsPath* path = context->createGraphicsPath();
        if (layer.frame) {
            path->addRect(*layer.frame);
        } else {
            KMPathContainer::addSVGPath(path, layer.path.text());
        }
        const auto text = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
        into.addPath(path, CColor::fromRGBA(layer.colour), text(layer.id), text(layer.label),
                     text(layer.gradientId));
    }
}
