#pragma once
// The switch-type button of a switch input (tags 'mom1'-'mom3'): latching (value 0) or momentary
// (value 1), shown as a tilted lever or a push button on a grey body. A click toggles it and tells
// the listener; the editor sends the mode. A disabled button ignores presses and shows no symbol.
//
// The toolkit button's timed effects (press flash, hover fade, the tooltip's hide) run here as on
// every other button.

#include "widgets/KMButton.h"

class InputType : public KMButton
{
public:
    // `symbolSize`: the symbol's width in unscaled pixels.
    InputType(const CRect& size, IControlListener* owner, long controlTag, float symbolSize, float uiScale,
              KMTipMan* tips = nullptr);
    CView* newCopy() const override { return new InputType(*this); }

    // Writes the value as it stands, without the toolkit's bookkeeping: the device's mode.
    void setValue(float newValue) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

    float symbolSize;
    // 1: the hover-button frame; 0: a basic panel.
    int frameStyle = 1;
    bool gloss = false;

private:
    void drawSymbol(CDrawContext* context) const;
};
