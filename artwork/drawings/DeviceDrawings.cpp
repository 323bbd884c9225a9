// The catalogue's pictures of the three-input and the one-input model and their wiring overlays,
// built from their artwork.

#include "artwork/KMArtworkBuild.h"
#include "artwork/drawings/DeviceArtwork.h"
#include "artwork/drawings/SVGDrawings.h"

namespace {

// Builds only while the drawing holds no layers, so later calls keep the layers made the first
// time and never call the artwork function again; a build that leaves the drawing empty is tried
// again on the next call.
void buildOnce(KMPathContainer& drawing, CDrawContext* context, KMArtwork (*artwork)())
{
    if (drawing.layerCount() == 0) {
        buildArtwork(drawing, context, artwork());
    }
}

}  // namespace

// Each drawing class hands its own artwork function to buildOnce; the ones below do the same.
void SVG_QXIO::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, threeInputFrontArtwork);
}

void SVG_QXIO_BACK::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, threeInputBackArtwork);
}

void SVG_QXIO_WIRING::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, threeInputWiringArtwork);
}

void SVG_QX_FRONT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, oneInputFrontArtwork);
}

void SVG_QX_BACK::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, oneInputBackArtwork);
}

void SVG_QX_WIRING::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, oneInputWiringArtwork);
}

void SVG_NOHUB::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, noHubArtwork);
}
