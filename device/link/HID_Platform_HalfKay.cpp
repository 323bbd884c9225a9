// The bootloader access of the HID platform, used by the firmware engine.
#include "device/link/HID_Platform.h"
#include "device/settings/KM_Log.h"

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds retryPause{10};

}  // namespace

bool HID_Platform::find_HalfKay()
{
    if (halfKayDevice_)
        close_usb_device(halfKayDevice_);
    halfKayDevice_ = open_usb_device(kVendorID, kBootloaderProductID);
    return halfKayDevice_ != nullptr;
}

std::shared_ptr<HidDevice> HID_Platform::open_usb_device(int vendor, int product)
{
    if (!backend_)
        return nullptr;
    // hidraw tells of no arrivals: list the bootloaders now rather than at the next rescan.
    if (firmwareMode) {
        for (const HidDeviceInfo& info : backend_->enumerate(static_cast<uint16_t>(vendor)))
            if (info.productID == kBootloaderProductID)
                addHalfKayCandidate(info);
    }
    for (const HidDeviceInfo& info : halfKayCandidates()) {
        if (info.vendorID != vendor || info.productID != product)
            continue;
        std::shared_ptr<HidDevice> device = backend_->open(info);
        if (!device)
            continue;
        KM_Log::Get()->i_writeToLog("Found Halfkay Device.");
        return device;
    }
    return nullptr;
}

void HID_Platform::close_HalfKay()
{
    if (!halfKayDevice_)
        return;
    close_usb_device(halfKayDevice_);
    KM_Log::Get()->i_writeToLog("Closing Halfkay after reboot");
}

void HID_Platform::close_usb_device(std::shared_ptr<HidDevice>& device)
{
    device.reset();
    std::lock_guard lock(listMutex_);
    halfKayCandidates_.clear();
}

int HID_Platform::write_to_HalfKay(const void* report, int length, double timeoutSeconds)
{
    if (!halfKayDevice_) {
        KM_Log::Get()->i_writeToLog("ERROR: Invalid Halfkay Handle");
        return 0;
    }
    const auto timeout = std::chrono::duration<double>(std::max(timeoutSeconds, 0.0));
    const auto deadline =
        halfKayTiming_.now() + std::chrono::duration_cast<std::chrono::nanoseconds>(timeout);
    const auto* bytes = static_cast<const uint8_t*>(report);
    while (timeoutSeconds > 0) {
        if (halfKayDevice_->write(bytes, length) == length)
            return 1;
        if (halfKayTiming_.now() >= deadline)
            break;
        halfKayTiming_.sleep(retryPause);
    }
    KM_Log::Get()->i_writeToLog("ERROR: Writing to Halfkay timed out");
    return 0;
}

void HID_Platform::setHalfKayTiming(KM_Firmware_Timing timing)
{
    halfKayTiming_ = std::move(timing);
}
