/*
 * Builds and updates the threshold container's three children. addChildren lays the panel over the
 * whole area, then adds the meter and the range control on one inset rectangle in that order.
 * zeroPointers forgets all three, and setCanSee passes visibility on to whichever ones exist.
 */
#include "widgets/KMVerticleRangeWithMeter.h"

namespace {

constexpr CColor kPanelColour(0, 0, 0, 255);
constexpr CColor kRangeColour(255, 255, 255, 255);
constexpr double kInsetScale = 4;

}  // namespace

// The listener and rangeTag are handed on to the range control, so the owner hears the range's
// changes directly under the container's tag.
KMVerticleRangeWithMeter::KMVerticleRangeWithMeter(const CRect& size, IControlListener* owner,
                                                   long controlTag, float scale, CColor, KMTipMan* tips,
                                                   const char*, const char*, const char*)
    : KMContainer(size, scale, owner, tips), rangeTag(controlTag)
{
    setBackgroundColor(kTransparentCColor);
}

void KMVerticleRangeWithMeter::addChildren()
{
    const auto s = static_cast<float>(effectiveScale);
    const CRect r(0, 0, getWidth(), getHeight());
    panel = new KMInsidePanel(r, s, kPanelColour, static_cast<int>(s), static_cast<int>(r.getWidth()));
    addView(panel);
    // The meter and range are shrunk by 4 × scale, which is 8 px at scale 2.
    const CRect inner = getSmallerPx(r, kInsetScale * s, -1, kAnchorCentre, 0, 0);
    meter = new KMNewMeter(inner);
    addView(meter);
    range = new KMVertRangeControl(inner, listener, rangeTag, s, kRangeColour, tipManager, "Threshold",
                                   "Peek", nullptr);
    addView(range);
}

void KMVerticleRangeWithMeter::zeroPointers()
{
    panel = nullptr;
    meter = nullptr;
    range = nullptr;
}

void KMVerticleRangeWithMeter::setCanSee(bool visible)
{
    if (visible != canSee) {
        canSee = visible;
        setDirty();
        // The null checks let this run before addChildren or after zeroPointers.
        for (KMExt* child :
             {static_cast<KMExt*>(panel), static_cast<KMExt*>(meter), static_cast<KMExt*>(range)}) {
            if (child)
                child->setCanSee(visible);
        }
    }
    // This runs even without a change, so mouse handling always matches the requested visibility.
    setMouseEnabled(visible);
}
