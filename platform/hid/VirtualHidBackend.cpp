/*
 * Keeps the plugged virtual devices and two queues under one mutex: pending arrivals, each waiting
 * on its own due test, and devices leaving with an optional replacement. Each enumerate first
 * plugs the pending devices that are due and only then takes out the leaving ones, so a replug
 * spans two listings: the device is gone at one and its replacement is listed at the next.
 * Plugging gives a device a fresh "virtual:N" path, which open looks up, and open hands out a
 * handle that shares the device.
 */
#include "platform/hid/VirtualHidBackend.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace {

// What the host holds after opening a virtual device: a share of the device, so the
// device outlives its leaving while a read or write on it is still under way.
class VirtualHidHandle : public HidDevice
{
public:
    // The handle owns a share of the device, so erasing it from devices_ does not destroy it;
    // after disconnect its reads and writes return -1 because the device's connected_ is false.
    explicit VirtualHidHandle(std::shared_ptr<VirtualHidDevice> device) : device_(std::move(device)) {}

    int read(uint8_t* buffer, int len, int timeoutMs) override
    {
        return device_->read(buffer, len, timeoutMs);
    }
    int write(const uint8_t* report, int len) override { return device_->write(report, len); }

private:
    std::shared_ptr<VirtualHidDevice> device_;
};

constexpr uint16_t kDefaultProductID = 0x0486;
constexpr uint16_t kDefaultUsage = 0x200;

// Shared by every back end; setDeviceFactory stores it and plugFromDescription loads it once per
// list item.
std::atomic<VirtualHidBackend::DeviceFactory> deviceFactory{nullptr};

}  // namespace

std::vector<HidDeviceInfo> VirtualHidBackend::enumerate(uint16_t vendorID)
{
    std::lock_guard lock(mutex_);
    // This order matters: leaveDue may queue a replacement in pending_, and arriveDue has already
    // run, so it is not plugged during this call.
    arriveDue();
    leaveDue();
    std::vector<HidDeviceInfo> infos;
    // A vendorID of 0 lists every device.
    for (const auto& device : devices_)
        if (vendorID == 0 || device->info().vendorID == vendorID)
            infos.push_back(device->info());
    return infos;
}

std::unique_ptr<HidDevice> VirtualHidBackend::open(const HidDeviceInfo& info)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(devices_.begin(), devices_.end(),
                                    [&info](const auto& device) { return device->info().path == info.path; });
    // A path that is no longer listed, such as that of a device that left, gives null, as does a
    // device whose opens() is false.
    if (found == devices_.end() || !(*found)->opens())
        return nullptr;
    return std::make_unique<VirtualHidHandle>(*found);
}

std::shared_ptr<VirtualHidDevice> VirtualHidBackend::plug(uint16_t productID, uint16_t usage, uint16_t page,
                                                          uint16_t vendorID)
{
    auto device = std::make_shared<VirtualHidDevice>(productID, usage, page, vendorID);
    plug(device);
    return device;
}

void VirtualHidBackend::plug(const std::shared_ptr<VirtualHidDevice>& device)
{
    std::lock_guard lock(mutex_);
    plugLocked(device);
}

void VirtualHidBackend::plugWhen(const std::shared_ptr<VirtualHidDevice>& device, std::function<bool()> due)
{
    std::lock_guard lock(mutex_);
    pending_.push_back({device, std::move(due)});
}

void VirtualHidBackend::arriveDue()
{
    // erase returns the next element, so the loop neither skips an entry nor advances past the
    // end.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->due()) {
            ++it;
            continue;
        }
        plugLocked(it->device);
        it = pending_.erase(it);
    }
}

void VirtualHidBackend::leaveDue()
{
    for (const Leaving& leaving : leaving_) {
        std::erase(devices_, leaving.device);
        // The device is taken off the list before it is disconnected; handles still open keep it
        // alive and fail from then on.
        leaving.device->disconnect();
        // Due at once, so it arrives at the next listing, not at this one.
        if (auto back = leaving.replacement())
            pending_.push_back({std::move(back), [] { return true; }});
    }
    leaving_.clear();
}

void VirtualHidBackend::plugLocked(const std::shared_ptr<VirtualHidDevice>& device)
{
    // The serial grows with each plug, so a device plugged twice gets a new path: first
    // "virtual:0", then "virtual:1", and a host holding the old path cannot open it. The back
    // end's lock is taken before the device's.
    device->info_.path = "virtual:" + std::to_string(nextSerial_++);
    {
        std::lock_guard deviceLock(device->mutex_);
        device->connected_ = true;
    }
    devices_.push_back(device);
}

void VirtualHidBackend::unplug(const std::shared_ptr<VirtualHidDevice>& device)
{
    {
        // It comes off all three lists, so neither a pending arrival nor a queued replug brings it
        // back; disconnect runs after the back end's lock is released.
        std::lock_guard lock(mutex_);
        std::erase(devices_, device);
        std::erase_if(pending_, [&device](const Pending& p) { return p.device == device; });
        std::erase_if(leaving_, [&device](const Leaving& l) { return l.device == device; });
    }
    device->disconnect();
}

void VirtualHidBackend::replug(const std::shared_ptr<VirtualHidDevice>& device,
                               std::function<std::shared_ptr<VirtualHidDevice>()> replacement)
{
    std::lock_guard lock(mutex_);
    // A device still waiting in pending_ is not in devices_, so replugging it queues nothing.
    const bool plugged = std::find(devices_.begin(), devices_.end(), device) != devices_.end();
    const bool leaving = std::any_of(leaving_.begin(), leaving_.end(),
                                     [&device](const Leaving& l) { return l.device == device; });
    if (plugged && !leaving)
        leaving_.push_back({device, std::move(replacement)});
}

void VirtualHidBackend::plugFromList(std::string_view list)
{
    // Empty items are skipped: "A,,B" plugs two devices, and "A," plugs one.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        if (!item.empty())
            plugFromDescription(item);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
}

std::vector<std::shared_ptr<VirtualHidDevice>> VirtualHidBackend::devices() const
{
    std::lock_guard lock(mutex_);
    return devices_;
}

void VirtualHidBackend::setDeviceFactory(DeviceFactory factory)
{
    deviceFactory = factory;
}

std::shared_ptr<VirtualHidDevice> VirtualHidBackend::plugFromDescription(std::string_view item)
{
    // The factory is copied once, so a factory installed while this runs does not affect this
    // item.
    const DeviceFactory factory = deviceFactory;
    if (!factory)
        return plug(kDefaultProductID, kDefaultUsage);
    auto device = factory(*this, item);
    if (!device) {
        std::fprintf(stderr, "QX_VIRTUAL_DEVICES: no device \"%.*s\"\n", static_cast<int>(item.size()),
                     item.data());
        return nullptr;
    }
    plug(device);
    return device;
}
