/*
 * Every public function holds the one mutex for its whole body and calls only listedLocked and
 * nodeAt, which never lock, so the mutex is never taken twice. Devices sit in a std::list, so a
 * node's address stays valid while other nodes are added or erased; drop and closeDevice match
 * nodes by that address. add and addBootloader check both lists, so a path is stored at most once.
 */
#include "device/link/HID_DeviceList.h"

#include <algorithm>
#include <iterator>

void HID_DeviceList::setMatchLists(const MatchLists& lists)
{
    std::lock_guard lock(mutex_);
    match_ = lists;
}

HID_DeviceList::MatchLists HID_DeviceList::matchLists() const
{
    std::lock_guard lock(mutex_);
    return match_;
}

int HID_DeviceList::size() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(devices_.size());
}

HID_DeviceList::Identity HID_DeviceList::identity(int num) const
{
    std::lock_guard lock(mutex_);
    const hid_struct* node = nodeAt(num);
    // A node that markAbsent set to open 0 stays in the list and still takes an index, but reads
    // as no device here and in device().
    if (!node || node->open != 1)
        return {};
    return {node->usage, node->productID};
}

std::shared_ptr<HidDevice> HID_DeviceList::device(int num) const
{
    std::lock_guard lock(mutex_);
    const hid_struct* node = nodeAt(num);
    if (!node || node->open != 1)
        return nullptr;
    return node->device;
}

void HID_DeviceList::add(hid_struct node)
{
    std::lock_guard lock(mutex_);
    if (!listedLocked(node.path))
        devices_.push_back(std::move(node));
}

bool HID_DeviceList::dropAt(int num)
{
    std::lock_guard lock(mutex_);
    if (num < 0 || num >= static_cast<int>(devices_.size()))
        return false;
    // Every node after num moves down one index, e.g. dropping 0 of three makes old 1 and 2 into 0
    // and 1.
    devices_.erase(std::next(devices_.begin(), num));
    return true;
}

void HID_DeviceList::drop(const hid_struct* node)
{
    std::lock_guard lock(mutex_);
    // Matched by address, not by path, so a pointer to a node already erased removes nothing.
    devices_.remove_if([node](const hid_struct& listed) { return &listed == node; });
}

void HID_DeviceList::closeDevice(hid_struct* node)
{
    std::lock_guard lock(mutex_);
    const bool inList = std::any_of(devices_.begin(), devices_.end(),
                                    [node](const hid_struct& listed) { return &listed == node; });
    // The pointer is dereferenced only after it is found in the list. The node keeps its index and
    // open flag.
    if (inList)
        node->device.reset();
}

void HID_DeviceList::clear()
{
    std::lock_guard lock(mutex_);
    devices_.clear();
}

void HID_DeviceList::markAbsent(const std::function<bool(const std::string& path)>& present)
{
    std::lock_guard lock(mutex_);
    for (hid_struct& node : devices_)
        if (!present(node.path))
            node.open = 0;
    std::erase_if(bootloaders_, [&present](const HidDeviceInfo& info) { return !present(info.path); });
}

bool HID_DeviceList::listed(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    return listedLocked(path);
}

void HID_DeviceList::addBootloader(const HidDeviceInfo& info)
{
    // One lock for the test and the addition: the HID thread and the firmware thread both list.
    std::lock_guard lock(mutex_);
    if (!listedLocked(info.path))
        bootloaders_.push_back(info);
}

std::vector<HidDeviceInfo> HID_DeviceList::bootloaders() const
{
    std::lock_guard lock(mutex_);
    return bootloaders_;
}

void HID_DeviceList::forgetBootloaders()
{
    std::lock_guard lock(mutex_);
    bootloaders_.clear();
}

bool HID_DeviceList::listedLocked(const std::string& path) const
{
    const auto samePath = [&path](const auto& entry) { return entry.path == path; };
    return std::any_of(devices_.begin(), devices_.end(), samePath) ||
           std::any_of(bootloaders_.begin(), bootloaders_.end(), samePath);
}

const hid_struct* HID_DeviceList::nodeAt(int num) const
{
    if (num < 0 || num >= static_cast<int>(devices_.size()))
        return nullptr;
    // std::list has no random access, so this walks num nodes from the front.
    return &*std::next(devices_.begin(), num);
}
