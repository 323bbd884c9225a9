#pragma once
// The device pictures by catalogue index and drawing name, for the renders,
// the tests and the bench.

#include "artwork/drawings/DeviceArtwork.h"
#include "tests/artwork/PedalArtworkList.h"

#include <vector>

namespace qxtest {

inline const std::vector<NamedArtwork>& deviceArtwork()
{
    static const std::vector<NamedArtwork> list = {
        {59, "SVG_QXIO", threeInputFrontArtwork},         {65, "SVG_QX_FRONT", oneInputFrontArtwork},
        {66, "SVG_QX_BACK", oneInputBackArtwork},         {67, "SVG_QXIO_BACK", threeInputBackArtwork},
        {69, "SVG_QXIO_WIRING", threeInputWiringArtwork}, {72, "SVG_QX_WIRING", oneInputWiringArtwork},
    };
    return list;
}

}  // namespace qxtest
