// The catalogue's interface icons, the about lettering and the transpose picture, built from
// their artwork.

#include "artwork/KMArtworkBuild.h"
#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/SVGDrawings.h"

namespace {

// A drawing adds nothing once it has layers.
void buildOnce(KMPathContainer& drawing, CDrawContext* context, KMArtwork (*artwork)())
{
    // The artwork function is called only while the drawing has no layers, so later buildPaths
    // calls on the same drawing add nothing and do not rebuild the artwork. To redraw from changed
    // artwork, the drawing's layers must be removed first. Any layer already present, however it
    // was added, blocks the build.
    if (drawing.layerCount() == 0) {
        buildArtwork(drawing, context, artwork());
    }
}

}  // namespace

// Each class below passes its artwork function to buildOnce without calling it, and buildOnce
// decides whether it runs. Pairing a class with another function changes only what that class
// draws.
void SVG_AUTO_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, autoIconArtwork);
}

void SVG_POL_REVERSED::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, polarityReversedArtwork);
}

void SVG_POL_STRAIGHT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, polarityStraightArtwork);
}

void SVG_MIDI_PORT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, midiPortArtwork);
}

// SVG_USB_SYM takes the USB symbol, while SVG_USB_PORT and SVG_USB_B_PORT further down each take
// their own port artwork.
void SVG_USB_SYM::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, usbSymbolArtwork);
}

void SVG_COG::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, cogArtwork);
}

// SVG_COG2 is paired with cogOutlineArtwork, while SVG_COG above takes cogArtwork, so the two cog
// classes draw different artwork.
void SVG_COG2::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, cogOutlineArtwork);
}

void SVG_JACK::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, jackArtwork);
}

void SVG_ABOUT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, aboutArtwork);
}

void SVG_GLOBAL::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, globalArtwork);
}

void SVG_WATCH_VIDEO::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, watchVideoArtwork);
}

void SVG_USB_PORT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, usbPortArtwork);
}

// SVG_SAVE takes saveArtwork, while SVG_SAVE_ICON further down takes saveSnapshotArtwork, so the
// two save classes do not share a drawing.
void SVG_SAVE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, saveArtwork);
}

void SVG_DELETE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, deleteArtwork);
}

void SVG_LOOP::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, loopArtwork);
}

void SVG_LOAD_PRESET::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, loadPresetArtwork);
}

void SVG_ROUTING::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, routingArtwork);
}

void SVG_RENAME_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, renameArtwork);
}

// This class takes the snapshot save artwork, not the saveArtwork that SVG_SAVE uses.
void SVG_SAVE_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, saveSnapshotArtwork);
}

void SVG_DUPLICATE_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, duplicateArtwork);
}

void SVG_PRESETS_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, presetsArtwork);
}

void SVG_FIRMWARE_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, firmwareArtwork);
}

void SVG_NEWPRESET_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, newPresetArtwork);
}

void SVG_REFRESH::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, refreshArtwork);
}

void SVG_ANALYSE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, analyseArtwork);
}

void SVG_POWER_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, powerArtwork);
}

// SVG_AT_ICON is paired with touchArtwork, the function declared among the settings page's icons.
void SVG_AT_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, touchArtwork);
}

void SVG_WAND::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, wandArtwork);
}

void SVG_PDF_MANUAL::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, pdfManualArtwork);
}

// The transpose overlay's instruction card goes through the same once-only build as the small
// icons.
void SVG_TRANSPOSE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, transposeArtwork);
}

void SVG_MORE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, moreArtwork);
}

void SVG_RESET::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, resetArtwork);
}

void SVG_YOUTUBE::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, youtubeArtwork);
}

void SVG_CLOSE_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, closeArtwork);
}

void SVG_INFO::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, infoArtwork);
}

void SVG_TIPS::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, tipsArtwork);
}

void SVG_NUMBERS::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, numbersArtwork);
}

void SVG_TOP_MOST::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, topMostArtwork);
}

// The B-type port has its own artwork, apart from the usbPortArtwork that SVG_USB_PORT builds
// from.
void SVG_USB_B_PORT::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, usbBPortArtwork);
}

void SVG_FILTER::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, filterArtwork);
}

// The filter classes each take a separate function, so the up and down variants can be changed
// without touching the plain filter icon.
void SVG_FILTER_UP::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, filterUpArtwork);
}

void SVG_FILTER_DOWN::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, filterDownArtwork);
}

void SVG_ADVANCED::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, advancedArtwork);
}

void SVG_CC_ICON::buildPaths(CDrawContext* context)
{
    buildOnce(*this, context, ccArtwork);
}
