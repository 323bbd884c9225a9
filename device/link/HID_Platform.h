#pragma once
// The one HID device manager of the process, over a HID back end (hidraw, or in-process
// virtual devices when QX_VIRTUAL_DEVICES is set).
//
// Devices arrive at rescans: every rescan lists the back end's interfaces, opens the
// matching ones not yet listed and marks the listed ones that vanished, whose next read
// then fails and drops them. Bootloaders (product 0x0478) are never opened as devices;
// while the firmware engine runs they are kept as candidates.
//
// Owner's order: HID_Manager::setUsagePage, install notifyCallback, startHIDThread, set
// autoScan once the editor is ready; at shutdown stopHIDThread.

#include <memory>
#include <thread>
#include <vector>

#include "device/link/KM_HID_Manager_Base.h"
#include "kit/TimerClock.h"
#include "platform/hid/HidBackend.h"

class HID_Platform : public KM_HID_Manager_Base
{
public:
    static constexpr int kVendorID = 0x16C0;
    static constexpr uint16_t kBootloaderProductID = 0x0478;

    // The instance, built on first call with the back end the environment asks for.
    static HID_Platform* Get();

    explicit HID_Platform(std::unique_ptr<HidBackend> backend);
    ~HID_Platform() override;

    void updateConnectedDevices() override;
    void hid_delay(int ms) override;
    void rawhid_close(int num) override;
    int rawhid_recv(int num, void* buf, int len, int timeout) override;
    int rawhid_send(int num, void* buf, int len, int timeout) override;
    void hid_close(hid_struct* node) override;

    // Number of listed devices; 0 when the back end is missing or max <= 0. The first call
    // opens the devices that match; later calls only count.
    int rawhid_open(int max, int vendor, const int* pids, int pidCount, int page, const int* usages,
                    int usageCount);
    // Lists arrivals and removals, then counts.
    int rawhid_count(int vendor, const int* pids, int pidCount, int page, const int* usages, int usageCount);

    // Runs runLoop on a joinable thread; stopHIDThread asks it to stop and joins it.
    void startHIDThread();
    void stopHIDThread();

    // The plug-in's store slot of device n (type × 7 + colour), −1 when the device is not open
    // or its usage or product ID is not the family's.
    int getDeviceSlot(int n);

    // Bootloaders seen while the firmware engine runs, oldest first.
    std::vector<HidDeviceInfo> halfKayCandidates();

    // The bootloader, for the firmware engine's thread only. find_HalfKay closes a held
    // bootloader and opens the first candidate that opens; true when one did.
    bool find_HalfKay();
    // Lists the bootloaders present (in firmware mode) and opens the first of that vendor
    // and product; null when none opens.
    std::shared_ptr<HidDevice> open_usb_device(int vendor, int product);
    void close_HalfKay();
    // Closes the device and forgets the candidates.
    void close_usb_device(std::shared_ptr<HidDevice>& device);
    // Sends length bytes as one report, retrying every 10 ms until the time-out: 1 when
    // sent, 0 when no bootloader is held or the time-out ran out.
    int write_to_HalfKay(const void* report, int length, double timeoutSeconds);
    // The clock of hid_delay and of the write retries (not owned); null is the system clock. On a
    // manual clock the HID thread's pauses take no time, so tests that run the thread keep the
    // system clock.
    void setClock(ITimerClock* clock);
    HidBackend& backend() { return *backend_; }

    // Puts the instance back to its initial state over another back end. The HID thread
    // must not run.
    void reset(std::unique_ptr<HidBackend> backend);

private:
    struct Criteria
    {
        int vendor = 0;
        std::vector<int> productIDs;
        int usagePage = 0;
        std::vector<int> usages;

        bool matches(const HidDeviceInfo& info) const;
    };

    // Stands in for arrival and removal notices, which hidraw does not give.
    void syncWithBackend();

    std::unique_ptr<HidBackend> backend_;
    bool managerOpened_ = false;  // the HID thread's own
    Criteria criteria_;
    std::shared_ptr<HidDevice> halfKayDevice_;  // the firmware thread's own
    SteadyTimerClock steadyClock_;
    std::atomic<ITimerClock*> clock_{&steadyClock_};
    std::thread thread_;
};
