#pragma once
// The output resolution of one input: a click steps Low → Norm → High → Max → Low, the value is
// state / 255 and the tooltip says how many values a second the state sends. Built on the
// multi-value switch, whose click, name and dots it shares.

#include "widgets/KMMultiValueSwitch.h"

class ResolutionSelector : public KMMultiValueSwitch
{
public:
    static constexpr int kStates = 4;

    ResolutionSelector(const CRect& rect, IControlListener* listener, long tag, float scale,
                       KMTipMan* tipManager);

    CView* newCopy() const override { return new ResolutionSelector(*this); }

    // Shows a state (0-3) without telling the listener; a state outside 0-3 is ignored.
    void setResolution(int state);
    int getResolution() const { return selected; }
};
