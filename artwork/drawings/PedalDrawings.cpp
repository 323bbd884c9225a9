// The catalogue's pedal, footswitch, encoder and ribbon drawings, built from their artwork.

#include "artwork/KMArtworkBuild.h"
#include "artwork/drawings/PedalArtwork.h"
#include "artwork/drawings/SVGDrawings.h"

// The footswitch drawings rely on their callers never to build them twice.
void SVG_Footswitch::buildPaths(CDrawContext* context)
{
    // Each call passes fresh artwork to buildArtwork, with no check of the drawing's layers.
    buildArtwork(*this, context, footswitchArtwork());
}

void SVG_Footswitch_a::buildPaths(CDrawContext* context)
{
    buildArtwork(*this, context, footswitchLeftRaisedArtwork());
}

void SVG_Footswitch_b::buildPaths(CDrawContext* context)
{
    buildArtwork(*this, context, footswitchRightRaisedArtwork());
}

namespace {

// The other drawings add nothing once they have layers.
void buildOnce(KMPathContainer& drawing, CDrawContext* context, KMArtwork (*artwork)())
{
    // A drawing that already holds any layer is left as it is, and its artwork function is not
    // even called. A repeated buildPaths therefore costs nothing and adds nothing.
    if (drawing.layerCount() == 0) {
        buildArtwork(drawing, context, artwork());
    }
}

}  // namespace

void SVG_EXP_BODY::buildPaths(CDrawContext* context)
{
    // The function is passed uncalled, so its artwork is built only when the drawing is still
    // empty.
    buildOnce(*this, context, expressionBodyArtwork);
}

void SVG_EXP_ARM::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, expressionTreadleArtwork);
}

void SVG_SUS_ARM::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, sustainLeverArtwork);
}

void SVG_SUS_BODY::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, sustainHousingArtwork);
}

void SVG_HH_BODY::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, hiHatBodyArtwork);
}

void SVG_HH_ARM::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, hiHatFootboardArtwork);
}

void SVG_ENCODER_BASE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, encoderBaseArtwork);
}

void SVG_ENCODER_BUTTON_UP1::buildPaths(CDrawContext* context)
{
    // A lambda without captures converts to the plain function pointer that buildOnce takes; it
    // fixes the knob to phase 1.
    buildOnce(*this, context, [] { return encoderKnobArtwork(1); });
}

void SVG_ENCODER_BUTTON_UP2::buildPaths(CDrawContext* context)
{
    // This lambda is the same as the one above but with phase 2, the other knob position.
    buildOnce(*this, context, [] { return encoderKnobArtwork(2); });
}

void SVG_ENCODER_COMPLETE::buildPaths(CDrawContext* context)
{
    // The complete encoder has a drawing of its own rather than being assembled from the base and
    // knob drawings.
    buildOnce(*this, context, encoderCompleteArtwork);
}

void SVG_SOFT_POT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, ribbonArtwork);
}

void SVG_SOFT_POT_HL::buildPaths(CDrawContext* context)
{
    // The highlight is a separate drawing from the strip, built once in the same way.
    buildOnce(*this, context, ribbonHighlightArtwork);
}
