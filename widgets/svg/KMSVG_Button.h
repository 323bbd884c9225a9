#pragma once
// A button whose face is a drawing of the catalogue: the page-bar and panel icon buttons, and the
// base of the tile selector's button.
//
// Face. The drawing is fitted into the view (shaped to its own aspect first with fit mode 4),
// narrowed by the button's size fractions and drawn at `iconScale` × 0.8 of that box, 1 % of the
// box larger under the pointer; the press flash enlarges it by up to 1/20 of the icon scale (1/80
// for a latch button that is off). With a `fillColor` the whole view is washed in it, stronger
// when active and when on.
//
// Colours, first match wins:
//  - a recolour colour: the drawing in that colour and `colorMode`, dimmed while inactive;
//  - an own colour (`drawColor`): off, every layer tinted toward it (half alpha while inactive);
//    on, the first layer in it; while the press fade is above 0.1 the colour blends toward
//    `pressColor` and only the first layer takes it; disabled, the drawing is dimmed more;
//  - otherwise the on or off colour (blending toward `pressColor` while the fade is above 0.1)
//    in `colorMode`, dimmed while inactive; with the default colours the drawing keeps its own.
// With a `tileLayer` only the layers of that id are drawn, in their own colours (or the own
// colour). drawSticker() is then drawn on top. The whole face is drawn at `drawingAlpha`.
//
// A drawing that the catalogue has not built yet draws nothing; the button stays dirty and draws
// again at a later pass, by when it is built.

#include "widgets/KMButton.h"
#include "widgets/svg/KMSVG_Common.h"

class KMSVG_Button : public KMButton, public KMSVG_Common
{
public:
    KMSVG_Button(const CRect& rect, IControlListener* listener, long tag, KMPathContainer* drawing,
                 CColor color, float scale, KMTipMan* tipManager, const char* tipTitle, const char* tipOnText,
                 const char* tipOffText, float iconScale);
    KMSVG_Button(const KMSVG_Button& other);
    // Forgets the drawing; the catalogue keeps it.
    ~KMSVG_Button() override;

    CView* newCopy() const override { return new KMSVG_Button(*this); }
    // Narrows `rect` (the view's or the cache's rectangle) to the face and draws it.
    void drawView(CDrawContext* context, CRect rect) override;
    // Drawn over the face; empty here.
    virtual void drawSticker(CDrawContext*) {}

    // When not empty, only this layer of the drawing is drawn, in its own colours.
    char tileLayer[kLayerIdSize] = {};
    // The face's own opacity, under the view's alpha (which dimming a container resets).
    float drawingAlpha = 1;

protected:
    // The box the drawing is drawn into, from the box it may fill.
    CRect faceRect(CDrawContext* context, CRect rect) const;
    // The press enlargement's divisor.
    double pressDivisor() const;

private:
    void drawFace(CDrawContext* context, CRect rect);
};
