#pragma once
// The HID manager's open-device list, the bootloaders seen while the firmware engine runs and
// the lists a rescan matches against, under the one lock that guards them. Every function takes
// the lock for its own duration only, so nothing waits on a device while holding it: a read or
// write goes through the shared interface that device() hands out.
//
// A device is addressed by its index in the list (0 = first); indexes shift when a node goes.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/link/hid_struct.h"
#include "platform/hid/HidBackend.h"

class HID_DeviceList
{
public:
    // The match lists are not owned: callers pass static tables.
    struct MatchLists
    {
        uint16_t usagePage = 0;
        const int* productIDs = nullptr;
        int productIDCount = 0;
        const int* usages = nullptr;
        int usageCount = 0;
    };
    // Both 0 when there is no such device or it is not open.
    struct Identity
    {
        uint16_t usage = 0;
        uint16_t productID = 0;
    };

    void setMatchLists(const MatchLists& lists);
    MatchLists matchLists() const;

    int size() const;
    Identity identity(int num) const;
    // Device num's interface; null when num is missing, closed or gone.
    std::shared_ptr<HidDevice> device(int num) const;

    // Appends an open node unless its path is listed already (as a device or a bootloader).
    void add(hid_struct node);
    // Drops node num; false when there is none.
    bool dropAt(int num);
    // Drops the node; a node not in the list is left alone.
    void drop(const hid_struct* node);
    // Forgets the node's device, keeping the node; a node not in the list is left alone.
    void closeDevice(hid_struct* node);
    void clear();

    // Marks the listed devices for which present is false as gone and forgets such bootloaders.
    void markAbsent(const std::function<bool(const std::string& path)>& present);
    bool listed(const std::string& path) const;

    // Adds a bootloader unless its path is listed already.
    void addBootloader(const HidDeviceInfo& info);
    std::vector<HidDeviceInfo> bootloaders() const;
    void forgetBootloaders();

private:
    bool listedLocked(const std::string& path) const;
    const hid_struct* nodeAt(int num) const;

    mutable std::mutex mutex_;
    std::list<hid_struct> devices_;
    std::vector<HidDeviceInfo> bootloaders_;
    MatchLists match_;
};
