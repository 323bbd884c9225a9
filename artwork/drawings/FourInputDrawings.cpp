// The catalogue's pictures of the four-input models, built from their artwork once.

#include "artwork/KMArtworkBuild.h"
#include "artwork/drawings/FourInputArtwork.h"
#include "artwork/drawings/SVGDrawings.h"

namespace {

// Builds only while the drawing has no layers yet, so that a later buildPaths call adds none
// twice; the artwork function is taken by pointer so that it runs only on that first build.
void buildOnce(KMPathContainer& drawing, CDrawContext* context, KMArtwork (*artwork)())
{
    if (drawing.layerCount() == 0) {
        buildArtwork(drawing, context, artwork());
    }
}

}  // namespace

// Each drawing class below differs only in the artwork function it hands to buildOnce.
void SVG_QXIOB4_FRONT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, qxiob4FrontArtwork);
}

void SVG_QXIOB4_BACK::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, qxiob4BackArtwork);
}

void SVG_QXIOB4R2::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, qxiob4r2Artwork);
}

void SVG_QXQ::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, qxqJackSideArtwork);
}

void SVG_QXQ_FRONT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, qxqUsbSideArtwork);
}

void SVG_QXIOB4_WIRING::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, qxiob4WiringArtwork);
}

void SVG_QXQ_WIRING::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, qxqWiringArtwork);
}
