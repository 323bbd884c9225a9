#pragma once
// The main page's response-curve editor (tag 'curv'): the curve over the recent history of the
// current input, which the editor's idle pass feeds every 20 ms.

#include "views/CubicCurve.h"
#include "views/ScrollingViewExt.h"

class CubicCurveWithWaveform : public CubicCurve, public ScrollingViewExt
{
public:
    CubicCurveWithWaveform(const CRect& size, IControlListener* listener, long controlTag, float uiScale);

    // One sample of the input's position (0..1) with its hold flags; the marker is not drawn.
    void append(float sample, int flags, int marker);
    void setWaveformEnabled(bool on);

    // The history (when enabled) a little inside the panel, then the curve over it.
    void drawView(CDrawContext* context, CRect rect) override;
};
