// The bootloader access of the HID platform, used by the firmware engine.
#include "device/link/HID_Platform.h"
#include "device/settings/KM_Log.h"

#include <algorithm>

namespace {

// Pause between two failed bootloader writes in write_to_HalfKay.
constexpr std::uint64_t retryPauseMs = 10;

}  // namespace

// Any handle already held is closed first, so a repeated call never keeps two handles. That close
// also makes devices_ forget its bootloader entries. Returns true only when a matching bootloader
// opened.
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
                devices_.addBootloader(info);
    }
    // The first candidate whose vendor and product both match and that opens is returned. A
    // candidate that fails to open is skipped, and null comes back without a backend or a match.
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

// Only this handle is released; other holders of the shared device keep it open. Forgetting the
// bootloaders makes the next open_usb_device list them again.
void HID_Platform::close_usb_device(std::shared_ptr<HidDevice>& device)
{
    device.reset();
    devices_.forgetBootloaders();
}

int HID_Platform::write_to_HalfKay(const void* report, int length, double timeoutSeconds)
{
    if (!halfKayDevice_) {
        KM_Log::Get()->i_writeToLog("ERROR: Invalid Halfkay Handle");
        return 0;
    }
    ITimerClock& clock = *clock_.load();
    // Clamped at 0, because a negative double converted to an unsigned integer is undefined.
    const auto timeoutMs = static_cast<std::uint64_t>(std::max(timeoutSeconds, 0.0) * 1000.0);
    const std::uint64_t deadline = clock.nowMs() + timeoutMs;
    const auto* bytes = static_cast<const uint8_t*>(report);
    // A whole report must be written to count as success (returns 1). With timeoutSeconds 0.5 the
    // deadline is now+500 ms, so about 50 tries are made 10 ms apart. A timeout of 0 or less makes
    // no try and returns 0.
    while (timeoutSeconds > 0) {
        if (halfKayDevice_->write(bytes, length) == length)
            return 1;
        // The deadline is checked only after a failed try, so a short timeout still gets one
        // write.
        if (clock.nowMs() >= deadline)
            break;
        clock.sleepMs(retryPauseMs);
    }
    KM_Log::Get()->i_writeToLog("ERROR: Writing to Halfkay timed out");
    return 0;
}

void HID_Platform::setClock(ITimerClock* clock)
{
    // Null restores the built-in steady clock. The clock is loaded once per write, so a change
    // affects only later writes.
    clock_ = clock ? clock : &steadyClock_;
}
