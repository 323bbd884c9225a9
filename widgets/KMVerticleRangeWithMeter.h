#pragma once
// The hi-hat threshold: a black inset panel, a peak bar (KMNewMeter) and a vertical two-handle
// range (KMVertRangeControl) stacked in one rectangle, so that the incoming level shows against
// the lower and upper threshold the user drags.
//
// The children are built anew whenever the container is resized: the handles then start again at
// 0.25 and 0.75 until the owner sets them, and the bar image is rebuilt at the new size. The owner
// reaches the children directly: it sets the handles on `range` and passes levels to `meter`.

#include "widgets/KMContainer.h"
#include "widgets/KMNewMeter.h"
#include "widgets/KMPanel.h"
#include "widgets/KMVertRangeControl.h"

class KMVerticleRangeWithMeter : public KMContainer
{
public:
    // The colour and the three texts are accepted for old callers and not used.
    KMVerticleRangeWithMeter(const CRect& size, IControlListener* listener, long tag, float scale,
                             CColor colour, KMTipMan* tips, const char* text1, const char* text2,
                             const char* text3);
    KMVerticleRangeWithMeter(const KMVerticleRangeWithMeter&) = delete;

    void addChildren() override;
    void zeroPointers() override;
    // Passes a change on to the three children; always sets whether the container takes the mouse.
    void setCanSee(bool visible) override;

    KMInsidePanel* panel = nullptr;
    KMNewMeter* meter = nullptr;
    KMVertRangeControl* range = nullptr;

private:
    long rangeTag;
};
