#pragma once
// The input meter beside the curve editor.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class VertInd : public QXContractView
{
public:
    VertInd(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("VertInd", size, owner, controlTag, uiScale)
    {}
    void setLevel(float v)
    {
        record("setLevel", {v});
        level = v;
    }
    void setThreshold(float threshold) { record("setThreshold", {threshold}); }
    void setHihatMode(bool on) { record("setHihatMode", {double(on)}); }
    CColor levelColour{255, 0, 0, 255};
    CColor backColour{0, 0, 0, 255};
    float level = 0;
};
