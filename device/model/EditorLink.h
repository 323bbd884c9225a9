#pragma once
// What the device layer asks of the editor window: the report drain hands it every report that snapshot
// capture and the firmware-issue check did not take.

#include "device/protocol/KM_HID_Packet.h"

class PresetManagerLink;

class EditorLink
{
public:
    virtual ~EditorLink() = default;

    // One device report of the open device with index `device`. The editor ignores it unless it is open and
    // ready and no firmware update runs.
    virtual void processBuf(int device, packetBuf report) = 0;

    // The snapshot manager page while it is shown, else null.
    virtual PresetManagerLink* presetManager() = 0;
};
