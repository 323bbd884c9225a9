#pragma once
// The device selector beside the device picture (tag 'esl').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "device/protocol/ExpDevMem.h"
#include "views/QXContractView.h"

class ExpSelector : public QXContractView
{
public:
    ExpSelector(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("ExpSelector", size, owner, controlTag, uiScale)
    {}
    void setCurrentDevice(int device, bool redraw)
    {
        record("setCurrentDevice", {double(device), double(redraw)});
    }
    void updateDevice(int device, ExpDevMem header)
    {
        record("updateDevice", {double(device), double(header.typeAndColor)});
    }
    void setNumDevices(int count) { record("setNumDevices", {double(count)}); }
};
