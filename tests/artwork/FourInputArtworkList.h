#pragma once
// The pictures of the four-input models by catalogue index and drawing name, for the renders,
// the tests and the bench.

#include "artwork/drawings/FourInputArtwork.h"
#include "tests/artwork/PedalArtworkList.h"

namespace qxtest {

inline const std::vector<NamedArtwork>& fourInputArtwork()
{
    static const std::vector<NamedArtwork> list = {
        {60, "SVG_QXIOB4_FRONT", qxiob4FrontArtwork},
        {61, "SVG_QXIOB4_BACK", qxiob4BackArtwork},
        {63, "SVG_QXQ", qxqJackSideArtwork},
        {64, "SVG_QXQ_FRONT", qxqUsbSideArtwork},
        {70, "SVG_QXIOB4_WIRING", qxiob4WiringArtwork},
        {71, "SVG_QXQ_WIRING", qxqWiringArtwork},
    };
    return list;
}

}  // namespace qxtest
