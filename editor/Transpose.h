#pragma once
// The transpose instruction overlay (tag 'TRAN'): the window darkened, with a one-octave keyboard
// that shows which key transposes by how much. The editor opens and closes it through its idle
// pass; a click on it only tells the listener, which closes it the same way.

#include "widgets/KMControl.h"

class SVGPathView;

class Transpose : public KMControl
{
public:
    Transpose(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
              SVGPathView* drawings = nullptr);

    CView* newCopy() const override { return new Transpose(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

private:
    SVGPathView* artwork;
};
