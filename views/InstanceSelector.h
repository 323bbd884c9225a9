#pragma once
// The transformer-instance selector of a message set (tags 'tf1'-'tf3'): which of the device's
// three MIDI message transformers the set feeds, shown as "1st", "2nd" or "3rd" over three dots.
// A click steps 0 -> 1 -> 2 -> 0, makes the value option / 255 and tells the listener, which sends
// the instance; a disabled or hidden selector ignores presses.

#include "kit/ObjectRef.h"
#include "widgets/KMButton.h"

class CFontDesc;

class InstanceSelector : public KMButton
{
public:
    InstanceSelector(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                     KMTipMan* tips = nullptr);
    InstanceSelector(const InstanceSelector& other);
    CView* newCopy() const override { return new InstanceSelector(*this); }

    // Nothing when unchanged; otherwise shows `index` (0-2) and names it in the tooltip. The value
    // is left as it is.
    void setOption(int index);
    int getOption() const { return option; }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void setupFont() override;
    float drawImage(CDrawContext* context) override;

private:
    int option = 0;
    ObjectRef<CFontDesc> font;
};
