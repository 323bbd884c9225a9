#pragma once
// The HID platform singleton over a fresh virtual back end with the family's match lists, put
// back to an empty back end and the initial shared state afterwards.

#include <memory>

#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "platform/hid/VirtualHidBackend.h"

class VirtualPlatform
{
public:
    VirtualPlatform()
    {
        resetSharedState();
        auto owned = std::make_unique<VirtualHidBackend>();
        backend = owned.get();
        HID_Platform::Get()->reset(std::move(owned));
        HID_Platform::Get()->setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
    }
    ~VirtualPlatform()
    {
        HID_Platform::Get()->reset(std::make_unique<VirtualHidBackend>());
        resetSharedState();
    }
    VirtualPlatform(const VirtualPlatform&) = delete;
    VirtualPlatform& operator=(const VirtualPlatform&) = delete;

    // Lists the devices plugged so far, as a rescan does, and counts them as the host does.
    void rescan()
    {
        HID_Platform::Get()->updateConnectedDevices();
        qxuf.numDevices = HID_Platform::Get()->deviceCount.load();
    }

    VirtualHidBackend* backend = nullptr;
};
