#pragma once
// Devices of the new memory layout: a model with any of the type bits 0x0E and a settings format
// of 11 or more. Only they offer the transformer modes.

#include "device/protocol/ExpDevMem.h"

inline bool isNewDevice(const ExpDevMem& header)
{
    return header.format > 10 && (header.type() & 0x0E) != 0;
}
