#pragma once
// Snapshot images with recognisable contents, and the dump reports a device sends for one.

#include <cstdint>
#include <cstring>
#include <vector>

#include "device/protocol/KM_HID_Packet.h"
#include "device/protocol/SnapshotLayout.h"

inline int baseTypeOf(int deviceType)
{
    static const int bases[13] = {0, 1, 2, 1, 0, 2, 1, 0, 8, 0, 8, 0, 1};
    return bases[deviceType];
}

// An image of the device type and format whose every byte after the header depends on its offset and `seed`.
inline std::vector<uint8_t> patternImage(int deviceType, int format, uint8_t seed = 1)
{
    const SnapshotLayout* layout = snapshotLayout(baseTypeOf(deviceType));
    std::vector<uint8_t> image(layout->size);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7 + seed);
    image[0] = static_cast<uint8_t>(format);
    image[2] = static_cast<uint8_t>(deviceType | 0x30);
    return image;
}

inline packetBuf reportWith(uint8_t type, uint8_t b1, uint8_t b3, const uint8_t* payload, int size)
{
    packetBuf report;
    report[0] = type;
    report[1] = b1;
    report[3] = b3;
    std::memcpy(&report[4], payload, size);
    return report;
}

// The dump: header, then each input's head and four rows, then the options block when asked for.
inline std::vector<packetBuf> dumpReports(const std::vector<uint8_t>& image, bool withOptions)
{
    const SnapshotLayout* layout = snapshotLayout(baseTypeOf(image[2] & 0x0F));
    std::vector<packetBuf> reports{reportWith(0x82, 0, 0, image.data(), kSnapshotHeaderSize)};
    for (int i = 0; i < layout->inputs; ++i) {
        const auto input = static_cast<uint8_t>(i);
        reports.push_back(
            reportWith(0x8E, input, 0, image.data() + layout->inputOffset(i), kSnapshotHeadSize));
        for (int r = 0; r < kSnapshotRows; ++r) {
            reports.push_back(reportWith(0x80, input, static_cast<uint8_t>(r),
                                         image.data() + layout->rowOffset(i, r), kSnapshotRowSize));
        }
    }
    if (withOptions)
        reports.push_back(reportWith(0x86, 0, 0, image.data() + layout->optionsOffset, kSnapshotOptionsSize));
    return reports;
}

// The options block of a new image: zero but for the three default transformer slots.
inline void putDefaultOptions(std::vector<uint8_t>& image)
{
    static const uint8_t slot[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};
    const SnapshotLayout* layout = snapshotLayout(baseTypeOf(image[2] & 0x0F));
    uint8_t* options = image.data() + layout->optionsOffset;
    std::memset(options, 0, kSnapshotOptionsSize);
    for (int t = 0; t < 3; ++t)
        std::memcpy(options + kSnapshotTransformsOffset + 8 * t, slot, 8);
}
