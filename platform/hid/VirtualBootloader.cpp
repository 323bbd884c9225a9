/*
 * Simulates a device's bootloader on the virtual back end. watch wraps a device's responder in a
 * Relay, and a reboot command from that device unplugs it and plugs a loader device once the clock
 * reaches a delay. Blocks sent to the loader are checked and copied into an image prefilled with
 * 0xFF. A report starting with three 0xFF bytes replaces the loader with the device again, using
 * the product ID found in the image. Setters inject faults; a mutex guards the state, and calls
 * into the back end happen outside it.
 */
#include "platform/hid/VirtualBootloader.h"

#include <algorithm>

namespace {

constexpr int kLongHeader = 64;
constexpr int kShortHeader = 2;
constexpr std::size_t kReportSize = 64;

ITimerClock& systemClock()
{
    static SteadyTimerClock clock;
    return clock;
}

// The product ID that a firmware image gives the device in its USB device descriptor (18 bytes:
// length, type 1, ..., vendor at 8, product at 10), or `otherwise` when it names none for `vendorID`.
uint16_t productIDInImage(const std::vector<uint8_t>& image, uint16_t vendorID, uint16_t otherwise)
{
    constexpr std::size_t kDescriptorLength = 18;
    for (std::size_t at = 0; at + kDescriptorLength <= image.size(); ++at) {
        const uint8_t* d = &image[at];
        if (d[0] == kDescriptorLength && d[1] == 1 && (d[8] | d[9] << 8) == vendorID)
            return static_cast<uint16_t>(d[10] | d[11] << 8);
    }
    return otherwise;
}

}  // namespace

// The responder of a watched device or of the loader: keeps the bootloader alive for as long
// as one of its devices is, and leads on to the device's own responder.
class VirtualBootloader::Relay : public VirtualHidDevice::Responder
{
public:
    Relay(std::shared_ptr<VirtualBootloader> target, std::shared_ptr<VirtualHidDevice::Responder> inner)
        : target_(std::move(target)), inner_(std::move(inner))
    {}

    bool acceptOutputReport(VirtualHidDevice& device, const Report& report) override
    {
        return target_->acceptOutputReport(device, report);
    }
    void onOutputReport(VirtualHidDevice& device, const Report& report) override
    {
        target_->onOutputReport(device, report);
    }
    std::shared_ptr<VirtualHidDevice::Responder> next() const override { return inner_; }

private:
    std::shared_ptr<VirtualBootloader> target_;
    std::shared_ptr<VirtualHidDevice::Responder> inner_;
};

// A null clock means the process-wide steady clock; a negative code size gives an empty image.
VirtualBootloader::VirtualBootloader(VirtualHidBackend& backend, int codeSize, int blockSize,
                                     ITimerClock* clock)
    : backend_(backend),
      codeSize_(codeSize),
      blockSize_(blockSize),
      clock_(clock ? clock : &systemClock()),
      image_(static_cast<std::size_t>(std::max(codeSize, 0)), 0xFF)
{}

void VirtualBootloader::watch(const std::shared_ptr<VirtualHidDevice>& device,
                              std::shared_ptr<VirtualHidDevice::Responder> inner)
{
    {
        std::lock_guard lock(mutex_);
        // Stores the device's info at watch time so it can be restored after a reboot; the device
        // itself is held weakly.
        watched_.push_back({device, inner, device->info()});
    }
    // The relay replaces the device's responder; the original goes on as the relay's next and
    // receives reports through onDeviceReport.
    device->setResponder(std::make_shared<Relay>(shared_from_this(), std::move(inner)));
}

void VirtualBootloader::rebootFrom(const std::shared_ptr<VirtualHidDevice>& device)
{
    std::shared_ptr<VirtualHidDevice> loader;
    std::uint64_t due = 0;
    {
        std::lock_guard lock(mutex_);
        // The watched entry moves to rebooting_, so later reports from the old device no longer
        // reach the bootloader, and rebootIntoFirmware can restore its info.
        const auto found = std::find_if(watched_.begin(), watched_.end(),
                                        [&device](const Watched& w) { return w.device.lock() == device; });
        if (found != watched_.end()) {
            rebooting_ = *found;
            watched_.erase(found);
        }
        // A new programming session.
        std::fill(image_.begin(), image_.end(), 0xFF);
        blockAddresses_.clear();
        reportLengths_.clear();
        rebooted_.reset();
        // With neverAppears set the device is unplugged and no loader comes.
        if (!neverAppears_) {
            loader =
                std::make_shared<VirtualHidDevice>(kProductID, kUsage, kUsagePage, device->info().vendorID);
            loader_ = loader;
            // The loader is due appearDelay after now: at 1000 ms with a 250 ms delay it is due at
            // 1250, and plugWhen plugs it once the clock reaches that.
            due = clock_->nowMs() + static_cast<std::uint64_t>(appearDelay_.count());
        }
    }
    backend_.unplug(device);
    if (!loader)
        return;
    // The loader's relay has no inner responder, so its reports end at the bootloader.
    loader->setResponder(std::make_shared<Relay>(shared_from_this(), nullptr));
    ITimerClock* const clock = clock_;
    backend_.plugWhen(loader, [clock, due] { return clock->nowMs() >= due; });
}

void VirtualBootloader::setAppearDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    appearDelay_ = delay;
}

void VirtualBootloader::setNeverAppears(bool never)
{
    std::lock_guard lock(mutex_);
    neverAppears_ = never;
}

void VirtualBootloader::setRefusesWrites(bool refuse)
{
    std::lock_guard lock(mutex_);
    refusesWrites_ = refuse;
}

void VirtualBootloader::stallWrites(int count)
{
    std::lock_guard lock(mutex_);
    stalledWrites_ = count;
}

void VirtualBootloader::vanishAfterBlocks(int count)
{
    std::lock_guard lock(mutex_);
    vanishAfter_ = count;
}

void VirtualBootloader::setNewFirmwareVersion(Version version)
{
    std::lock_guard lock(mutex_);
    newVersion_ = version;
}

void VirtualBootloader::setDeviceFactory(DeviceFactory factory)
{
    std::lock_guard lock(mutex_);
    factory_ = std::move(factory);
}

std::vector<uint8_t> VirtualBootloader::image() const
{
    std::lock_guard lock(mutex_);
    return image_;
}

std::vector<int> VirtualBootloader::blockAddresses() const
{
    std::lock_guard lock(mutex_);
    return blockAddresses_;
}

std::vector<int> VirtualBootloader::reportLengths() const
{
    std::lock_guard lock(mutex_);
    return reportLengths_;
}

std::vector<std::string> VirtualBootloader::errors() const
{
    std::lock_guard lock(mutex_);
    return errors_;
}

bool VirtualBootloader::present() const
{
    std::lock_guard lock(mutex_);
    const auto loader = loader_.lock();
    return loader && loader->connected() && loader->opens();
}

std::shared_ptr<VirtualHidDevice> VirtualBootloader::rebootedDevice() const
{
    std::lock_guard lock(mutex_);
    return rebooted_.lock();
}

bool VirtualBootloader::acceptOutputReport(VirtualHidDevice& device, const Report&)
{
    std::lock_guard lock(mutex_);
    // Writes to watched devices always pass; only the loader's writes can be refused.
    if (&device != loader_.lock().get())
        return true;
    if (refusesWrites_)
        return false;
    // Each stalled write uses up one count, so stallWrites(2) fails the next two writes; while
    // writes are refused the count is not used up.
    if (stalledWrites_ > 0) {
        --stalledWrites_;
        return false;
    }
    return true;
}

void VirtualBootloader::onOutputReport(VirtualHidDevice& device, const Report& report)
{
    bool fromLoader = false;
    {
        std::lock_guard lock(mutex_);
        fromLoader = &device == loader_.lock().get();
    }
    if (fromLoader)
        onLoaderReport(report);
    else
        onDeviceReport(device, report);
}

void VirtualBootloader::onDeviceReport(VirtualHidDevice& device, const Report& report)
{
    std::shared_ptr<VirtualHidDevice> watched;
    std::shared_ptr<VirtualHidDevice::Responder> inner;
    {
        std::lock_guard lock(mutex_);
        for (const Watched& w : watched_) {
            // Matches by address among the live watched devices; an expired entry yields null and
            // is skipped.
            if (auto candidate = w.device.lock(); candidate.get() == &device) {
                watched = std::move(candidate);
                inner = w.inner;
            }
        }
    }
    if (!watched)
        return;
    if (inner)
        inner->onOutputReport(device, report);
    // The inner responder sees the report first, and then a reboot command starts the session,
    // which unplugs the device.
    if (!report.empty() && report[0] == kRebootCommand)
        rebootFrom(watched);
}

void VirtualBootloader::onLoaderReport(const Report& report)
{
    std::shared_ptr<VirtualHidDevice> loader;
    bool vanish = false;
    {
        std::lock_guard lock(mutex_);
        loader = loader_.lock();
        // Only blocks count toward vanishAfter: with vanishAfterBlocks(3), the loader is unplugged
        // after the third accepted block and the trigger is disarmed with -1.
        if (!isRebootReport(report)) {
            acceptBlock(report);
            vanish = vanishAfter_ >= 0 && static_cast<int>(blockAddresses_.size()) >= vanishAfter_;
            if (vanish)
                vanishAfter_ = -1;
        }
    }
    if (vanish)
        backend_.unplug(loader);
    else if (isRebootReport(report))
        rebootIntoFirmware(report);
}

bool VirtualBootloader::isRebootReport(const Report& report)
{
    return report.size() >= 3 && report[0] == 0xFF && report[1] == 0xFF && report[2] == 0xFF;
}

int VirtualBootloader::blockAddressOf(const Report& report)
{
    // Short format is a two-byte address for blocks up to 256 and memory up to 0xFFFF. Long format
    // is for 512 or 1024 blocks, with a 64-byte header holding a three-byte address and zero
    // padding. A 256 block in larger memory sends the address divided by 256 in two bytes, so
    // 0x12300 arrives as 0x23, 0x01.
    const bool shortFormat = blockSize_ <= 256 && codeSize_ <= 0xFFFF;
    const bool longFormat = !shortFormat && (blockSize_ == 512 || blockSize_ == 1024);
    if (!shortFormat && !longFormat && blockSize_ != 256) {
        errors_.push_back("no report format for block size " + std::to_string(blockSize_));
        return -1;
    }
    const int header = longFormat ? kLongHeader : kShortHeader;
    // The report must be exactly header plus one block; a 64-byte block in short format needs 66
    // bytes.
    if (static_cast<int>(report.size()) != header + blockSize_) {
        errors_.push_back("report of " + std::to_string(report.size()) + " bytes, expected " +
                          std::to_string(header + blockSize_));
        return -1;
    }
    int address = 0;
    if (shortFormat)
        address = report[0] | report[1] << 8;
    else if (longFormat)
        address = report[0] | report[1] << 8 | report[2] << 16;
    else
        address = report[0] << 8 | report[1] << 16;
    // Nonzero padding and a first block away from 0 are logged, but the block is still accepted.
    if (longFormat &&
        std::any_of(report.begin() + 3, report.begin() + kLongHeader, [](uint8_t b) { return b != 0; }))
        errors_.push_back("padding not zero in the block at " + std::to_string(address));
    // The address must be block-aligned and the block must fit: with code size 4096 and block 256,
    // the last valid address is 3840.
    if (address % blockSize_ != 0 || address + blockSize_ > codeSize_) {
        errors_.push_back("block address " + std::to_string(address) + " outside the program memory");
        return -1;
    }
    if (blockAddresses_.empty() && address != 0)
        errors_.push_back("first block at " + std::to_string(address) + ", not 0");
    return address;
}

void VirtualBootloader::acceptBlock(const Report& report)
{
    const int address = blockAddressOf(report);
    if (address < 0)
        return;
    const int header = static_cast<int>(report.size()) - blockSize_;
    std::copy(report.begin() + header, report.end(), image_.begin() + address);
    blockAddresses_.push_back(address);
    // Lengths are kept so the reboot report can be checked against the last block's length.
    reportLengths_.push_back(static_cast<int>(report.size()));
}

void VirtualBootloader::rebootIntoFirmware(const Report& report)
{
    std::shared_ptr<VirtualHidDevice> loader;
    Watched back;
    Version version;
    DeviceFactory factory;
    {
        std::lock_guard lock(mutex_);
        // The reboot report must have the last block report's length and be zero after its first
        // three bytes; a mismatch is logged and the reboot goes ahead.
        if (reportLengths_.empty())
            errors_.push_back("reboot before any block");
        else if (static_cast<int>(report.size()) != reportLengths_.back())
            errors_.push_back("reboot report of " + std::to_string(report.size()) +
                              " bytes after blocks of " + std::to_string(reportLengths_.back()));
        if (std::any_of(report.begin() + 3, report.end(), [](uint8_t b) { return b != 0; }))
            errors_.push_back("reboot report not zero after its first three bytes");
        loader = loader_.lock();
        back = rebooting_;
        // A device descriptor in the firmware image can change the product ID; without one for
        // this vendor the old ID stays.
        back.info.productID = productIDInImage(image_, back.info.vendorID, back.info.productID);
        version = newVersion_;
        factory = factory_;
    }
    backend_.unplug(loader);
    // The factory may build the rebooted device; when it is unset or returns null, a plain device
    // is made whose first input report has kVersionReport in byte 0 and the version from byte 4.
    std::shared_ptr<VirtualHidDevice> device = factory ? factory(back.info, version) : nullptr;
    if (!device) {
        device = std::make_shared<VirtualHidDevice>(back.info.productID, back.info.usage, back.info.usagePage,
                                                    back.info.vendorID);
        std::vector<uint8_t> versionReport(kReportSize, 0);
        versionReport[0] = kVersionReport;
        std::copy(version.begin(), version.end(), versionReport.begin() + 4);
        device->queueInputReport(versionReport);
    }
    {
        std::lock_guard lock(mutex_);
        rebooted_ = device;
    }
    // The new device is watched with its own responder as inner, so it can be rebooted again, and
    // the relay is in place before it is plugged.
    watch(device, device->responder());
    backend_.plug(device);
}
