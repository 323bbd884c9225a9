#pragma once
// A firmware version as the device reports it: eight bytes of which only the last four
// (major, minor, revision, build, signed) carry anything.

#include <cstddef>
#include <cstdint>

struct versionInfo
{
    std::int8_t unused[4] = {};
    std::int8_t major = 0;
    std::int8_t minor = 0;
    std::int8_t revision = 0;
    std::int8_t build = 0;

    constexpr bool operator==(const versionInfo&) const = default;
};

static_assert(sizeof(versionInfo) == 8 && offsetof(versionInfo, major) == 4);
