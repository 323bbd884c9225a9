#pragma once
// The gesture switches of the curve area (tag 'GSTR').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class GestureSwitches : public QXContractView
{
public:
    GestureSwitches(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("GestureSwitches", size, owner, controlTag, uiScale)
    {}
    // 0 off, 1 soft, 2 hard.
    int setVelocity(float v)
    {
        record("setVelocity", {v});
        return 0;
    }
};
