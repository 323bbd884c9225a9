// The catalogue's triple footswitch, piano-pedal, keyboard and mode-icon drawings, built from their
// artwork.

#include "artwork/KMArtworkBuild.h"
#include "artwork/drawings/KeyboardArtwork.h"
#include "artwork/drawings/ModeIconArtwork.h"
#include "artwork/drawings/SVGDrawings.h"
#include "artwork/drawings/ShadedPedalArtwork.h"

namespace {

// These drawings add nothing once they have layers.
void buildOnce(KMPathContainer& drawing, CDrawContext* context, KMArtwork (*artwork)())
{
    if (drawing.layerCount() == 0) {
        buildArtwork(drawing, context, artwork());
    }
}

}  // namespace

void SVG_TRIPPLE_FOOTSWITCH::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, trippleFootswitchBaseArtwork);
}

void SVG_TRIPPLE_SWITCH_COMPLETE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, trippleSwitchCompleteArtwork);
}

void SVG_TRIPPLE_SWITCH_UP::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, trippleSwitchUpArtwork);
}

void SVG_TRIPPLE_SWITCH_DOWN::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, trippleSwitchDownArtwork);
}

void SVG_NORD_TRIPPLE_COMPLETE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, pianoPedalsCompleteArtwork);
}

void SVG_NORD_TRIPPLE_BASE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, pianoPedalsBaseArtwork);
}

void SVG_NORD_TRIPPLE_UP::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, pianoPedalUpArtwork);
}

void SVG_NORD_TRIPPLE_DOWN::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, pianoPedalDownArtwork);
}

// Also the keyboard: the container's build() never runs a drawing's buildPaths twice, and this
// keeps a direct second call from doubling its 105 layers as well.
void SVG_Keyboard::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, keyboardArtwork);
}

void SVG_MIDI_MODES::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, modeIconArtwork);
}
