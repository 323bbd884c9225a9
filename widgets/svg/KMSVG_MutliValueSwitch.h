#pragma once
// A multi-value switch that shows a drawing of the catalogue for each option instead of its
// name (the pedal polarity, for one): everything else is KMMultiValueSwitch's.
//
// The drawing is fitted into the view, narrowed by the button's size fractions, at
// `iconScale` × 0.8 (1 % more under the pointer, enlarged by the press flash). No background is
// drawn unless the owner sets a `fillColor`. With an own colour (`drawColor`) every layer is
// tinted toward it, the colour blending toward `pressColor` while the press fade is above 0.1
// (then only the first layer takes it), at half alpha while inactive and dimmed while disabled.
// Without one the drawing is drawn in the off colour (the on colour above 0.5) in `colorMode`,
// which with the default colours keeps the drawing's own; dimmed while inactive. The whole face
// is drawn at `drawingAlpha`. A drawing not
// built yet leaves the switch dirty, so it draws again at a later pass.

#include "widgets/KMMultiValueSwitch.h"
#include "widgets/svg/KMSVG_Common.h"

class KMSVG_MutliValueSwitch : public KMMultiValueSwitch, public KMSVG_Common
{
public:
    KMSVG_MutliValueSwitch(const CRect& rect, IControlListener* listener, long tag, float scale,
                           const char* tipTitle, KMTipMan* tipManager);
    KMSVG_MutliValueSwitch(const KMSVG_MutliValueSwitch& other);

    CView* newCopy() const override { return new KMSVG_MutliValueSwitch(*this); }

    // As KMMultiValueSwitch::addOption, with the option's drawing (not owned) and id 0.
    int addOption(const char* name, const char* tipText, KMPathContainer* drawing);
    void drawView(CDrawContext* context, CRect rect) override;

    KMPathContainer* optionDrawings[kMaxOptions] = {};
    // The face's own opacity, under the view's alpha (which dimming a container resets).
    float drawingAlpha = 1;

private:
    void drawFace(CDrawContext* context, CRect rect);
};
