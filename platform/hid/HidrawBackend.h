#pragma once
// HID through the Linux hidraw interface. Devices are listed from sysfs: vendor and product
// from the HID id in the device's uevent, usage page and usage from its report descriptor,
// neither of which needs the device to be opened. Reads wait with poll(); writes put the
// report ID 0 before the report. Removal shows as a failed read.
//
// A device that cannot be opened (mostly a missing udev rule) is not listed; the reason
// goes to standard error once per device node.

#include <mutex>
#include <set>
#include <string>

#include "platform/hid/HidBackend.h"

class HidrawBackend : public HidBackend
{
public:
    // sysfsRoot and devRoot are "/sys" and "/dev" except in tests.
    HidrawBackend(std::string sysfsRoot, std::string devRoot);

    std::vector<HidDeviceInfo> enumerate(uint16_t vendorID) override;
    std::unique_ptr<HidDevice> open(const HidDeviceInfo& info) override;

private:
    std::string sysfsRoot_;
    std::string devRoot_;
    std::mutex mutex_;
    std::set<std::string> reportedFailures_;
};
