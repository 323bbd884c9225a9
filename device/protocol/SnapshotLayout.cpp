#include "device/protocol/SnapshotLayout.h"

namespace {

// The options block follows the inputs on the first-generation layouts and precedes them on the I/O models.
constexpr SnapshotLayout kLayouts[] = {
    {0, 260, 1, 208, 8, "QX"},
    {1, 860, 4, 808, 8, "QXQ"},
    {2, 660, 3, 8, 60, "QXIO"},
    {8, 860, 4, 8, 60, "QXIOB4"},
};

constexpr bool layoutIsConsistent(const SnapshotLayout& l)
{
    const int inputsEnd = l.inputOffset(l.inputs);
    const bool optionsFirst = l.optionsOffset == kSnapshotHeaderSize;
    if (optionsFirst)
        return l.firstInputOffset == kSnapshotHeaderSize + kSnapshotOptionsSize && inputsEnd == l.size;
    return l.firstInputOffset == kSnapshotHeaderSize && l.optionsOffset == inputsEnd &&
           l.optionsOffset + kSnapshotOptionsSize == l.size;
}

static_assert(layoutIsConsistent(kLayouts[0]) && layoutIsConsistent(kLayouts[1]) &&
              layoutIsConsistent(kLayouts[2]) && layoutIsConsistent(kLayouts[3]));

}  // namespace

const SnapshotLayout* snapshotLayout(int baseType)
{
    for (const SnapshotLayout& l : kLayouts) {
        if (l.baseType == baseType)
            return &l;
    }
    return nullptr;
}

// The bytes that a file of device type `type` and format `format` fills; 0 for an unknown type. Files of the
// first generation end before the options block.
int snapshotFileLength(int type, int format)
{
    switch (type) {
    case 0:
        return 208;
    case 1:
        return 808;
    case 2:
    case 5:
        return 660;
    case 3:
    case 6:
    case 12:
        return format >= 11 ? 860 : 808;
    case 4:
    case 7:
    case 9:
    case 11:
        return format >= 11 ? 260 : 208;
    case 8:
    case 10:
        return 860;
    default:
        return 0;
    }
}

bool snapshotFileHoldsOptions(const SnapshotLayout& layout, int type, int format)
{
    return snapshotFileLength(type, format) >= layout.optionsOffset + kSnapshotOptionsSize;
}
