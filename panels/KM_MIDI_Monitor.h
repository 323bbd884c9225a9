#pragma once
// The MIDI monitor page.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "device/protocol/DeviceRecords.h"
#include "views/QXContractView.h"

class KM_MIDI_Monitor : public QXContractView
{
public:
    KM_MIDI_Monitor(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("KM_MIDI_Monitor", size, owner, controlTag, uiScale)
    {}
    void addEvent(int status, int data1, int data2)
    {
        record("addEvent", {double(status), double(data1), double(data2)});
    }
    void addEvent(const MIDIEvent& event)
    {
        record("addEvent", {double(event.type), double(event.channel), double(std::uint16_t(event.value1))});
    }
};
