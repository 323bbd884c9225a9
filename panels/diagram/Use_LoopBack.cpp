/*
 * Draws the loop artwork centred in the button, 80 % of its width, in white: at full alpha when on
 * and half alpha when off. With no artwork set it draws nothing.
 */
#include "panels/diagram/Use_LoopBack.h"

#include "artwork/drawings/SVGPathView.h"

namespace {

constexpr double kLoopShare = 0.8;
constexpr CColor kWhite{255, 255, 255, 255};

}  // namespace

Use_LoopBack::Use_LoopBack(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                           KMTipMan* tips)
    : KMButton(rect, listener, controlTag, nullptr, "Loop USB MIDI", scale, tips)
{
    // With the latched overlay off, only the alpha of the drawing shows whether the switch is on.
    setDrawLatchedOverlay(false);
}

float Use_LoopBack::drawImage(CDrawContext* context)
{
    if (!artwork)
        return 0;
    const CRect whole = getViewSize();
    const CRect square = makeRectOnSize(whole, kLoopShare * whole.getWidth(), -1, kAnchorCentre);
    // When the draw call reports false, the view is marked dirty so that it is drawn again later.
    if (!artwork->get<SVG_LOOP>().draw(context, square, KMPathContainer::kAlignCentre,
                                       alpha(kWhite, isOn() ? 1.0 : 0.5), false, KMPathContainer::kOneColour))
        setDirty(true);
    return 0;
}
