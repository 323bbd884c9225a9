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
    // What the last report to the listener was: 0 threshold changed, 1 or 2 that switch clicked.
    int lastEvent = 0;
    // Set b toggles: the switches then show their latched states.
    bool showSwitchStates = false;
    bool switch1On = false;
    bool switch2On = false;
};
