/*
 * runLoop is the HID thread's body. Each pass reads every open device through getDeviceHIDData and
 * readDevice, and every kPassesBetweenRescans passes it asks updateConnectedDevices to recount.
 * readDevice hands each report to deliver, which queues it in packetFifo and passes it to the
 * packet handler; a failed read drops the device. notify and deliver copy their atomic callback
 * once, so it cannot change between the null test and the call. The remaining methods forward to
 * devices_.
 */
#include "device/link/KM_HID_Manager_Base.h"

#include "device/settings/KM_Log.h"

void KM_HID_Manager_Base::runLoop()
{
    threadFinished = false;
    // Every run begins with a rescan, also a run after an earlier one stopped.
    scanCount_ = kFirstScanCount;
    notify(NotifyThreadStarted);
    while (!stopRequested) {
        const int count = scanCount_++;
        if (count >= kPassesBetweenRescans) {
            const HID_DeviceList::MatchLists lists = devices_.matchLists();
            // Recounting needs autoScan plus a usage page and both match lists.
            if (autoScan && lists.usagePage != 0 && lists.productIDs && lists.usages)
                updateConnectedDevices();
            scanCount_ = 0;
        }
        if (deviceCount > 0)
            getDeviceHIDData();
        // Sleeps 1 ms between passes while any device is open and 50 ms when idle.
        hid_delay(deviceCount != 0 ? 1 : 50);
    }
    threadFinished = true;
    notify(NotifyThreadStopped);
}

void KM_HID_Manager_Base::getDeviceHIDData()
{
    if (stopRequested || deviceCount <= 0)
        return;
    // After a device is dropped the next one sits at its index and waits for the next pass.
    for (int i = 0; i < deviceCount; ++i)
        readDevice(i);
    hid_delay(1);
}

void KM_HID_Manager_Base::readDevice(int num)
{
    for (int reads = 0; reads < kMaxReportsPerDevicePass; ++reads) {
        KM_HID_Packet packet;
        const int count = deviceCount;
        // With 3 devices, a device's first read waits 12/3 = 4 ms and its next reads wait 0.
        // Reading stops at the first empty result or after 16 reports. The count > 0 test keeps
        // the division off zero.
        const int timeout = reads == 0 && count > 0 ? kPassReadBudgetMs / count : 0;
        const int received = rawhid_recv(num, packet.buf.data, kReportSize, timeout);
        // A negative result drops the device. In firmware mode this is reported as
        // NotifyDeviceLost, otherwise as NotifyDeviceRemoved.
        if (received < 0) {
            --deviceCount;
            rawhid_close(num);
            notify(firmwareMode ? NotifyDeviceLost : NotifyDeviceRemoved);
            return;
        }
        if (received == 0)
            return;
        packet.device = num;
        deliver(packet);
    }
}

void KM_HID_Manager_Base::deliver(KM_HID_Packet& packet)
{
    // The counter is not reset here, so only the first drop ever is logged.
    if (!packetFifo.push(packet) && droppedPackets++ == 0)
        KM_Log::Get()->i_writeToLog("The packet ring is full: device reports are dropped");
    if (const PacketHandler handler = packetHandler)
        handler(packet);
}

int KM_HID_Manager_Base::free_all_hid()
{
    devices_.clear();
    return 0;
}

void KM_HID_Manager_Base::drop_hid(hid_struct* node)
{
    if (firmwareMode)
        KM_Log::Get()->i_writeToLog("Drop_hid...");
    devices_.drop(node);
}

void KM_HID_Manager_Base::setMatchLists(uint16_t page, const int* productIDs, int productIDCount,
                                        const int* usages, int usageCount)
{
    devices_.setMatchLists({page, productIDs, productIDCount, usages, usageCount});
}

uint16_t KM_HID_Manager_Base::getUsage(int n)
{
    return devices_.identity(n).usage;
}

KM_HID_Manager_Base::DeviceIdentity KM_HID_Manager_Base::getIdentity(int n)
{
    return devices_.identity(n);
}

int KM_HID_Manager_Base::listedDevices()
{
    return devices_.size();
}

void KM_HID_Manager_Base::notify(KM_Device_Notify_Flag flag)
{
    if (const NotifyCallback callback = notifyCallback)
        callback(flag);
}
