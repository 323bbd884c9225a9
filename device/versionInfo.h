#pragma once
// A firmware version as the device reports it: eight bytes of which only the last four
// (major, minor, revision, build, signed) carry anything.

#include <cstdint>

struct versionInfo
{
    int8_t unused[4] = {};
    int8_t major = 0;
    int8_t minor = 0;
    int8_t revision = 0;
    int8_t build = 0;
};

static_assert(sizeof(versionInfo) == 8);
