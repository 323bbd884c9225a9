#pragma once
// In-process HID devices: a test makes devices of any product and usage arrive and leave;
// the HID manager lists and opens them as it would real ones. A device that left fails
// every read and write from then on, as an unplugged one does.

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/hid/HidBackend.h"
#include "platform/hid/VirtualHidDevice.h"

class VirtualHidBackend : public HidBackend
{
public:
    std::vector<HidDeviceInfo> enumerate(uint16_t vendorID) override;
    std::unique_ptr<HidDevice> open(const HidDeviceInfo& info) override;

    // A new device arrives; the next rescan sees it.
    std::shared_ptr<VirtualHidDevice> plug(uint16_t productID, uint16_t usage,
                                           uint16_t page = VirtualHidDevice::kUsagePage,
                                           uint16_t vendorID = VirtualHidDevice::kVendorID);
    void plug(const std::shared_ptr<VirtualHidDevice>& device);
    // The device arrives at the first listing at which due() holds (called under the
    // back end's lock: it must not call back into the back end).
    void plugWhen(const std::shared_ptr<VirtualHidDevice>& device, std::function<bool()> due);
    // The device leaves: it is no longer listed and its open handles fail.
    void unplug(const std::shared_ptr<VirtualHidDevice>& device);
    // The device leaves at the next listing, as if unplugged, and the device `replacement` makes
    // then arrives at the listing after it, as if plugged in again; nothing when the device is
    // not plugged in or already leaving. `replacement` runs under the back end's lock.
    void replug(const std::shared_ptr<VirtualHidDevice>& device,
                std::function<std::shared_ptr<VirtualHidDevice>()> replacement);

    // One device per comma-separated item of a QX_VIRTUAL_DEVICES list.
    void plugFromList(std::string_view list);

    // Makes the device that one list item describes (a model and a colour, as "QXIO:RED"), or
    // null for an item it does not know; the back end plugs it. The layer that knows the device
    // protocol installs it before the HID platform is first used; without one every item is a
    // plain device.
    using DeviceFactory = std::shared_ptr<VirtualHidDevice> (*)(VirtualHidBackend& backend,
                                                                std::string_view item);
    static void setDeviceFactory(DeviceFactory factory);

    std::vector<std::shared_ptr<VirtualHidDevice>> devices() const;

private:
    std::shared_ptr<VirtualHidDevice> plugFromDescription(std::string_view item);

    struct Pending
    {
        std::shared_ptr<VirtualHidDevice> device;
        std::function<bool()> due;
    };
    struct Leaving
    {
        std::shared_ptr<VirtualHidDevice> device;
        std::function<std::shared_ptr<VirtualHidDevice>()> replacement;
    };
    // The mutex is held.
    void plugLocked(const std::shared_ptr<VirtualHidDevice>& device);
    void arriveDue();
    void leaveDue();

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<VirtualHidDevice>> devices_;
    std::vector<Pending> pending_;
    std::vector<Leaving> leaving_;
    unsigned nextSerial_ = 0;
};
