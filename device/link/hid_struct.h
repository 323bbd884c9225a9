#pragma once
// One node of the open-device list. A device is addressed everywhere by its index in that
// list (0 = first); indexes shift when a node is dropped.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/hid/HidBackend.h"

struct hid_struct
{
    // Shared so that a read or write under way keeps the device open while the node goes.
    std::shared_ptr<HidDevice> device;
    int open = 0;  // 1 open, 0 gone or closed
    uint16_t productID = 0;
    uint16_t vendorID = 0;
    uint16_t usage = 0;
    std::string path;
};
