/*
 * Each static call goes to the process's HID_Platform. The colour comes from deviceProps, given
 * the product ID of the device's identity.
 */
#include "device/link/HID_Manager.h"

#include "device/link/HID_Platform.h"
#include "device/model/QX_Device_Properties.h"

void HID_Manager::setUsagePage(unsigned short page, const int* pids, int pidCount, const int* usages,
                               int usageCount)
{
    HID_Platform::Get()->setMatchLists(page, pids, pidCount, usages, usageCount);
}

uint16_t HID_Manager::getUsage(int n)
{
    return HID_Platform::Get()->getUsage(n);
}

int HID_Manager::getDevColor(int n)
{
    return deviceProps.getColorFromPID(HID_Platform::Get()->getIdentity(n).productID);
}
