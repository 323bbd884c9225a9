#pragma once
// The palette of the device colours, shared by every picture of a device: colour index 0-6 (red,
// blue, green, yellow, white, black, grey), from the USB product ID or the high nibble of a
// device's type byte.
//
// getQXColor() gives the colours drawn on device pictures, getQXColor2() the plain ones. An index
// outside 0-6 gives the grey of the device pictures, or black for the plain table.

#include "kit/CColor.h"

class QXColors
{
public:
    static constexpr int kColours = 7;

    static CColor getQXColor(int index);
    static CColor getQXColor2(unsigned char index);
};
