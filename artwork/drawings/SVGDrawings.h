/*
 * Declares the 83 drawing classes held by SVGPathView; each derives from KMPathContainer and
 * overrides only buildPaths, whose body uses the draw context to create graphics paths and add
 * them to the container with a colour, as SVGDrawings.cpp does. SVGPathView's members() tuple
 * follows this declaration order, so a class's position here is its member index up to SVG_RESET
 * at 56. SVG_PDF_MANUAL is held twice, at 53 and 57, which puts every class from SVG_YOUTUBE on
 * one index past its position here. A new class needs a field, a tuple entry and a place in
 * kBuildOrder.
 */
#pragma once
// Every drawing of the window, one class each, named after what it shows. Each is built once,
// lazily, by the catalogue (SVGPathView) or on first use. A drawing whose artwork is not drawn yet
// holds one invisible layer over the box its artwork will fill, so that it places and sizes like
// the finished drawing.

#include "artwork/KMPathContainer.h"

// Indices 0 to 8 are the pedal pictures, which kBuildOrder builds first as 7, 8, 3, 4, 0, 1, 2, 5,
// 6, so this one is fifth.
class SVG_Footswitch : public KMPathContainer
{
    // buildPaths sits in the class's default private section, so callers reach it through
    // KMPathContainer and not through the drawing's own type; the same holds for every class here.
    void buildPaths(CDrawContext* context) override;
};

class SVG_Footswitch_a : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_Footswitch_b : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_EXP_BODY : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_EXP_ARM : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_SUS_ARM : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_SUS_BODY : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 7, the first member kBuildOrder builds, with SVG_HH_ARM (8) next.
class SVG_HH_BODY : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_HH_ARM : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 9, built seventeenth, right after SVG_TRIPPLE_SWITCH_COMPLETE (10).
class SVG_TRIPPLE_FOOTSWITCH : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_TRIPPLE_SWITCH_COMPLETE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_TRIPPLE_SWITCH_UP : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_TRIPPLE_SWITCH_DOWN : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 13; the encoders (13 to 16) and the soft pot pair (21, 22) build straight after the
// pedals, ahead of the switch drawings 9 to 12 and 17 to 20.
class SVG_ENCODER_BASE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_ENCODER_BUTTON_UP1 : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_ENCODER_BUTTON_UP2 : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_ENCODER_COMPLETE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_NORD_TRIPPLE_COMPLETE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_NORD_TRIPPLE_BASE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_NORD_TRIPPLE_UP : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_NORD_TRIPPLE_DOWN : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 21, with SVG_SOFT_POT_HL (22) built right after it.
class SVG_SOFT_POT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_SOFT_POT_HL : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 23; it builds with the polarity icons 24 and 25 after SVG_YOUTUBE (58) and before the
// device pictures.
class SVG_AUTO_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_POL_REVERSED : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_POL_STRAIGHT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 26; indices 26 to 41 build in plain index order.
class SVG_MIDI_PORT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_USB_SYM : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_COG : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_COG2 : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_JACK : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_Keyboard : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_ABOUT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_MIDI_MODES : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_GLOBAL : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_WATCH_VIDEO : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_USB_PORT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_SAVE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_DELETE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_LOOP : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_LOAD_PRESET : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_ROUTING : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 42, passed over in the icon run and built near the end, after SVG_DUPLICATE_ICON.
class SVG_RENAME_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_SAVE_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 44, deferred in kBuildOrder until after SVG_ADVANCED (82).
class SVG_DUPLICATE_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_PRESETS_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_FIRMWARE_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_NEWPRESET_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_REFRESH : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_ANALYSE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_POWER_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_AT_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_WAND : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Held twice (53 and 57), so std::get by type cannot name it and get<SVG_PDF_MANUAL>() does not
// compile; both copies are reached by pdfManual() or by index.
class SVG_PDF_MANUAL : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_TRANSPOSE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_MORE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_RESET : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 58, the first class whose member index is one past its place here, because the second
// manual copy comes before it.
class SVG_YOUTUBE : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXIO : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXIOB4_FRONT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXIOB4_BACK : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 62; its buildPaths adds one transparent rectangle from (51.2, 122.6) to (1680.7, 435.4),
// 1629.5 by 312.8, and it builds last among the device pictures 59 to 67.
class SVG_QXIOB4R2 : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXQ : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXQ_FRONT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QX_FRONT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QX_BACK : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXIO_BACK : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 68, deferred like 44 and 42 and built just after them.
class SVG_CLOSE_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXIO_WIRING : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXIOB4_WIRING : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QXQ_WIRING : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_QX_WIRING : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_NOHUB : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Indices 74 to 77 build after the deferred icons, just before SVG_CC_ICON.
class SVG_INFO : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_TIPS : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_NUMBERS : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_TOP_MOST : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 78; 78 to 82 open the last stretch of kBuildOrder.
class SVG_USB_B_PORT : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_FILTER : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_FILTER_UP : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_FILTER_DOWN : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

class SVG_ADVANCED : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};

// Index 83, the last member and the last entry in kBuildOrder.
class SVG_CC_ICON : public KMPathContainer
{
    void buildPaths(CDrawContext* context) override;
};
