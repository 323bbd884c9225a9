#pragma once
// Static entry points to the HID platform's match lists and device usages.

#include <cstdint>

class HID_Manager
{
public:
    // Stores the lists the rescans match against (not owned: pass static tables).
    static void setUsagePage(unsigned short page, const int* pids, int pidCount, const int* usages,
                             int usageCount);
    // hid_struct.usage of device n; 0 when there is no such device or it is not open.
    static uint16_t getUsage(int n);
    // Colour index of device n from its product ID; −1 when it is missing, closed or not coloured.
    static int getDevColor(int n);
};
