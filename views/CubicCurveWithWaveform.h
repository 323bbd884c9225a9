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
    void setValue(float min, float c1x, float c1y, float c2x, float c2y, float max)
    {
        record("setValue", {min, c1x, c1y, c2x, c2y, max});
        minimum = min;
        first = {c1x, c1y};
        second = {c2x, c2y};
        maximum = max;
    }
    void setCurveOn(bool on)
    {
        record("setCurveOn", {double(on)});
        curveOn = on;
    }
    void setMin(float v) { record("setMin", {v}); }
    void setMax(float v) { record("setMax", {v}); }
    void setShowCurve(bool show) { record("setShowCurve", {double(show)}); }
    void setWaveformEnabled(bool on) { record("setWaveformEnabled", {double(on)}); }
    void append(float v, int alpha, int mark) { record("append", {v, double(alpha), double(mark)}); }
    CColor panelColour{253, 253, 242, 255};

    // The curve as the user shaped it; the editor sends what the reported edit code names.
    struct Point
    {
        float x;
        float y;
    };
    float minimum = 0;
    float maximum = 1;
    Point first{0.3f, 0.3f};
    Point second{0.7f, 0.7f};
    bool curveOn = false;
};
