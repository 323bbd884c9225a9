#pragma once
// The key of the firmware files' cipher: a setting with a built-in default that the
// environment variable QX_FIRMWARE_KEY overrides. Never write it to the log.

#include <string>

class KM_Firmware_Key
{
public:
    static constexpr const char* defaultKey = "Qx7-fw!Lm2#Rk";
    static constexpr const char* environmentVariable = "QX_FIRMWARE_KEY";

    // The environment's key when it holds 1 to 56 bytes, else the default.
    static std::string current();
};
