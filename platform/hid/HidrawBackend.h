#pragma once
// HID through the Linux hidraw interface. Devices are listed from sysfs: vendor and product
// from the HID id in the device's uevent, usage page and usage from its report descriptor,
// neither of which needs the device to be opened. Reads wait with poll(); writes put the
// report ID 0 before the report. Removal shows as a failed read.
//
// One process drives a device: an open device holds an advisory exclusive lock (flock) on its
// node until it is closed. A device that cannot be opened (mostly a missing udev rule), or whose
// node another process holds locked, is not listed; the reason goes to the notice sink once per
// device node until the node opens again.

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
    // Once per node until it opens.
    void reportOnce(const std::string& path, const std::string& line);

    std::string sysfsRoot_;
    std::string devRoot_;
    std::mutex mutex_;
    std::set<std::string> reportedFailures_;
};
