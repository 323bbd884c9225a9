/*
 * Keeps the device list in step with the back end by polling. rawhid_count rescans through
 * syncWithBackend, and updateConnectedDevices turns a change in the count into a notice. In
 * firmware mode, a rise in the count marks the device's return after a reboot, not an arrival. The
 * first rawhid_open stores the match criteria and sets managerOpened_; after that it only counts.
 * reset stops the thread before replacing the list, back end and callbacks.
 */
#include "device/link/HID_Platform.h"

#include "device/model/QX_Device_Properties.h"

#include <algorithm>
#include <cstdio>

#include "device/settings/KM_Log.h"

HID_Platform* HID_Platform::Get()
{
    // A function-local static: built on the first call and destroyed at exit, when the destructor
    // stops the HID thread.
    static HID_Platform instance(HidBackend::fromEnvironment());
    return &instance;
}

namespace {

// A device left out goes in the log and on standard error.
void logNotices(HidBackend* backend)
{
    if (!backend)
        return;
    backend->setNoticeSink([](const std::string& line) {
        KM_Log::Get()->i_writeToLog(line.c_str());
        std::fprintf(stderr, "%s\n", line.c_str());
    });
}

}  // namespace

HID_Platform::HID_Platform(std::unique_ptr<HidBackend> backend) : backend_(std::move(backend))
{
    logNotices(backend_.get());
}

HID_Platform::~HID_Platform()
{
    stopHIDThread();
}

void HID_Platform::updateConnectedDevices()
{
    const HID_DeviceList::MatchLists lists = devices_.matchLists();
    const int n = rawhid_count(kVendorID, lists.productIDs, lists.productIDCount, lists.usagePage,
                               lists.usages, lists.usageCount);
    // Only the count is compared, so one device swapped for another between two scans goes
    // unreported.
    if (n == deviceCount)
        return;
    // rawhid_count has already opened the manager, so this only returns the listed count again.
    const int m = rawhid_open(4, kVendorID, lists.productIDs, lists.productIDCount, lists.usagePage,
                              lists.usages, lists.usageCount);
    const int old = deviceCount;
    deviceCount = m;
    if (m <= old) {
        if (!firmwareMode)
            notify(NotifyDeviceRemoved);
        return;
    }
    if (!firmwareMode) {
        notify(NotifyDeviceAdded);
        return;
    }
    // Example: the engine awaits usage 0x201 and device 0 comes back with it. deviceCount becomes
    // 0 and awaitedUsage 0, so the next scan sees a rise again, leaves firmware mode and sends
    // NotifyDeviceBack.
    if (const uint16_t awaited = awaitedUsage) {
        if (devices_.identity(0).usage == awaited) {
            deviceCount = 0;
            notify(NotifyAwaitedUsageBack);
        }
        awaitedUsage = 0;
        return;
    }
    firmwareMode = false;
    notify(NotifyDeviceBack);
}

void HID_Platform::hid_delay(int ms)
{
    // The clock is read atomically, so a setClock on another thread takes effect at the next
    // pause.
    if (ms > 0)
        clock_.load()->sleepMs(static_cast<std::uint64_t>(ms));
}

void HID_Platform::rawhid_close(int num)
{
    // A bad index logs nothing.
    if (!devices_.dropAt(num))
        return;
    if (firmwareMode) {
        KM_Log::Get()->i_writeToLog("Drop_hid...");
        KM_Log::Get()->i_writeToLog("Closing QX device");
    }
}

int HID_Platform::rawhid_recv(int num, void* buf, int len, int timeout)
{
    if (len <= 0)
        return 0;
    // The local shared_ptr keeps the device alive through the read even if another thread drops
    // its node meanwhile.
    const std::shared_ptr<HidDevice> device = devices_.device(num);
    if (!device)
        return -1;
    return device->read(static_cast<uint8_t*>(buf), len, timeout);
}

int HID_Platform::rawhid_send(int num, void* buf, int len, int)
{
    const std::shared_ptr<HidDevice> device = devices_.device(num);
    if (!device)
        return -1;
    // A short write counts as a failure, the same as no device.
    return device->write(static_cast<const uint8_t*>(buf), len) == len ? len : -1;
}

void HID_Platform::hid_close(hid_struct* node)
{
    devices_.closeDevice(node);
}

int HID_Platform::rawhid_open(int max, int vendor, const int* pids, int pidCount, int page, const int* usages,
                              int usageCount)
{
    if (managerOpened_)
        return listedDevices();
    if (listedDevices() > 0)
        free_all_hid();
    std::printf("rawhid_open, max=%d\n", max);
    if (max <= 0 || !backend_)
        return 0;
    criteria_.vendor = vendor;
    // A null array gives an empty vector, and a negative count is clamped to 0.
    criteria_.productIDs.assign(pids, pids ? pids + std::max(pidCount, 0) : pids);
    criteria_.usagePage = page;
    criteria_.usages.assign(usages, usages ? usages + std::max(usageCount, 0) : usages);
    syncWithBackend();
    managerOpened_ = true;
    return listedDevices();
}

int HID_Platform::rawhid_count(int vendor, const int* pids, int pidCount, int page, const int* usages,
                               int usageCount)
{
    if (!managerOpened_)
        return rawhid_open(4, vendor, pids, pidCount, page, usages, usageCount);
    syncWithBackend();
    return listedDevices();
}

void HID_Platform::startHIDThread()
{
    // A joinable thread that was not asked to stop is still running, so a second start does
    // nothing.
    if (thread_.joinable()) {
        // A thread asked to stop is leaving its loop; anything else is still running.
        if (!stopRequested)
            return;
        thread_.join();
    }
    stopRequested = false;
    thread_ = std::thread([this] { runLoop(); });
}

void HID_Platform::stopHIDThread()
{
    // The flag is set before the join, and the join waits until runLoop returns.
    stopRequested = true;
    if (thread_.joinable())
        thread_.join();
}

std::vector<HidDeviceInfo> HID_Platform::halfKayCandidates()
{
    return devices_.bootloaders();
}

void HID_Platform::reset(std::unique_ptr<HidBackend> backend)
{
    stopHIDThread();
    free_all_hid();
    devices_.forgetBootloaders();
    halfKayDevice_.reset();
    backend_ = std::move(backend);
    logNotices(backend_.get());
    managerOpened_ = false;
    criteria_ = Criteria{};
    setMatchLists(0, nullptr, 0, nullptr, 0);
    deviceCount = 0;
    firmwareMode = false;
    awaitedUsage = 0;
    clock_ = &steadyClock_;
    stopRequested = false;
    threadFinished = true;
    autoScan = false;
    notifyCallback = nullptr;
    packetHandler = nullptr;
    droppedPackets = 0;
    KM_HID_Packet drained;
    // Runs after the thread has stopped, so this loop is the ring's only consumer; it pops until
    // the ring is empty.
    while (packetFifo.pop(drained)) {}
}

bool HID_Platform::Criteria::matches(const HidDeviceInfo& info) const
{
    // Criteria with nothing set, as after reset, match any device.
    if (vendor == 0 && productIDs.empty() && usagePage == 0 && usages.empty())
        return true;
    if (vendor != 0 && info.vendorID != vendor)
        return false;
    // Example: products {A, B}, usages {0x201}, page P. Product A matches whatever its usage, B
    // needs page P and usage 0x201, and an empty list matches nothing.
    if (productIDs.empty())
        return false;
    // The first product matches on its own; the others only with the page and a usage.
    if (info.productID == productIDs.front())
        return true;
    const bool product =
        std::find(productIDs.begin() + 1, productIDs.end(), info.productID) != productIDs.end();
    const bool usage = std::find(usages.begin(), usages.end(), info.usage) != usages.end();
    return product && usage && info.usagePage == usagePage;
}

void HID_Platform::syncWithBackend()
{
    const std::vector<HidDeviceInfo> present = backend_->enumerate(static_cast<uint16_t>(criteria_.vendor));
    const auto isPresent = [&present](const std::string& path) {
        return std::any_of(present.begin(), present.end(),
                           [&path](const HidDeviceInfo& info) { return info.path == path; });
    };
    // Devices that vanished are marked before new ones are opened, so a path that is gone cannot
    // block a new device.
    devices_.markAbsent(isPresent);
    for (const HidDeviceInfo& info : present) {
        if (!criteria_.matches(info))
            continue;
        // A bootloader is never opened as a device; outside firmware mode it is ignored.
        if (info.productID == kBootloaderProductID) {
            if (firmwareMode)
                devices_.addBootloader(info);
            continue;
        }
        // A path already listed is skipped, so an open device is not opened twice.
        if (devices_.listed(info.path))
            continue;
        std::shared_ptr<HidDevice> device = backend_->open(info);
        if (!device)
            continue;
        devices_.add(hid_struct{std::move(device), 1, info.productID, info.vendorID, info.usage, info.path});
    }
}

int HID_Platform::getDeviceSlot(int n)
{
    const DeviceIdentity id = getIdentity(n);
    // getIdentity gives zeros for a missing or closed device, and deviceSlot receives the type and
    // colour that deviceProps maps from them.
    return deviceSlot(deviceProps.getTypeFromUsage(id.usage), deviceProps.getColorFromPID(id.productID));
}
