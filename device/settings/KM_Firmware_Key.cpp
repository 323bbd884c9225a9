/*
 * Gives the firmware cipher key: the environment variable's value when it is 1 to
 * BLOWFISH_MAX_KEY_SIZE bytes long, otherwise the built-in default.
 */
#include "device/settings/KM_Firmware_Key.h"

#include <cstdlib>
#include <cstring>

#include <nettle/blowfish.h>

std::string KM_Firmware_Key::current()
{
    const char* fromEnvironment = std::getenv(environmentVariable);
    if (fromEnvironment == nullptr)
        return defaultKey;
    const std::size_t length = std::strlen(fromEnvironment);
    if (length == 0 || length > BLOWFISH_MAX_KEY_SIZE)
        return defaultKey;
    return fromEnvironment;
}
