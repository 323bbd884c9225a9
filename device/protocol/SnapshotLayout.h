#pragma once
// Where each part of a device's settings memory sits in a snapshot image. A snapshot file is one image byte
// for byte, so these offsets are also the file format.

#include <cstddef>

#include "device/protocol/DeviceRecords.h"

inline constexpr int kSnapshotHeaderSize = sizeof(ExpDevMem);
inline constexpr int kSnapshotInputSize = sizeof(QX_Jack3);  // the head and four mode records
inline constexpr int kSnapshotHeadSize = sizeof(JackHead);
inline constexpr int kSnapshotRowSize = sizeof(PedalMem3);
inline constexpr int kSnapshotRows = QX_Jack3::kRows;
inline constexpr int kSnapshotOptionsSize = sizeof(QXIO_ROUTING);
inline constexpr int kSnapshotTransformsOffset = offsetof(QXIO_ROUTING, transformations);
inline constexpr int kSnapshotMaxSize = 860;
inline constexpr int kSnapshotMaxInputs = 4;

struct SnapshotLayout
{
    int baseType;
    int size;
    int inputs;
    int optionsOffset;
    int firstInputOffset;
    const char* folder;

    constexpr int inputOffset(int input) const { return firstInputOffset + kSnapshotInputSize * input; }
    constexpr int rowOffset(int input, int row) const
    {
        return inputOffset(input) + kSnapshotHeadSize + kSnapshotRowSize * row;
    }
};

// The layout of base type 0, 1, 2 or 8; null for any other value.
const SnapshotLayout* snapshotLayout(int baseType);

// The bytes that a snapshot file of device type `type` and format `format` fills; 0 for an unknown
// type. Files of the first generation end before the options block.
int snapshotFileLength(int type, int format);

// A file of device type `type` and format `format` fills the options block of `layout`; one that
// does not leaves in the image whatever an earlier capture or load put there.
bool snapshotFileHoldsOptions(const SnapshotLayout& layout, int type, int format);
