#pragma once
// A MIDI monitor event as the device reports it, from its fields (see MIDIEvent).

#include "device/protocol/DeviceRecords.h"

namespace qxtest {

inline MIDIEvent monitorEvent(int kind, int channel = 1, int v1 = 0, int v2 = 0, int route = 0, int flags = 0)
{
    MIDIEvent e;
    e.type = static_cast<std::uint8_t>(kind);
    e.channel = static_cast<std::uint8_t>(channel);
    e.route = static_cast<std::uint8_t>(route);
    e.flags = static_cast<std::uint8_t>(flags);
    e.value1 = static_cast<std::uint16_t>(v1);
    e.value2 = static_cast<std::uint16_t>(v2);
    return e;
}

}  // namespace qxtest
