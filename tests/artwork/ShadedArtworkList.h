#pragma once
// The triple footswitch, piano-pedal, keyboard and mode-icon artwork by catalogue index and
// drawing name, for the tests that compare the catalogue with them.

#include "artwork/drawings/KeyboardArtwork.h"
#include "artwork/drawings/ModeIconArtwork.h"
#include "artwork/drawings/ShadedPedalArtwork.h"
#include "tests/artwork/PedalArtworkList.h"

namespace qxtest {

inline const std::vector<NamedArtwork>& shadedArtwork()
{
    static const std::vector<NamedArtwork> list = {
        {9, "SVG_TRIPPLE_FOOTSWITCH", trippleFootswitchBaseArtwork},
        {10, "SVG_TRIPPLE_SWITCH_COMPLETE", trippleSwitchCompleteArtwork},
        {11, "SVG_TRIPPLE_SWITCH_UP", trippleSwitchUpArtwork},
        {12, "SVG_TRIPPLE_SWITCH_DOWN", trippleSwitchDownArtwork},
        {17, "SVG_NORD_TRIPPLE_COMPLETE", pianoPedalsCompleteArtwork},
        {18, "SVG_NORD_TRIPPLE_BASE", pianoPedalsBaseArtwork},
        {19, "SVG_NORD_TRIPPLE_UP", pianoPedalUpArtwork},
        {20, "SVG_NORD_TRIPPLE_DOWN", pianoPedalDownArtwork},
        {31, "SVG_Keyboard", keyboardArtwork},
        {33, "SVG_MIDI_MODES", modeIconArtwork},
    };
    return list;
}

}  // namespace qxtest
