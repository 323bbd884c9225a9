#pragma once
// The response-curve editor with its waveform history (tag 'curv').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class CubicCurveWithWaveform : public QXContractView
{
public:
    CubicCurveWithWaveform(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("CubicCurveWithWaveform", size, owner, controlTag, uiScale)
    {}
    void setValue(float min, float p1, float p2, float p3, float p4, float max)
    {
        record("setValue", {min, p1, p2, p3, p4, max});
    }
    void setCurveOn(bool on) { record("setCurveOn", {double(on)}); }
    void setMin(float v) { record("setMin", {v}); }
    void setMax(float v) { record("setMax", {v}); }
    void setShowCurve(bool show) { record("setShowCurve", {double(show)}); }
    void setWaveformEnabled(bool on) { record("setWaveformEnabled", {double(on)}); }
    void append(float v, int alpha, int mark) { record("append", {v, double(alpha), double(mark)}); }
    CColor panelColour{253, 253, 242, 255};
};
