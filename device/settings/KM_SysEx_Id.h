#pragma once
// The maker's three-byte SysEx manufacturer identifier that the restore message carries: a
// setting with a built-in default that the environment variable QX_SYSEX_ID overrides (six hex
// digits, blanks allowed between them, each byte 0x00 to 0x7F, for example "00 7F 4B").

#include <array>

class KM_SysEx_Id
{
public:
    using Id = std::array<unsigned char, 3>;

    static constexpr Id defaultId = {0x00, 0x7F, 0x4B};
    static constexpr const char* environmentVariable = "QX_SYSEX_ID";

    // The environment's identifier when it is well formed, else the default.
    static Id current();
};
