/*
 * Reads and writes key slots inside a mode record's raw bytes, builds default transformer slots
 * and routing blocks, and bounds a test result's name.
 */
#include "device/protocol/DeviceRecords.h"

#include <cstring>

SingleKeyMap PedalMem3::keyMap(int slot) const
{
    SingleKeyMap map;
    // An out-of-range slot reads as a default key map.
    if (slot < 0 || slot >= kKeySlots)
        return map;
    std::memcpy(&map, reinterpret_cast<const std::uint8_t*>(this) + keySlotOffset(slot), sizeof map);
    return map;
}

void PedalMem3::setKeyMap(int slot, const SingleKeyMap& map)
{
    if (slot < 0 || slot >= kKeySlots)
        return;
    std::memcpy(reinterpret_cast<std::uint8_t*>(this) + keySlotOffset(slot), &map, sizeof map);
}

void setDefaultTransformation(Transformation* slot)
{
    if (slot)
        *slot = Transformation{};
}

QXIO_ROUTING defaultRouting(int deviceType)
{
    QXIO_ROUTING routing;
    // Types 8 and 10 start with masks 31 and 47, others with 15 and 23; settings stay zero.
    const bool fourInputRouting = deviceType == 8 || deviceType == 10;
    routing.usbMask = fourInputRouting ? 31 : 15;
    routing.dinMask = fourInputRouting ? 47 : 23;
    for (Transformation& t : routing.transformations)
        setDefaultTransformation(&t);
    return routing;
}

std::string_view TestResult::nameText() const
{
    // With no terminator in the 32 bytes, the view covers all of them.
    const void* end = std::memchr(name, 0, sizeof name);
    return {name, end ? static_cast<std::size_t>(static_cast<const char*>(end) - name) : sizeof name};
}
