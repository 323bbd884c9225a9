#pragma once
// The raw-HID device manager: the open-device list, the HID thread that polls every open
// device and fills the packet ring, and the device-change notifications.
//
// Threads: the HID thread runs runLoop (reads, drops, rescans, notifications); senders on
// any thread call rawhid_send. The device list (HID_DeviceList) owns the lock that guards it
// and never holds it while a read waits. The notify callback and the packet handler run on the
// HID thread.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "device/link/CircularFifo.h"
#include "device/link/HID_DeviceList.h"
#include "device/link/KM_Device_Notify_Flag.h"
#include "device/protocol/KM_HID_Packet.h"

class KM_HID_Manager_Base
{
public:
    using NotifyCallback = void (*)(KM_Device_Notify_Flag flag);
    using PacketHandler = void (*)(KM_HID_Packet& packet);

    static constexpr int kReportSize = packetBuf::kSize;
    // The waiting of one pass, shared out among the devices: a device's first read of a pass
    // waits kPassReadBudgetMs / device count ms; its later reads in the same pass do not wait.
    static constexpr int kPassReadBudgetMs = 12;
    // A device gives at most this many reports per pass, so a chatty one cannot starve the
    // others; a pass every few ms carries well over the 1,000 reports/s of a full-rate device.
    static constexpr int kMaxReportsPerDevicePass = 16;
    static constexpr int kFirstScanCount = 5000;
    static constexpr int kPassesBetweenRescans = 100;

    KM_HID_Manager_Base() = default;
    KM_HID_Manager_Base(const KM_HID_Manager_Base&) = delete;
    KM_HID_Manager_Base& operator=(const KM_HID_Manager_Base&) = delete;
    virtual ~KM_HID_Manager_Base() = default;

    // Counts the devices again and raises NotifyDeviceAdded, NotifyDeviceRemoved,
    // NotifyDeviceBack or NotifyAwaitedUsageBack when the count changed.
    virtual void updateConnectedDevices() = 0;
    virtual void hid_delay(int ms) = 0;
    // Closes device num and drops it from the list.
    virtual void rawhid_close(int num) = 0;
    // Bytes copied (1 to len), 0 when nothing came within timeout ms, -1 when device num is
    // missing, closed or gone.
    virtual int rawhid_recv(int num, void* buf, int len, int timeout) = 0;
    // Writes len bytes as one output report: len, or -1. The time-out is not used.
    virtual int rawhid_send(int num, void* buf, int len, int timeout) = 0;
    // Closes the node's device; the node stays in the list.
    virtual void hid_close(hid_struct* node) = 0;

    // The HID thread's body: passes until stopRequested is set.
    void runLoop();
    // One read pass over the open devices into the packet ring: every device's queued reports,
    // oldest first, up to kMaxReportsPerDevicePass of them.
    void getDeviceHIDData();
    // Closes and forgets every device. Returns 0.
    int free_all_hid();
    // Unlinks and frees the node; a node not in the list is left alone.
    void drop_hid(hid_struct* node);

    // The match lists are not owned: callers pass static tables.
    void setMatchLists(uint16_t page, const int* productIDs, int productIDCount, const int* usages,
                       int usageCount);
    // hid_struct.usage of device n, 0 when there is no such device or it is not open.
    uint16_t getUsage(int n);
    // The usage and product ID of device n read together; both 0 when there is no such device
    // or it is not open.
    using DeviceIdentity = HID_DeviceList::Identity;
    DeviceIdentity getIdentity(int n);
    int listedDevices();

    std::atomic<int> deviceCount{0};
    std::atomic<bool> firmwareMode{false};
    std::atomic<uint16_t> awaitedUsage{0};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> threadFinished{true};
    std::atomic<bool> autoScan{false};
    // The reports on their way to the main thread, at most kPacketRingSize of them. A report that
    // finds the ring full is dropped (the older ones are kept) and counted in droppedPackets;
    // the first drop is logged. The packet handler still sees it.
    static constexpr std::size_t kPacketRingSize = 255;
    CircularFifo<KM_HID_Packet, kPacketRingSize> packetFifo;
    std::atomic<std::uint64_t> droppedPackets{0};
    std::atomic<NotifyCallback> notifyCallback{nullptr};
    std::atomic<PacketHandler> packetHandler{nullptr};

protected:
    void notify(KM_Device_Notify_Flag flag);
    // Drops device num when it is gone.
    void readDevice(int num);
    void deliver(KM_HID_Packet& packet);

    HID_DeviceList devices_;

private:
    int scanCount_ = kFirstScanCount;
};
