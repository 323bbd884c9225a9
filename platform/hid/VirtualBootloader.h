#pragma once
// An in-process USB bootloader (vendor 0x16C0, product 0x0478) for a virtual device of a
// given model. Command 224 on a watched device reboots it: the device leaves and the
// bootloader arrives after a chosen delay. The bootloader checks every block report
// against the model's format (length, address, padding), keeps what was programmed, and
// on the reboot report leaves and brings the device back reporting its new firmware
// version. Tests can keep it from appearing, refuse or stall writes, or unplug it midway.
//
// Formats, by the model's code and block size: short (block <= 256, code <= 0xFFFF):
// 16-bit address then the block; 256 (other 256-byte blocks): address bits 8-23 then the
// block; long (512 and 1,024-byte blocks): 24-bit address, zeros to byte 64, the block.
//
// The device comes back under the product ID that the programmed image's USB device descriptor
// names, as firmware built for another colour makes it; an image without one keeps the old ID.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/TimerClock.h"
#include "platform/hid/VirtualHidBackend.h"
#include "platform/hid/VirtualHidDevice.h"

class VirtualBootloader : public VirtualHidDevice::Responder,
                          public std::enable_shared_from_this<VirtualBootloader>
{
public:
    using Report = VirtualHidDevice::Report;
    using Version = std::array<int8_t, 4>;
    // Makes the device that comes back from the bootloader with the given firmware, `before`
    // carrying the product ID the firmware gives it; its responder stays its own, with this
    // bootloader in front.
    using DeviceFactory =
        std::function<std::shared_ptr<VirtualHidDevice>(const HidDeviceInfo& before, Version version)>;

    static constexpr uint16_t kProductID = 0x0478;
    static constexpr uint16_t kUsagePage = 0xFF9C;
    static constexpr uint16_t kUsage = 0x0021;
    static constexpr uint8_t kRebootCommand = 224;
    static constexpr uint8_t kVersionReport = 0xFD;

    // The backend must outlive the bootloader, and the clock (null: the system clock) the
    // backend's next rescan.
    VirtualBootloader(VirtualHidBackend& backend, int codeSize, int blockSize, ITimerClock* clock = nullptr);

    // Command 224 on the device reboots it into this bootloader; every report also goes on
    // to `inner`, the device's own responder, first; the device's responder leads on to it
    // (Responder::next). The bootloader lives as long as a device it watches or its loader.
    void watch(const std::shared_ptr<VirtualHidDevice>& device,
               std::shared_ptr<VirtualHidDevice::Responder> inner = nullptr);
    // The device leaves; the bootloader arrives after the appear delay.
    void rebootFrom(const std::shared_ptr<VirtualHidDevice>& device);

    // Test controls.
    void setAppearDelay(std::chrono::milliseconds delay);
    void setNeverAppears(bool never);
    void setRefusesWrites(bool refuse);
    // The next `count` writes fail; the host's retries then get through.
    void stallWrites(int count);
    // Unplugs itself after accepting `count` block reports.
    void vanishAfterBlocks(int count);
    // The version the device reports after the reboot into its new firmware.
    void setNewFirmwareVersion(Version version);
    // Without a factory the device that comes back is a bare one of the same product and
    // usage whose first input report is the version report (0xFD, version in bytes 4-7).
    void setDeviceFactory(DeviceFactory factory);

    // What was programmed: codeSize bytes, 0xFF where no block was written.
    std::vector<uint8_t> image() const;
    // Block addresses and report lengths in the order written.
    std::vector<int> blockAddresses() const;
    std::vector<int> reportLengths() const;
    // Every report that broke the protocol, described; empty when all was well.
    std::vector<std::string> errors() const;
    bool present() const;
    // The device back with its new firmware; null before the reboot.
    std::shared_ptr<VirtualHidDevice> rebootedDevice() const;

    bool acceptOutputReport(VirtualHidDevice& device, const Report& report) override;
    void onOutputReport(VirtualHidDevice& device, const Report& report) override;

private:
    struct Watched
    {
        std::weak_ptr<VirtualHidDevice> device;
        std::shared_ptr<VirtualHidDevice::Responder> inner;
        HidDeviceInfo info;
    };

    void onDeviceReport(VirtualHidDevice& device, const Report& report);
    void onLoaderReport(const Report& report);
    static bool isRebootReport(const Report& report);
    class Relay;

    // The block's address, or -1 with the fault noted; the mutex is held.
    int blockAddressOf(const Report& report);
    void acceptBlock(const Report& report);
    void rebootIntoFirmware(const Report& report);

    VirtualHidBackend& backend_;
    const int codeSize_;
    const int blockSize_;
    ITimerClock* const clock_;

    mutable std::mutex mutex_;
    std::vector<Watched> watched_;
    Watched rebooting_;
    // The devices own the bootloader, never the other way round.
    std::weak_ptr<VirtualHidDevice> loader_;
    std::weak_ptr<VirtualHidDevice> rebooted_;
    std::chrono::milliseconds appearDelay_{500};
    bool neverAppears_ = false;
    bool refusesWrites_ = false;
    int stalledWrites_ = 0;
    int vanishAfter_ = -1;
    Version newVersion_{};
    DeviceFactory factory_;
    std::vector<uint8_t> image_;
    std::vector<int> blockAddresses_;
    std::vector<int> reportLengths_;
    std::vector<std::string> errors_;
};
