#pragma once
// The MIDI activity strip of the device area (tag 'devs'): four lights and the "Open MIDI Monitor" button.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class MIDIActivity : public QXContractView
{
public:
    MIDIActivity(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("MIDIActivity", size, owner, controlTag, uiScale)
    {}
    enum Colour { Red, Green, LightGrey };
    // Light 1-4 from the left.
    void flash(int light, Colour colour) { record("flash", {double(light), double(colour)}); }
    // The "Open MIDI Monitor" button ('mm'), on while the monitor page is open.
    void setMonitorButton(float v)
    {
        record("setMonitorButton", {v});
        monitorButton = v;
    }
    float monitorButton = 0;
};
