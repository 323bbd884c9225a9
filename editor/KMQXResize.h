#pragma once
// Plug-in builds: the resize corner (tag 'SCL'). While the pointer is over it, it shows an orange
// wedge in the corner; a release after the window changed size asks for one full redraw.

#include "widgets/KMResizer.h"

class KMQXResize : public KMResizer
{
public:
    using KMResizer::KMResizer;

    CView* newCopy() const override { return new KMQXResize(*this); }
    float drawImage(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

private:
    CRect sizeAtPress;
};
